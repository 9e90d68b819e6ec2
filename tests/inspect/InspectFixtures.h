#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vantor::test {

// Builds a property list dictionary and writes it as XML or binary bytes.
class PlistBuilder {
public:
    PlistBuilder();
    ~PlistBuilder();
    PlistBuilder(const PlistBuilder &) = delete;
    PlistBuilder &operator=(const PlistBuilder &) = delete;

    PlistBuilder &string(const std::string &key, const std::string &value);
    PlistBuilder &integer(const std::string &key, int64_t value);
    PlistBuilder &emptyDictionary(const std::string &key);

    std::string xml() const;
    std::string binary() const;
    std::string encoded(bool binary) const { return binary ? this->binary() : xml(); }

private:
    void *m_dict;
};

// A property list whose top level is an array.
std::string arrayPlist(bool binary);

// A binary property list written by hand: a dictionary with a
// CFBundleIdentifier and a "Chain" of `levels` arrays, each holding the next
// one twice, so that `levels` objects stand for 2^levels once expanded.
// With `cycle` the innermost array holds the outermost instead.
std::string sharedChainPlist(int levels, bool cycle = false);

// Runs the real /usr/bin/zip in folder; true when it exited with status 0.
bool runZip(const std::filesystem::path &folder, const QStringList &arguments);

void writeFile(const std::filesystem::path &path, const std::string &content);
std::string readFile(const std::filesystem::path &path);

// Every item below root as a relative path (links are listed, not followed).
std::set<std::string> treeOf(const std::filesystem::path &root);

} // namespace vantor::test
