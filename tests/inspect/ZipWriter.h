#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantor::test {

// Writes small stored (uncompressed) zip archives with any entry names the
// test wants, including ones no archiver would produce, and Unix symlinks.
class ZipWriter {
public:
    void addFile(std::string name, std::string content);
    void addDirectory(std::string name, unsigned permissions = 0755);
    void addSymlink(std::string name, std::string target);
    // A deflated member; its declared uncompressed size may be a lie.
    void addDeflatedFile(std::string name, std::string content);
    void addDeflatedFile(std::string name, std::string content, uint32_t declaredSize);
    // A stored member whose directory entry declares another size.
    void addFileDeclaring(std::string name, uint32_t declaredSize);

    // The archive's bytes / writes them; false when the file can't be written.
    std::string bytes() const;
    bool write(const std::string &path) const;

private:
    struct Entry {
        std::string name;
        std::string content;
        unsigned mode;
        bool deflated = false;
        std::string data; // as stored; the content itself unless deflated
        std::optional<uint32_t> declaredSize;
    };
    std::vector<Entry> m_entries;
};

} // namespace vantor::test
