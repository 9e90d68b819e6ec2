/*
 * Builds a zip archive in memory from a list of entries, in the order they were added. The add
 * methods only record what to store: the original content, the bytes as they lie in the archive,
 * the Unix mode and, where wanted, a size to declare. bytes() then goes through the entries once
 * and fills two strings side by side, the local headers with their data and the central directory
 * that points back at them, and joins them with a closing record. It leaves the entries as they
 * are, so more can be added and the archive built again.
 */
#include "ZipWriter.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <fstream>

namespace vantor::test {

namespace {

uint32_t crc32(const std::string &data)
{
    // The table is computed on the first call and then kept. Starting from all ones and inverting
    // at the end belongs to the CRC-32 that zip uses; empty content gives 0.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : data) crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void put16(std::string &out, uint32_t v)
{
    out.push_back(char(v & 0xFF));
    out.push_back(char((v >> 8) & 0xFF));
}

void put32(std::string &out, uint32_t v)
{
    // The low half goes first to keep zip's little-endian order: 0x04034b50 comes out as 50 4b 03
    // 04.
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace

void ZipWriter::addFile(std::string name, std::string content)
{
    // The copy has to be made before content is moved into the entry.
    std::string data = content;
    m_entries.push_back({std::move(name), std::move(content), 0100644, false, std::move(data), std::nullopt});
}

void ZipWriter::addDirectory(std::string name, unsigned permissions)
{
    // Zip readers recognise a directory by the slash at the end of its name.
    if (!name.ends_with('/')) name += '/';
    m_entries.push_back({std::move(name), {}, 040000 | permissions, false, {}, std::nullopt});
}

void ZipWriter::addSymlink(std::string name, std::string target)
{
    std::string data = target;
    m_entries.push_back({std::move(name), std::move(target), 0120777, false, std::move(data), std::nullopt});
}

void ZipWriter::addDeflatedFile(std::string name, std::string content)
{
    // The size is taken first because the call below moves content away, and the order in which
    // arguments are evaluated is not fixed.
    const uint32_t size = uint32_t(content.size());
    addDeflatedFile(std::move(name), std::move(content), size);
}

void ZipWriter::addDeflatedFile(std::string name, std::string content, uint32_t declaredSize)
{
    // qCompress gives a 4-byte length, then a zlib stream: a 2-byte header,
    // the raw deflate data a zip member holds, and a 4-byte checksum.
    const QByteArray zlib = qCompress(QByteArray::fromStdString(content), 9);
    // Skips 4 + 2 bytes in front and drops 4 at the end, 10 in all: a 30-byte result leaves 20
    // bytes of deflate data.
    std::string data(zlib.constData() + 6, size_t(zlib.size() - 10));
    m_entries.push_back({std::move(name), std::move(content), 0100644, true, std::move(data), declaredSize});
}

void ZipWriter::addFileDeclaring(std::string name, uint32_t declaredSize)
{
    m_entries.push_back({std::move(name), {}, 0100644, false, {}, declaredSize});
}

std::string ZipWriter::bytes() const
{
    std::string out;
    std::string central;
    for (const Entry &entry : m_entries) {
        const uint32_t offset = uint32_t(out.size());
        const uint32_t crc = crc32(entry.content);
        const uint32_t storedSize = uint32_t(entry.data.size());
        // Only this size can be made to differ; the checksum and the stored size still describe
        // the real bytes. addFileDeclaring with 1000 gives a stored size of 0 beside a declared
        // size of 1000.
        const uint32_t size = entry.declaredSize.value_or(uint32_t(entry.content.size()));
        const uint32_t version = entry.deflated ? 20 : 10, method = entry.deflated ? 8 : 0;
        // Local header: no flags, fixed DOS time.
        put32(out, 0x04034b50);
        put16(out, version);
        put16(out, 0);
        put16(out, method);
        put16(out, 0);
        // As a DOS date, 0x21 is 1 January 1980, so the archive does not depend on the clock.
        put16(out, 0x21);
        put32(out, crc);
        put32(out, storedSize);
        put32(out, size);
        put16(out, uint32_t(entry.name.size()));
        put16(out, 0);
        out += entry.name;
        out += entry.data;

        // Central header, made on Unix (3) so the mode bits are honoured.
        put32(central, 0x02014b50);
        put16(central, (3 << 8) | 30);
        put16(central, version);
        put16(central, 0);
        put16(central, method);
        put16(central, 0);
        put16(central, 0x21);
        put32(central, crc);
        put32(central, storedSize);
        put32(central, size);
        put16(central, uint32_t(entry.name.size()));
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        // The Unix mode sits in the upper 16 bits: 0100644 becomes 0x81A40000. Nothing else in the
        // archive tells a symlink from a stored file that contains the target path.
        put32(central, uint32_t(entry.mode) << 16);
        put32(central, offset);
        central += entry.name;
    }
    // This has to be read before the directory is appended, because the closing record needs the
    // place where it starts.
    const uint32_t centralOffset = uint32_t(out.size());
    out += central;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, uint32_t(m_entries.size()));
    put16(out, uint32_t(m_entries.size()));
    put32(out, uint32_t(central.size()));
    put32(out, centralOffset);
    put16(out, 0);
    return out;
}

bool ZipWriter::write(const std::string &path) const
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const std::string data = bytes();
    file.write(data.data(), std::streamsize(data.size()));
    // A file that could not be opened leaves the stream in a failed state, so the write does
    // nothing and the result is false.
    return bool(file);
}

} // namespace vantor::test
