/*
 * Supplies the property lists, archives and folder contents that inspection tests work on.
 * Property lists come about in two ways: the builder and arrayPlist make a libplist tree and pass
 * it through the shared serialize step, while sharedChainPlist lays out the binary format byte by
 * byte, which gives it control over object numbers, so that arrays can share a child or form a
 * circle. The builder owns its tree from constructor to destructor, so it can be written out
 * repeatedly and between additions.
 */
#include "InspectFixtures.h"

#include <QProcess>

#include <plist/plist.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vantor::test {

namespace {

std::string serialize(plist_t node, bool binary)
{
    char *data = nullptr;
    uint32_t length = 0;
    if (binary) {
        plist_to_bin(node, &data, &length);
    } else {
        plist_to_xml(node, &data, &length);
    }
    // The length is passed along because binary output holds zero bytes, at which a plain C string
    // would end. The copy has to be made before libplist's buffer is freed.
    std::string bytes(data ? data : "", length);
    if (binary) {
        plist_to_bin_free(data);
    } else {
        plist_to_xml_free(data);
    }
    return bytes;
}

} // namespace

PlistBuilder::PlistBuilder() : m_dict(plist_new_dict()) {}

PlistBuilder::~PlistBuilder() { plist_free(static_cast<plist_t>(m_dict)); }

PlistBuilder &PlistBuilder::string(const std::string &key, const std::string &value)
{
    // The dictionary takes over the new node, which is then freed along with m_dict. Setting a key
    // again replaces its earlier value.
    plist_dict_set_item(static_cast<plist_t>(m_dict), key.c_str(), plist_new_string(value.c_str()));
    return *this;
}

PlistBuilder &PlistBuilder::integer(const std::string &key, int64_t value)
{
    plist_dict_set_item(static_cast<plist_t>(m_dict), key.c_str(), plist_new_uint(uint64_t(value)));
    return *this;
}

PlistBuilder &PlistBuilder::emptyDictionary(const std::string &key)
{
    plist_dict_set_item(static_cast<plist_t>(m_dict), key.c_str(), plist_new_dict());
    return *this;
}

std::string PlistBuilder::xml() const { return serialize(static_cast<plist_t>(m_dict), false); }

std::string PlistBuilder::binary() const { return serialize(static_cast<plist_t>(m_dict), true); }

std::string arrayPlist(bool binary)
{
    plist_t array = plist_new_array();
    plist_array_append_item(array, plist_new_string("CFBundleIdentifier"));
    std::string bytes = serialize(array, binary);
    plist_free(array);
    return bytes;
}

std::string sharedChainPlist(int levels, bool cycle)
{
    // Objects: 0 the dictionary, 1 and 2 its keys, 3 the identifier, then
    // the arrays from 4 on, the last one empty (or pointing back at 4).
    std::string out = "bplist00";
    std::vector<uint64_t> offsets;
    const auto ref = [](std::string &to, unsigned index) {
        to.push_back(char(index >> 8));
        to.push_back(char(index & 0xFF));
    };
    // The offset is noted before the bytes, so a text's place in offsets is its object number.
    // 0x5F marks an ASCII string whose length follows as an integer, here 0x10 and one byte, which
    // limits a value to 255 bytes.
    const auto text = [&](const std::string &value) {
        offsets.push_back(out.size());
        out.push_back(char(0x50 | 0x0F));
        out.push_back(char(0x10));
        out.push_back(char(value.size()));
        out += value;
    };
    offsets.push_back(out.size());
    // 0xD2 is a dictionary of two pairs, with both key references before both values: key 1 goes
    // with 3, key 2 with 4. Object 4 has to exist, so levels must be at least 1.
    out.push_back(char(0xD2));
    for (unsigned index : {1u, 2u, 3u, 4u}) ref(out, index);
    text("CFBundleIdentifier");
    text("Chain");
    text("com.example.chain");
    for (int level = 0; level < levels; ++level) {
        offsets.push_back(out.size());
        const bool last = level + 1 == levels;
        if (last && !cycle) {
            out.push_back(char(0xA0));
            continue;
        }
        out.push_back(char(0xA2));
        // The array at level n is object 4 + n, so its child is 5 + n. With levels = 3, object 4
        // holds 5 twice, 5 holds 6 twice, and 6 is empty or, with cycle, holds 4 twice.
        const unsigned next = last ? 4u : unsigned(5 + level);
        ref(out, next);
        ref(out, next);
    }
    const uint64_t tableOffset = out.size();
    for (uint64_t offset : offsets)
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((offset >> shift) & 0xFF));
    // The trailer takes 32 bytes: six zeros, the two widths, then the object count, the number of
    // the top object and the start of the offset table, each in eight bytes with the high byte
    // first.
    std::string trailer(6, '\0');
    trailer.push_back(4); // offset width
    trailer.push_back(2); // reference width
    for (uint64_t value : {uint64_t(offsets.size()), uint64_t(0), tableOffset})
        for (int shift = 56; shift >= 0; shift -= 8) trailer.push_back(char((value >> shift) & 0xFF));
    return out + trailer;
}

bool runZip(const std::filesystem::path &folder, const QStringList &arguments)
{
    QProcess zip;
    zip.setWorkingDirectory(QString::fromStdString(folder.string()));
    zip.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    zip.setStandardOutputFile(QProcess::nullDevice());
    zip.start("/usr/bin/zip", arguments);
    // The wait has no time limit, and it returns false if zip can't be started. The exit code
    // means nothing after a crash, so the exit status is checked first.
    return zip.waitForFinished(-1) && zip.exitStatus() == QProcess::NormalExit && zip.exitCode() == 0;
}

void writeFile(const std::filesystem::path &path, const std::string &content)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

std::string readFile(const std::filesystem::path &path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    // A file that can't be opened gives an empty string, just as an empty file does.
    text << file.rdbuf();
    return text.str();
}

std::set<std::string> treeOf(const std::filesystem::path &root)
{
    std::set<std::string> items;
    std::error_code error;
    // With an error code passed in, a root that can't be opened gives an empty set instead of an
    // exception.
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (error) break;
        items.insert(it->path().lexically_relative(root).string());
    }
    return items;
}

} // namespace vantor::test
