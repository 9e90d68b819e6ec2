#pragma once

#include "FileWriter.h"

#include <QFile>
#include <QSaveFile>

#include <optional>
#include <string>
#include <string_view>

namespace vantor::cli {

// Where `format -o` writes. A regular file, a link to one or a name not yet
// taken is replaced atomically, and only once the whole text has been
// written. A character device or a pipe is written straight into: replacing
// it would put a regular file in its place. Anything else (a folder, a
// socket, a block device) is refused before a byte is written.
class OutputFile {
public:
    // On failure returns false and sets error.
    bool open(const std::string &path, std::string &error);

    bool write(std::string_view bytes);
    // Ends the writing; the atomic replacement happens here. On failure (of
    // this or any earlier write) returns false and sets error.
    bool commit(std::string &error);

private:
    std::optional<QSaveFile> m_replacement;
    std::optional<QFile> m_stream;
    std::optional<FileWriter> m_writer; // into whichever of the two is open
};

} // namespace vantor::cli
