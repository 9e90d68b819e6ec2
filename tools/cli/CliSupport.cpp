/*
 * Gathers what the commands share: building translated messages, printing errors and usage on
 * standard error, parsing the mode option, and moving bytes in and out. Repairs and duplicate keys
 * become text through cliText and leave through reportError, so they have the same line format as
 * errors. readInput hands its failure text back in error for the caller to report, whereas
 * usageError and takeModeOption print for themselves. No state is kept between calls here.
 */
#include "CliSupport.h"

#include "HostedInput.h"
#include "PrintableText.h"
#include "TranslatedText.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>


namespace vantor::cli {

std::string cliText(const char *text, std::initializer_list<std::string_view> values)
{
    return translatedText("vantor-cli", text, values);
}

void reportError(std::string_view file, std::string_view message)
{
    // The line is assembled whole and written by length, so a NUL byte in it would not cut it
    // short. With file "a.json" and message "bad" it reads "vantor-cli: a.json: bad"; an empty
    // file drops the middle part, as usageError needs.
    std::string line = "vantor-cli: ";
    if (!file.empty()) line.append(printableText(file)).append(": ");
    line.append(printableText(message)).append("\n");
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void reportRepairs(std::string_view file, const std::vector<SourceRepair> &repairs)
{
    for (const SourceRepair &repair : repairs)
        reportError(file, cliText(QT_TRANSLATE_NOOP("vantor-cli", "repaired %1"), {repair.text()}));
}

void reportDuplicates(std::string_view file, const std::vector<DuplicateKey> &duplicates)
{
    for (const DuplicateKey &duplicate : duplicates) {
        // An empty path stands for the root object, which has no name to fill %2 with.
        if (duplicate.path.empty())
            reportError(file, cliText(QT_TRANSLATE_NOOP("vantor-cli", "duplicate key “%1” at the top level; the later value is used"),
                                      {duplicate.key}));
        else
            reportError(file, cliText(QT_TRANSLATE_NOOP("vantor-cli", "duplicate key “%1” in %2; the later value is used"),
                                      {duplicate.key, duplicate.path}));
    }
}

namespace {

std::string commandsText()
{
    return cliText(QT_TRANSLATE_NOOP("vantor-cli",
                                     "usage: vantor-cli COMMAND [ARGS]\n"
                                     "\n"
                                     "Commands:\n"
                                     "  format FILE [--mode tesk|wend] [-o OUT] [--repair]\n"
                                     "                        write the canonical JSON of FILE (- for standard input);\n"
                                     "                        --repair mends what older files lack, listing each repair\n"
                                     "  format --check FILE...\n"
                                     "                        list the files that are not in canonical form\n"
                                     "  validate FILE... [--mode tesk|wend] [--json] [--repair]\n"
                                     "                        list the problems of each source (- for standard input;\n"
                                     "                        type detected unless given); exits 1 on any error\n"
                                     "  inspect-ipa FILE      print what an .ipa's Info.plist says, as JSON\n"
                                     "  inspect-adp ZIP       unpack an ADP next to ZIP (an existing folder of that\n"
                                     "                        name goes to the trash) and print its manifest as JSON\n"
                                     "  read-manifest FILE    print what an ADP's manifest.json says, as JSON\n"
                                     "  --help                show this help\n"
                                     "  --version             show the version of vantor-cli\n"));
}

} // namespace

std::string usageText()
{
    return commandsText()
         + cliText(QT_TRANSLATE_NOOP("vantor-cli",
                                     "\n"
                                     "format and validate also read a source from its http:// or https:// address.\n"));
}

// The returned status lets a command report and leave in one statement; an empty problem prints
// the usage text alone.
int usageError(std::string_view problem)
{
    if (!problem.empty()) reportError({}, problem);
    std::string text = usageText();
    std::fwrite(text.data(), 1, text.size(), stderr);
    return UsageError;
}

bool takeModeOption(const std::vector<std::string> &args, size_t &i, std::optional<AppMode> &mode)
{
    if (i + 1 >= args.size()) {
        usageError(cliText(QT_TRANSLATE_NOOP("vantor-cli", "--mode needs tesk or wend")));
        return false;
    }
    // Stepping i here keeps the caller's loop from taking the value for a file name: with
    // {"--mode", "wend"} and i at 0, i becomes 1 and the loop goes on at 2. On false the message
    // is already printed and mode is untouched, so the caller only returns UsageError.
    const std::string &value = args[++i];
    if (value == "tesk") mode = AppMode::Tesk;
    else if (value == "wend") mode = AppMode::Wend;
    else {
        usageError(cliText(QT_TRANSLATE_NOOP("vantor-cli", "unknown mode '%1' (use tesk or wend)"), {value}));
        return false;
    }
    return true;
}

std::optional<std::string> readInput(const std::string &path, std::string &error, uint64_t maxBytes)
{
    if (path == "-") return readAtMost(stdin, error, maxBytes);
    if (isAddress(path)) return downloadInput(path, error, maxBytes);
    return readFileAtMost(path, error, maxBytes);
}

bool writeStdout(std::string_view bytes)
{
    // fwrite may only fill the buffer, so a full disk can first show in fflush; both must succeed.
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0;
}

} // namespace vantor::cli
