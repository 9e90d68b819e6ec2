#include "ZipWriter.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace vantor::test {

namespace {

uint32_t crc32(const std::string &data)
{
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
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace

void ZipWriter::addFile(std::string name, std::string content)
{
    m_entries.push_back({std::move(name), std::move(content), 0100644});
}

void ZipWriter::addDirectory(std::string name)
{
    if (!name.ends_with('/')) name += '/';
    m_entries.push_back({std::move(name), {}, 040755});
}

void ZipWriter::addSymlink(std::string name, std::string target)
{
    m_entries.push_back({std::move(name), std::move(target), 0120777});
}

std::string ZipWriter::bytes() const
{
    std::string out;
    std::string central;
    for (const Entry &entry : m_entries) {
        const uint32_t offset = uint32_t(out.size());
        const uint32_t crc = crc32(entry.content);
        const uint32_t size = uint32_t(entry.content.size());
        // Local header: version 1.0, no flags, stored, fixed DOS time.
        put32(out, 0x04034b50);
        put16(out, 10);
        put16(out, 0);
        put16(out, 0);
        put16(out, 0);
        put16(out, 0x21);
        put32(out, crc);
        put32(out, size);
        put32(out, size);
        put16(out, uint32_t(entry.name.size()));
        put16(out, 0);
        out += entry.name;
        out += entry.content;

        // Central header, made on Unix (3) so the mode bits are honoured.
        put32(central, 0x02014b50);
        put16(central, (3 << 8) | 30);
        put16(central, 10);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0x21);
        put32(central, crc);
        put32(central, size);
        put32(central, size);
        put16(central, uint32_t(entry.name.size()));
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put32(central, uint32_t(entry.mode) << 16);
        put32(central, offset);
        central += entry.name;
    }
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
    return bool(file);
}

} // namespace vantor::test
