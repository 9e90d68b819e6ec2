#include "FormatCommand.h"

#include "CliSupport.h"

#include "model/SourceSerializer.h"

#include <optional>

namespace vantor::cli {

namespace {

std::optional<AppMode> parseMode(const std::string &text)
{
    if (text == "tesk") return AppMode::Tesk;
    if (text == "wend") return AppMode::Wend;
    return std::nullopt;
}

// Reads and re-encodes one file; reports its own errors.
std::optional<std::string> canonicalText(const std::string &file, std::optional<AppMode> mode,
                                         std::string *original = nullptr, bool lastUse = false)
{
    std::string error;
    auto bytes = readInput(file, error);
    if (!bytes) {
        reportError(file, error);
        return std::nullopt;
    }
    auto decoded = SourceSerializer::decode(*bytes);
    if (!decoded) {
        reportError(file, decoded.error().message());
        return std::nullopt;
    }
    auto encoded = SourceSerializer::encode(decoded->source, mode.value_or(decoded->mode));
    if (!encoded) {
        reportError(file, encoded.error().message());
        return std::nullopt;
    }
    if (original) *original = std::move(*bytes);
    // When the process ends right after, tearing down a large source record by
    // record is wasted time: hand it to the operating system instead.
    if (lastUse) new DecodedSource(std::move(decoded).value());
    return std::move(encoded).value();
}

} // namespace

int runFormat(const std::vector<std::string> &args)
{
    bool check = false;
    std::optional<AppMode> mode;
    std::optional<std::string> output;
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (arg == "--check") {
            check = true;
        } else if (arg == "--mode") {
            if (i + 1 >= args.size()) return usageError("--mode needs tesk or wend");
            mode = parseMode(args[++i]);
            if (!mode) return usageError("unknown mode '" + args[i] + "' (use tesk or wend)");
        } else if (arg == "-o" || arg == "--output") {
            if (i + 1 >= args.size()) return usageError(arg + " needs a file name");
            output = args[++i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            return usageError("unknown option '" + arg + "'");
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty()) return usageError("format needs a file");

    if (check) {
        if (output) return usageError("--check writes no output file");
        int status = Success;
        for (const std::string &file : files) {
            std::string original;
            auto canonical = canonicalText(file, mode, &original);
            if (!canonical) {
                status = Failure;
            } else if (*canonical != original) {
                writeStdout(file + "\n");
                status = Failure;
            }
        }
        return status;
    }

    if (files.size() != 1) return usageError("format takes one file (or --check with several)");
    auto canonical = canonicalText(files[0], mode, nullptr, true);
    if (!canonical) return Failure;
    if (output) {
        std::string error;
        if (!writeFileAtomically(*output, *canonical, error)) {
            reportError(*output, error);
            return Failure;
        }
        return Success;
    }
    if (!writeStdout(*canonical)) {
        reportError("-", "could not write to standard output");
        return Failure;
    }
    return Success;
}

} // namespace vantor::cli
