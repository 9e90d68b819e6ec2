#include "FormatCommand.h"

#include "CliSupport.h"
#include "InputFile.h"
#include "OutputFile.h"

#include "PrintableText.h"

#include "SourceRepairer.h"
#include "SourceSerializer.h"

#include <cstdio>
#include <optional>

namespace vantor::cli {

namespace {

std::string changedMessage()
{
    return cliText(QT_TRANSLATE_NOOP("vantor-cli", "the file changed while it was read; nothing was written"));
}

// Reads one source; reports its own errors.
std::optional<DecodedSource> readSource(const std::string &file, InputFile &input)
{
    std::string error;
    if (!input.open(file, SourceSerializer::decodePadding, error, maxInputBytes)) {
        reportError(file, error);
        return std::nullopt;
    }
    auto decoded = SourceSerializer::decodePadded(input.bytes());
    if (!decoded) {
        reportError(file, input.unchanged() ? decoded.error().message() : changedMessage());
        return std::nullopt;
    }
    return std::move(decoded).value();
}

// Whether the file is already in canonical form; nullopt when it can't be read.
std::optional<bool> isCanonical(const std::string &file, std::optional<AppMode> mode)
{
    InputFile input;
    auto decoded = readSource(file, input);
    if (!decoded) return std::nullopt;
    auto encoded = SourceSerializer::encode(decoded->source, mode.value_or(decoded->mode));
    if (!encoded) {
        reportError(file, encoded.error().message());
        return std::nullopt;
    }
    const bool same = *encoded == input.bytes();
    if (!input.unchanged()) {
        reportError(file, changedMessage());
        return std::nullopt;
    }
    return same;
}

// With repairs allowed, a file that does not read strictly is read again
// with the repairs, which are reported on standard error, and its text goes
// to the sink. Returns the strict error when there is nothing to repair.
Result<AppMode, SourceJsonError> repairedFormat(const std::string &file, std::string_view bytes,
                                                std::optional<AppMode> mode,
                                                const std::function<void(std::string_view)> &sink)
{
    auto repaired = SourceRepairer::decode(bytes);
    if (!repaired) return repaired.error();
    reportRepairs(file, repaired->repairs);
    const AppMode chosen = mode.value_or(repaired->decoded.mode);
    auto encoded = SourceSerializer::encode(repaired->decoded.source, chosen, sink);
    if (!encoded) return SourceJsonError(encoded.error().message());
    return chosen;
}

// Writes the canonical text of one file to standard output or, atomically, to
// `output`. Nothing is written when the file cannot be read: the text only
// reaches the sink once the whole source has been read.
int formatOne(const std::string &file, std::optional<AppMode> mode, const std::optional<std::string> &output,
              bool repair)
{
    InputFile input;
    std::string error;
    if (!input.open(file, SourceSerializer::decodePadding, error, maxInputBytes)) {
        reportError(file, error);
        return Failure;
    }
    std::optional<OutputFile> outputFile;
    if (output) {
        outputFile.emplace();
        if (!outputFile->open(*output, error)) {
            reportError(*output, error);
            return Failure;
        }
    }
    bool writeFailed = false;
    std::optional<bool> inputChanged;
    auto sink = [&](std::string_view piece) {
        // The whole source has been read when the first piece comes: text
        // read from a file that changed meanwhile is not written at all.
        if (!inputChanged) inputChanged = !input.unchanged();
        if (*inputChanged || writeFailed || piece.empty()) return;
        if (outputFile) writeFailed = !outputFile->write(piece);
        else writeFailed = std::fwrite(piece.data(), 1, piece.size(), stdout) != piece.size();
    };
    std::vector<DuplicateKey> duplicates;
    // The file's pages can go as the apps are read: the peak memory is then
    // about one file's size, read and written, instead of two.
    auto done = SourceSerializer::reformatPadded(input.bytes(), mode, sink, &duplicates,
                                                 [&](std::string_view read) { input.release(read); });
    if (done) reportDuplicates(file, duplicates);
    if (!done && repair) done = repairedFormat(file, input.bytes(), mode, sink);
    const bool changed = inputChanged ? *inputChanged : !input.unchanged();
    if (!done || changed) {
        // A replacement is discarded, OUT stays as it was.
        reportError(file, changed ? changedMessage() : done.error().message());
        return Failure;
    }
    if (outputFile) {
        if (!outputFile->commit(error)) {
            reportError(*output, error);
            return Failure;
        }
    } else if (writeFailed || std::fflush(stdout) != 0) {
        reportError("-", cliText(QT_TRANSLATE_NOOP("vantor-cli", "could not write to standard output")));
        return Failure;
    }
    return Success;
}

} // namespace

int runFormat(const std::vector<std::string> &args)
{
    bool check = false, repair = false;
    std::optional<AppMode> mode;
    std::optional<std::string> output;
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (arg == "--check") {
            check = true;
        } else if (arg == "--repair") {
            repair = true;
        } else if (arg == "--mode") {
            if (!takeModeOption(args, i, mode)) return UsageError;
        } else if (arg == "-o" || arg == "--output") {
            if (i + 1 >= args.size())
                return usageError(cliText(QT_TRANSLATE_NOOP("vantor-cli", "%1 needs a file name"), {arg}));
            output = args[++i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            return usageError(cliText(QT_TRANSLATE_NOOP("vantor-cli", "unknown option '%1'"), {arg}));
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty()) return usageError(cliText(QT_TRANSLATE_NOOP("vantor-cli", "format needs a file")));

    if (check) {
        if (output) return usageError(cliText(QT_TRANSLATE_NOOP("vantor-cli", "--check writes no output file")));
        if (repair)
            return usageError(
                cliText(QT_TRANSLATE_NOOP("vantor-cli", "--check compares files as they are; it takes no --repair")));
        int status = Success;
        for (const std::string &file : files) {
            std::optional<bool> canonical = isCanonical(file, mode);
            if (!canonical) {
                status = Failure;
            } else if (!*canonical) {
                writeStdout(printableText(file) + "\n");
                status = Failure;
            }
        }
        return status;
    }

    if (files.size() != 1)
        return usageError(cliText(QT_TRANSLATE_NOOP("vantor-cli", "format takes one file (or --check with several)")));
    return formatOne(files[0], mode, output, repair);
}

} // namespace vantor::cli
