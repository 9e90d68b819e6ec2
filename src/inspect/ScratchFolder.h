#pragma once

#include <filesystem>

namespace vantor {

// A new, empty, uniquely named hidden folder beside a zip to unpack it into
// (<folder>/.<base>.unzip-XXXXXX), so that two runs on the same zip never
// share one. It goes when the object goes, with everything still in it, even
// read-only folders that unzip restored from the archive.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::filesystem::path &zip);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    // False when no folder could be made; error() says why.
    bool isValid() const { return !m_path.empty(); }
    const std::filesystem::path &path() const { return m_path; }
    const std::string &error() const { return m_error; }

    // Gives the owner write access to every folder below root (links are not
    // followed), then removes the tree; failures are ignored.
    static void removeTree(const std::filesystem::path &root);

private:
    std::filesystem::path m_path;
    std::string m_error;
};

} // namespace vantor
