/*
 * Gets an app's identity, versions and usage texts out of an .ipa by running unzip twice and
 * parsing the result in memory. inspect() lists the archive, findInfoPlist() picks the entry, a
 * second run prints that entry, and parseInfoPlist() turns the bytes into the record. A failed
 * step ends the call with its own error. Binary plists are measured before libplist sees them,
 * because it builds the whole tree at once.
 */
#include "IPAInspector.h"

#include "BinaryPlistSize.h"
#include "UnzipTool.h"

#include <QString>

#include <plist/plist.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <system_error>

namespace vantor {

namespace {

struct PlistDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<std::remove_pointer_t<plist_t>, PlistDeleter>;

// Gives nothing both for a missing key and for a value of another type, so a number under a text
// key counts as absent.
std::optional<std::string> stringValue(plist_t dict, const char *key)
{
    plist_t node = plist_dict_get_item(dict, key);
    if (!node || plist_get_node_type(node) != PLIST_STRING) return std::nullopt;
    uint64_t length = 0;
    const char *text = plist_get_string_ptr(node, &length);
    return text ? std::string(text, size_t(length)) : std::string();
}

bool endsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// A size that cannot be read becomes 0 and does not stop the inspection.
int64_t fileSize(const std::filesystem::path &path)
{
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    if (error || size > uintmax_t(std::numeric_limits<int64_t>::max())) return 0;
    return int64_t(size);
}

} // namespace

Result<std::string, IPAInspectorError> IPAInspector::findInfoPlist(const std::vector<std::string> &listing)
{
    for (const std::string &line : listing) {
        auto pieces = UnzipTool::pathPieces(line);
        if (pieces.size() == 3 && pieces[0] == "Payload" && endsWith(pieces[1], ".app") && pieces[2] == "Info.plist")
            return line;
    }
    // This pass only chooses the error: anything under Payload/ means the plist is what is
    // lacking, otherwise there is no app at all.
    for (const std::string &line : listing)
        if (line.starts_with("Payload/")) return IPAInspectorError(IPAInspectorError::Kind::NoInfoPlist);
    return IPAInspectorError(IPAInspectorError::Kind::NoAppBundle);
}

Result<IPAMetadata, IPAInspectorError> IPAInspector::parseInfoPlist(std::string_view bytes)
{
    // libplist takes a 32-bit length, so the cast below would cut a larger size short.
    if (bytes.size() > std::numeric_limits<uint32_t>::max())
        return IPAInspectorError(IPAInspectorError::Kind::PropertyListUnreadable);
    // The reader copies a shared object at every reference; a binary plist
    // that would grow past any real Info.plist is not handed to it.
    if (BinaryPlistSize::isBinaryPlist(bytes) && !BinaryPlistSize::measure(bytes))
        return IPAInspectorError(IPAInspectorError::Kind::PropertyListUnreadable);
    plist_t raw = nullptr;
    // This libplist reports failure only by leaving the node null.
    plist_from_memory(bytes.data(), uint32_t(bytes.size()), &raw);
    // Owned from here on, so the early returns below free the tree too.
    PlistPtr root(raw);
    if (!root) return IPAInspectorError(IPAInspectorError::Kind::PropertyListUnreadable);
    if (plist_get_node_type(root.get()) != PLIST_DICT)
        return IPAInspectorError(IPAInspectorError::Kind::MalformedInfoPlist);

    plist_t dict = root.get();
    IPAMetadata metadata;
    metadata.bundleIdentifier = stringValue(dict, "CFBundleIdentifier").value_or("");
    auto displayName = stringValue(dict, "CFBundleDisplayName");
    // A display name that is present but empty still wins over CFBundleName.
    metadata.name = displayName ? *displayName : stringValue(dict, "CFBundleName").value_or("");
    metadata.version = stringValue(dict, "CFBundleShortVersionString").value_or("");
    metadata.buildVersion = stringValue(dict, "CFBundleVersion").value_or("");
    metadata.minOSVersion = stringValue(dict, "MinimumOSVersion");

    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(dict, &iter);
    for (;;) {
        char *key = nullptr;
        plist_t value = nullptr;
        // The key comes back as a copy that has to be freed here, while the value stays part of
        // the dictionary. A null key marks the end.
        plist_dict_next_item(dict, iter, &key, &value);
        if (!key) break;
        std::string name(key);
        std::free(key);
        if (!endsWith(name, "UsageDescription")) continue;
        std::string text;
        if (value && plist_get_node_type(value) == PLIST_STRING) {
            uint64_t length = 0;
            const char *ptr = plist_get_string_ptr(value, &length);
            if (ptr) text.assign(ptr, size_t(length));
        }
        // A usage key whose value is not text is kept with an empty text rather than dropped.
        metadata.privacy[name] = std::move(text);
    }
    std::free(iter);
    return metadata;
}

Result<IPAMetadata, IPAInspectorError> IPAInspector::inspect(const std::filesystem::path &ipa)
{
    const int64_t size = fileSize(ipa);
    const QString archive = UnzipTool::literalArchivePath(ipa);
    // unzip would try "<name>.zip" in place of a missing file.
    std::error_code existsError;
    if (!std::filesystem::exists(ipa, existsError)) return IPAInspectorError(IPAInspectorError::Kind::NotReadable);

    auto listing = UnzipTool::run({QStringLiteral("-Z1"), archive});
    if (!listing) return IPAInspectorError(IPAInspectorError::Kind::NotReadable);
    auto entry = findInfoPlist(UnzipTool::listingLines(*listing));
    if (!entry) return entry.error();

    // The entry's size is the archive author's choice; a real Info.plist is
    // a few kilobytes, so a huge one is not read into memory.
    constexpr size_t infoPlistLimit = 8 * 1024 * 1024;
    // unzip matches member names as patterns, so the name is escaped to print this entry alone.
    // Past 8 MiB the run is killed and the package counts as not readable.
    auto bytes = UnzipTool::run({QStringLiteral("-p"), archive, UnzipTool::literalMemberPattern(*entry)}, infoPlistLimit);
    if (!bytes) return IPAInspectorError(IPAInspectorError::Kind::NotReadable);
    auto metadata = parseInfoPlist(*bytes);
    if (!metadata) return metadata.error();
    // The parser sees only the plist, so the archive's size is added here.
    metadata->sizeBytes = size;
    return metadata;
}

} // namespace vantor
