#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantor {

// What the file system says of a file, without reading it: enough to tell
// that nobody has written it since (a write changes its change time, which
// no program can set back; renaming another file over it changes its inode).
struct FileStamp {
    bool exists = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0;
    int64_t changedNs = 0;

    static FileStamp of(const QString &path);
    bool operator==(const FileStamp &) const = default;
};

// The identity of a file's content: a hash of its bytes, fed piece by piece.
class ContentHash {
public:
    ContentHash() : m_hash(QCryptographicHash::Blake2b_256) {}
    void add(std::string_view bytes) { m_hash.addData(QByteArrayView(bytes.data(), qsizetype(bytes.size()))); }
    QByteArray result() const { return m_hash.result(); }

    static QByteArray of(std::string_view bytes)
    {
        ContentHash hash;
        hash.add(bytes);
        return hash.result();
    }

private:
    QCryptographicHash m_hash;
};

// What a document knows of the file it was read from or last written to.
struct DiskFile {
    FileStamp stamp;  // taken before reading, after writing
    QByteArray hash;  // of the bytes read or written; empty when unknown
};

} // namespace vantor
