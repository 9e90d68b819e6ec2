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

bool runZip(const std::filesystem::path &folder, const QStringList &arguments)
{
    QProcess zip;
    zip.setWorkingDirectory(QString::fromStdString(folder.string()));
    zip.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    zip.setStandardOutputFile(QProcess::nullDevice());
    zip.start("/usr/bin/zip", arguments);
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
    text << file.rdbuf();
    return text.str();
}

std::set<std::string> treeOf(const std::filesystem::path &root)
{
    std::set<std::string> items;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (error) break;
        items.insert(it->path().lexically_relative(root).string());
    }
    return items;
}

} // namespace vantor::test
