#pragma once

#include <string>
#include <vector>

namespace vantor::test {

// Writes small stored (uncompressed) zip archives with any entry names the
// test wants, including ones no archiver would produce, and Unix symlinks.
class ZipWriter {
public:
    void addFile(std::string name, std::string content);
    void addDirectory(std::string name);
    void addSymlink(std::string name, std::string target);

    // The archive's bytes / writes them; false when the file can't be written.
    std::string bytes() const;
    bool write(const std::string &path) const;

private:
    struct Entry {
        std::string name;
        std::string content;
        unsigned mode;
    };
    std::vector<Entry> m_entries;
};

} // namespace vantor::test
