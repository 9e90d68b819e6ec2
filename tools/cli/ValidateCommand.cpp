/*
 * Checks one or more sources and reports the findings as text or JSON. runValidate parses the
 * arguments, then reads, decodes and validates the files in the order given and collects one
 * FileFindings for each. Only after the last file is the report built and written to standard
 * output in one piece. A file that cannot be read or decoded does not stop the others; it is kept
 * as a readError and makes the exit status Failure.
 */
#include "ValidateCommand.h"

#include "CliSupport.h"
#include "HostedInput.h"

#include "JsonText.h"
#include "Preferences.h"
#include "PrintableText.h"
#include "SourceRepairer.h"
#include "SourceSerializer.h"
#include "Validator.h"

#include <optional>

namespace vantor::cli {

namespace {

// The result for one file named on the command line. Files that failed have an entry too, so the
// size of the list is the number of files, by which both reports decide whether to name them.
struct FileFindings {
    std::string file;
    std::vector<ValidationIssue> issues;
    // Why the file could not be read; then it has no findings.
    std::optional<std::string> readError;
};

// As the JSON report writes it, for programs to read: never translated.
const char *severityName(Severity severity) { return severity == Severity::Error ? "error" : "warning"; }

// Words the reason to suit what the user named, an address or a local file. Both reports use it,
// so they give the same text.
std::string unreadableMessage(const std::string &file, const std::string &reason)
{
    if (isAddress(file))
        return cliText(QT_TRANSLATE_NOOP("vantor-cli", "the source could not be downloaded: %1"), {reason});
    return cliText(QT_TRANSLATE_NOOP("vantor-cli", "the file could not be read: %1"), {reason});
}

// Texts come from the sources (app names, bundle IDs) and from the command
// line: control characters in them are escaped, so each finding stays one
// line of its own.
std::string textReport(const std::vector<FileFindings> &findings)
{
    // One file gives lines such as "error: text"; with two or more each line starts with the file,
    // as in "a.json: error: text".
    const bool nameFiles = findings.size() > 1;
    const std::string errorWord = cliText(QT_TRANSLATE_NOOP("vantor-cli", "error"));
    const std::string warningWord = cliText(QT_TRANSLATE_NOOP("vantor-cli", "warning"));
    std::string out;
    // count takes in errors and warnings, unread neither. Two warnings, one error and one
    // unreadable file give "3 issue(s), 1 error(s); 1 file(s) could not be read".
    size_t count = 0, errors = 0, unread = 0;
    for (const FileFindings &file : findings) {
        const std::string prefix = nameFiles ? printableText(file.file) + ": " : std::string();
        if (file.readError) {
            out.append(prefix).append(errorWord).append(": ");
            out.append(printableText(unreadableMessage(file.file, *file.readError))).append("\n");
            ++unread;
        }
        for (const ValidationIssue &issue : file.issues) {
            out.append(prefix).append(issue.severity == Severity::Error ? errorWord : warningWord).append(": ");
            out.append(printableText(issue.message));
            out.append("\n");
            ++count;
            if (issue.severity == Severity::Error) ++errors;
        }
    }
    // A file that was not read was not found clean.
    std::string summary = count == 0 && unread == 0
                            ? cliText(QT_TRANSLATE_NOOP("vantor-cli", "No issues found"))
                            : cliText(QT_TRANSLATE_NOOP("vantor-cli", "%1 issue(s), %2 error(s)"),
                                      {std::to_string(count), std::to_string(errors)});
    if (unread > 0)
        summary += cliText(QT_TRANSLATE_NOOP("vantor-cli", "; %1 file(s) could not be read"), {std::to_string(unread)});
    return out + summary + "\n";
}

// An array of {"severity", "message", "appBundleID"} objects; with several
// files each object also names its "file". A file that could not be read
// gives one object with "unreadable": true. File names that are not UTF-8
// are written with replacement characters.
std::string jsonReport(const std::vector<FileFindings> &findings)
{
    const bool nameFiles = findings.size() > 1;
    std::vector<std::string> entries;
    const auto entry = [&](const std::string &file, const char *severity, const std::string &message,
                           const std::optional<std::string> &appBundleID, bool unreadable) {
        JsonMembers members;
        if (nameFiles) members.emplace_back("file", jsonString(withReplacementCharacters(file)));
        members.emplace_back("severity", jsonString(severity));
        members.emplace_back("message", jsonString(withReplacementCharacters(message)));
        if (appBundleID) members.emplace_back("appBundleID", jsonString(withReplacementCharacters(*appBundleID)));
        // Given as a bare JSON literal; through jsonString it would become the text "true".
        if (unreadable) members.emplace_back("unreadable", "true");
        // Level 1, because these objects are items of the level 0 array written at the end.
        entries.push_back(jsonObject(members, 1));
    };
    for (const FileFindings &file : findings) {
        if (file.readError) entry(file.file, "error", unreadableMessage(file.file, *file.readError), std::nullopt, true);
        for (const ValidationIssue &issue : file.issues)
            entry(file.file, severityName(issue.severity), issue.message, issue.appBundleID, false);
    }
    return jsonArray(entries, 0) + "\n";
}

// Gives the strict decoder the result type of SourceRepairer::decode, with an empty list of
// repairs, so that runValidate can pick either one in a single expression and treat the results
// alike. An error is passed on unchanged.
Result<RepairedSource, SourceJsonError> strictlyDecoded(const std::string &bytes)
{
    auto decoded = SourceSerializer::decode(bytes);
    if (!decoded) return decoded.error();
    return RepairedSource{std::move(decoded).value(), {}};
}

} // namespace

int runValidate(const std::vector<std::string> &args)
{
    bool json = false, repair = false;
    std::optional<AppMode> mode;
    std::vector<std::string> files;
    // The arguments are gone through before a file is opened, so a wrong option after a file name
    // still ends in a usage error with nothing read.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (arg == "--json") {
            json = true;
        } else if (arg == "--repair") {
            repair = true;
        } else if (arg == "--mode") {
            if (!takeModeOption(args, i, mode)) return UsageError;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return usageError(cliText(QT_TRANSLATE_NOOP("vantor-cli", "unknown option '%1'"), {arg}));
        } else {
            // A lone "-" gets here as well, since its size of 1 fails the option test above, and
            // so does an empty argument.
            files.push_back(arg);
        }
    }
    if (files.empty()) return usageError(cliText(QT_TRANSLATE_NOOP("vantor-cli", "validate needs a file")));

    // The same directory site the editor's help texts and its Validate name.
    const QString directoryHost = Preferences::sourceDirectoryHost();
    // Stays Success only if each file was read and decoded and had no finding of severity Error.
    // Warnings leave it alone, and nothing sets it back once it is Failure.
    int status = Success;
    std::vector<FileFindings> findings;
    for (const std::string &file : files) {
        std::string error;
        auto bytes = readInput(file, error);
        if (!bytes) {
            reportError(file, error);
            findings.push_back({file, {}, error});
            status = Failure;
            continue;
        }
        auto decoded = repair ? SourceRepairer::decode(*bytes) : strictlyDecoded(*bytes);
        if (!decoded) {
            reportError(file, decoded.error().message());
            findings.push_back({file, {}, decoded.error().message()});
            status = Failure;
            continue;
        }
        reportRepairs(file, decoded->repairs);
        const DecodedSource &source = decoded->decoded;
        // A mode given with --mode overrides the source's own, for all files of the run.
        auto issues = Validator::validate(source.source, mode.value_or(source.mode), directoryHost);
        for (const ValidationIssue &issue : issues)
            if (issue.severity == Severity::Error) status = Failure;
        findings.push_back({file, std::move(issues), std::nullopt});
    }

    // A report that could not be written makes the command fail whatever status the files gave, as
    // the caller did not get the findings.
    if (!writeStdout(json ? jsonReport(findings) : textReport(findings))) {
        reportError("-", cliText(QT_TRANSLATE_NOOP("vantor-cli", "could not write to standard output")));
        return Failure;
    }
    return status;
}

} // namespace vantor::cli
