#include "ValidateCommand.h"

#include "CliSupport.h"

#include "OrderedJsonWriter.h"
#include "SourceRepairer.h"
#include "SourceSerializer.h"
#include "Validator.h"

#include <optional>

namespace vantor::cli {

namespace {

struct FileFindings {
    std::string file;
    std::vector<ValidationIssue> issues;
};

const char *severityName(Severity severity) { return severity == Severity::Error ? "error" : "warning"; }

std::string textReport(const std::vector<FileFindings> &findings)
{
    const bool nameFiles = findings.size() > 1;
    std::string out;
    size_t count = 0, errors = 0;
    for (const FileFindings &file : findings) {
        for (const ValidationIssue &issue : file.issues) {
            if (nameFiles) out.append(file.file).append(": ");
            out.append(severityName(issue.severity)).append(": ").append(issue.message).append("\n");
            ++count;
            if (issue.severity == Severity::Error) ++errors;
        }
    }
    if (count == 0) out.append("No issues found\n");
    else out.append(std::to_string(count) + " issue(s), " + std::to_string(errors) + " error(s)\n");
    return out;
}

// An array of {"severity", "message", "appBundleID"} objects; with several
// files each object also names its "file".
std::string jsonReport(const std::vector<FileFindings> &findings)
{
    const bool nameFiles = findings.size() > 1;
    std::string out = "[";
    bool first = true;
    for (const FileFindings &file : findings) {
        for (const ValidationIssue &issue : file.issues) {
            out.append(first ? "\n" : ",\n");
            first = false;
            out.append("  {\n");
            if (nameFiles) {
                out.append("    \"file\": ");
                OrderedJsonWriter(out).writeString(file.file);
                out.append(",\n");
            }
            out.append("    \"severity\": \"").append(severityName(issue.severity)).append("\",\n");
            out.append("    \"message\": ");
            OrderedJsonWriter(out).writeString(issue.message);
            if (issue.appBundleID) {
                out.append(",\n    \"appBundleID\": ");
                OrderedJsonWriter(out).writeString(*issue.appBundleID);
            }
            out.append("\n  }");
        }
    }
    out.append(first ? "]\n" : "\n]\n");
    return out;
}

Result<RepairedSource, SourceReadError> strictlyDecoded(const std::string &bytes)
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
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (arg == "--json") {
            json = true;
        } else if (arg == "--repair") {
            repair = true;
        } else if (arg == "--mode") {
            if (i + 1 >= args.size()) return usageError("--mode needs tesk or wend");
            const std::string &value = args[++i];
            if (value == "tesk") mode = AppMode::Tesk;
            else if (value == "wend") mode = AppMode::Wend;
            else return usageError("unknown mode '" + value + "' (use tesk or wend)");
        } else if (arg.size() > 1 && arg[0] == '-') {
            return usageError("unknown option '" + arg + "'");
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty()) return usageError("validate needs a file");

    int status = Success;
    std::vector<FileFindings> findings;
    for (const std::string &file : files) {
        std::string error;
        auto bytes = readInput(file, error);
        if (!bytes) {
            reportError(file, error);
            status = Failure;
            continue;
        }
        auto decoded = repair ? SourceRepairer::decode(*bytes) : strictlyDecoded(*bytes);
        if (!decoded) {
            reportError(file, decoded.error().message());
            status = Failure;
            continue;
        }
        reportRepairs(file, decoded->repairs);
        const DecodedSource &source = decoded->decoded;
        auto issues = Validator::validate(source.source, mode.value_or(source.mode));
        for (const ValidationIssue &issue : issues)
            if (issue.severity == Severity::Error) status = Failure;
        findings.push_back({file, std::move(issues)});
    }

    if (!writeStdout(json ? jsonReport(findings) : textReport(findings))) {
        reportError("-", "could not write to standard output");
        return Failure;
    }
    return status;
}

} // namespace vantor::cli
