#include "InputLimit.h"

#include "HugePages.h"
#include "SourceSerializer.h"
#include "TranslatedText.h"

#include <QtGlobal>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace vantor {

std::string tooLargeMessage(uint64_t maxBytes)
{
    return translatedText("InputLimit",
                          QT_TRANSLATE_NOOP("InputLimit", "larger than %1 MiB, more than a source can be; not read"),
                          {std::to_string(maxBytes >> 20)});
}

std::optional<std::string> readAtMost(std::FILE *file, std::string &error, uint64_t maxBytes)
{
    std::string data;
    struct stat info;
    if (::fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode)) {
        if (uint64_t(info.st_size) > maxBytes) {
            error = tooLargeMessage(maxBytes);
            return std::nullopt;
        }
        // Straight into place, with spare room after the text that lets the
        // JSON parser read it in place; a file that grows meanwhile goes on
        // below.
        if (info.st_size > 0) {
            data.reserve(size_t(info.st_size) + SourceSerializer::decodePadding);
            // Fresh memory written once from front to back (see HugePages.h).
            adviseHugePages(data.data(), data.capacity());
            data.resize(size_t(info.st_size));
            data.resize(std::fread(data.data(), 1, data.size(), file));
        }
    }
    char buffer[1 << 16];
    size_t n;
    bool tooLarge = false;
    while (!tooLarge && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        tooLarge = data.size() + n > maxBytes;
        if (!tooLarge) data.append(buffer, n);
    }
    if (tooLarge) {
        error = tooLargeMessage(maxBytes);
        return std::nullopt;
    }
    if (std::ferror(file)) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    return data;
}

std::optional<std::string> readFileAtMost(const std::string &path, std::string &error, uint64_t maxBytes)
{
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    // A folder opens like a file but has no bytes to read.
    struct stat info;
    std::optional<std::string> data;
    if (::fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) error = std::strerror(EISDIR);
    else data = readAtMost(file, error, maxBytes);
    std::fclose(file);
    return data;
}

} // namespace vantor
