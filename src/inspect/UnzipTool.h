#pragma once

#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <functional>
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

    // How an extraction ended: unzip's exit status, or why there is none.
    struct Extraction {
        enum class Ending { Exited, NotStarted, Crashed, Stopped };
        Ending ending = Ending::NotStarted;
        int status = -1;

        // Status 1 is unzip's warning that it still extracted everything
        // (bytes in front of the archive, say); every other status is an
        // error that may have left the package incomplete.
        bool succeeded() const { return ending == Ending::Exited && (status == 0 || status == 1); }
        // What went wrong, for an error message ("the disk is full").
        std::string problem() const;
    };

    // Extracts the whole archive into folder ("-o -d"), with its listing
    // discarded; whatever output unzip prints, its status decides.
    // `carryOn` is asked every
    // `pollIntervalMs` while unzip runs; when it says no, unzip is stopped.
    static constexpr int pollIntervalMs = 50;
    static Extraction extract(const QString &archive, const std::filesystem::path &folder,
                              const std::function<bool()> &carryOn);

    // The declared uncompressed size of all entries, from the archive's
    // directory (which the archive's author wrote and may have got wrong).
    static std::optional<uint64_t> declaredSize(const QString &archive);
    static std::optional<uint64_t> parseTotals(std::string_view totalsLine);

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
