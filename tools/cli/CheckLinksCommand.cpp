/*
 * Checks the links of one or more sources and reports the findings as text or JSON.
 * runCheckLinks() reads and decodes the inputs, merges their addresses into one list, lets a
 * LinkChecker work through it in a local event loop, and then maps the outcomes back to each link
 * of each file. Both reports walk files and findings side by side, so the findings must be in the
 * order of the files.
 */
#include "CheckLinksCommand.h"

#include "CliSupport.h"
#include "JsonText.h"

#include "LinkChecker.h"
#include "PrintableText.h"
#include "SourceLinks.h"
#include "SourceSerializer.h"

#include <QEventLoop>

#include <optional>
#include <unordered_map>

namespace vantor::cli {

namespace {

// One input and what was read from it. `checkIndex` runs parallel to links.addresses, so a link's
// `address` indexes both. When readError is set, the other lists are empty.
struct FileLinks {
    std::string file;
    SourceLinks links;
    std::vector<std::string> bundleIDs; // of the apps, for the JSON report
    std::vector<std::size_t> checkIndex; // per address of `links`, its index in the one check of all files
    std::optional<std::string> readError;
};

// Points into the list of files and to the checker's outcomes, so it is valid only while that list
// is unchanged and the checker lives.
struct Finding {
    const FileLinks *file;
    const SourceLink *link;
    const LinkOutcome *outcome;
    std::string message;
};

std::string textReport(const std::vector<FileLinks> &files, const std::vector<Finding> &findings,
                       std::size_t checked, std::size_t broken)
{
    const bool nameFiles = files.size() > 1;
    const std::string errorWord = cliText(QT_TRANSLATE_NOOP("vantor-cli", "error"));
    const std::string warningWord = cliText(QT_TRANSLATE_NOOP("vantor-cli", "warning"));
    std::string out;
    std::size_t unread = 0;
    // In the order of the files, as validate reports them; the findings
    // come file by file.
    auto finding = findings.begin();
    for (const FileLinks &file : files) {
        const std::string prefix = nameFiles ? printableText(file.file) + ": " : std::string();
        if (file.readError) {
            out.append(prefix).append(errorWord).append(": ");
            out.append(printableText(unreadableMessage(file.file, *file.readError))).append("\n");
            ++unread;
        }
        // Takes the findings of this file and stops at the first that belongs to another. Files
        // are told apart by their place in the list, not by name, so an input given twice keeps
        // two separate sets.
        for (; finding != findings.end() && finding->file == &file; ++finding)
            out.append(prefix).append(warningWord).append(": ").append(printableText(finding->message)).append("\n");
    }
    // With five links, one of them broken, and one unread file, the untranslated line is "5 links
    // checked, 1 broken; 1 file(s) could not be read".
    std::string summary = cliText(QT_TRANSLATE_NOOP("vantor-cli", "%1 links checked, %2 broken"),
                                  {std::to_string(checked), std::to_string(broken)});
    if (unread > 0)
        summary += cliText(QT_TRANSLATE_NOOP("vantor-cli", "; %1 file(s) could not be read"), {std::to_string(unread)});
    return out + summary + "\n";
}

// One finding as the JSON report writes it.
std::string jsonEntry(const Finding &finding, bool nameFiles)
{
    const SourceLink &link = *finding.link;
    JsonMembers members;
    if (nameFiles) members.emplace_back("file", jsonString(withReplacementCharacters(finding.file->file)));
    members.emplace_back("severity", jsonString("warning"));
    members.emplace_back("message", jsonString(withReplacementCharacters(finding.message)));
    // A negative appIndex means that the link belongs to no app, and the member is left out.
    // Otherwise it indexes bundleIDs, which was filled in the order of the source's apps.
    if (link.appIndex >= 0)
        members.emplace_back("appBundleID", jsonString(withReplacementCharacters(
                                                finding.file->bundleIDs[static_cast<std::size_t>(link.appIndex)])));
    members.emplace_back("url", jsonString(withReplacementCharacters(finding.file->links.addresses[link.address])));
    members.emplace_back("status", finding.outcome->status > 0 ? std::to_string(finding.outcome->status) : "null");
    members.emplace_back("problem", jsonString(linkProblemName(link.image, *finding.outcome)));
    return jsonObject(members, 1);
}

// The array validate --json writes, each finding with its "url", its HTTP
// "status" (null when there was no answer) and what the "problem" is.
std::string jsonReport(const std::vector<FileLinks> &files, const std::vector<Finding> &findings)
{
    const bool nameFiles = files.size() > 1;
    std::vector<std::string> entries;
    auto next = findings.begin();
    for (const FileLinks &file : files) {
        // An unread file gets an entry of its own, with "unreadable" in place of "url", "status"
        // and "problem".
        if (file.readError) {
            JsonMembers members;
            if (nameFiles) members.emplace_back("file", jsonString(withReplacementCharacters(file.file)));
            members.emplace_back("severity", jsonString("error"));
            members.emplace_back("message", jsonString(withReplacementCharacters(unreadableMessage(file.file, *file.readError))));
            members.emplace_back("unreadable", "true");
            entries.push_back(jsonObject(members, 1));
        }
        for (; next != findings.end() && next->file == &file; ++next)
            entries.push_back(jsonEntry(*next, nameFiles));
    }
    return jsonArray(entries, 0) + "\n";
}

} // namespace

// Returns Failure if an input could not be read or decoded, a link is broken or the report could
// not be written. A bad input does not stop the run: the others are still checked and reported.
// Usage errors return before anything is read.
int runCheckLinks(const std::vector<std::string> &args)
{
    bool json = false;
    std::vector<std::string> arguments;
    // A lone "-" is one character long and so counts as an input, while "-x" is refused as an
    // unknown option. "--json" may stand anywhere among the inputs.
    for (const std::string &arg : args) {
        if (arg == "--json") json = true;
        else if (arg.size() > 1 && arg[0] == '-')
            return usageError(cliText(QT_TRANSLATE_NOOP("vantor-cli", "unknown option '%1'"), {arg}));
        else arguments.push_back(arg);
    }
    if (arguments.empty()) return usageError(cliText(QT_TRANSLATE_NOOP("vantor-cli", "check-links needs a file")));

    int status = Success;
    std::vector<FileLinks> files;
    // Every address is asked once, however many files and fields hold it.
    std::vector<std::string> addresses;
    std::unordered_map<std::string, std::size_t> checkIndex;
    for (const std::string &argument : arguments) {
        FileLinks file{argument, {}, {}, {}, std::nullopt};
        std::string error;
        // A file, standard input or a hosted source, as validate reads them.
        auto bytes = readInput(argument, error);
        if (!bytes) {
            reportError(argument, error);
            file.readError = error;
            status = Failure;
            // The failed file is kept in the list so that the reports show it in its place and
            // count it when deciding whether to name files.
            files.push_back(std::move(file));
            continue;
        }
        auto decoded = SourceSerializer::decode(*bytes);
        if (!decoded) {
            reportError(argument, decoded.error().message());
            file.readError = decoded.error().message();
            status = Failure;
            files.push_back(std::move(file));
            continue;
        }
        file.links = SourceLinks::of(decoded->source);
        for (const StoreApp &app : decoded->source.apps)
            file.bundleIDs.push_back(app.bundleIdentifier);
        for (const std::string &address : file.links.addresses) {
            // A new address gets the current size of the list, which is the index it is about to
            // take; a known one keeps its old index. If the first file holds x and y and the
            // second y and z, the list becomes x, y, z and the second file's checkIndex is 1, 2.
            auto [it, added] = checkIndex.try_emplace(address, addresses.size());
            if (added) addresses.push_back(address);
            file.checkIndex.push_back(it->second);
        }
        files.push_back(std::move(file));
    }

    // Runs outside any other event loop: hosted sources have all arrived by now.
    LinkChecker checker;
    QEventLoop loop;
    QObject::connect(&checker, &LinkChecker::finished, &loop, &QEventLoop::quit);
    checker.start(addresses);
    // If the check is already over when start() returns, quit() has come too early to end a loop
    // that was not running, and exec() would then wait for a signal that does not come again.
    if (checker.isRunning()) loop.exec();

    std::vector<Finding> findings;
    std::size_t checked = 0, broken = 0;
    // `files` must not change from here on, as the findings keep pointers to its elements.
    for (const FileLinks &file : files) {
        for (const SourceLink &link : file.links.links) {
            const LinkOutcome &outcome = checker.outcome(static_cast<int>(file.checkIndex[link.address]));
            // Counts links, not addresses: one broken address used by three links is asked once
            // but adds three to both numbers.
            ++checked;
            if (outcome.broken()) ++broken;
            const std::string &address = file.links.addresses[link.address];
            // Whether there is a message is decided apart from broken(), so a finding alone does
            // not make the command fail.
            if (auto message = linkFindingMessage(file.links.place(link), link.field(), address, link.image, outcome))
                findings.push_back({&file, &link, &outcome, std::move(*message)});
        }
    }
    if (broken > 0) status = Failure;

    // A report that cannot be written turns even a run without broken links into a Failure.
    if (!writeStdout(json ? jsonReport(files, findings) : textReport(files, findings, checked, broken))) {
        reportError("-", cliText(QT_TRANSLATE_NOOP("vantor-cli", "could not write to standard output")));
        return Failure;
    }
    return status;
}

} // namespace vantor::cli
