#pragma once

#include <QStringList>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// Runs the system's unzip tool as a child process, never through a shell.
class UnzipTool {
public:
    static constexpr const char *executable = "/usr/bin/unzip";

    // Runs unzip with exactly these arguments and waits for it to end.
    // Returns what it wrote to standard output; nullopt when it could not
    // start, or when it exited with a non-zero status and printed nothing
    // (a warning status with output still counts as success), or when it
    // printed more than outputLimit bytes (it is stopped then).
    static std::optional<std::string> run(const QStringList &arguments,
                                          std::optional<size_t> outputLimit = std::nullopt);

    // Member arguments are wildcard patterns to unzip; this escapes a listed
    // name so that it matches that entry and nothing else.
    static QString literalMemberPattern(std::string_view entryName);

    // unzip also expands wildcards in the archive's file name (not in its
    // folders), so "App[1].ipa" would open App1.ipa. Makes an absolute path
    // that names exactly this archive.
    static QString literalArchivePath(const std::filesystem::path &archive);

    // The listing's entry names, one per line, empty lines dropped. Output
    // that is not valid UTF-8 yields no names.
    static std::vector<std::string> listingLines(std::string_view output);

    // The pieces of an entry name between slashes, empty pieces dropped.
    static std::vector<std::string_view> pathPieces(std::string_view entryName);
};

} // namespace vantor
