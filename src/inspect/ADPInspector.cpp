#include "ADPInspector.h"

#include "ScratchFolder.h"
#include "TranslatedText.h"
#include "UnzipTool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>
#include <QString>

#include <simdjson.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <system_error>

namespace vantor {

namespace fs = std::filesystem;

namespace {

using Error = ADPInspectorError;

// Paths go in byte for byte: they need not be UTF-8.
std::string text(const char *message, std::initializer_list<std::string_view> values = {})
{
    return translatedText("ADPInspector", message, values);
}

bool isManifestEntry(std::string_view line)
{
    constexpr std::string_view name = "manifest.json";
    constexpr std::string_view nested = "/manifest.json";
    return line == name || (line.size() > nested.size() && line.substr(line.size() - nested.size()) == nested);
}

// A lexically clean path without a trailing separator.
fs::path normalized(const fs::path &path)
{
    fs::path clean = path.lexically_normal();
    if (!clean.has_filename() && clean != clean.root_path()) clean = clean.parent_path();
    return clean;
}

bool isWithin(const fs::path &path, const fs::path &root)
{
    fs::path relative = path.lexically_relative(root);
    return !relative.empty() && *relative.begin() != "..";
}

// Entries that unzip would have to rewrite to keep inside the target: an
// absolute name or a ".." step (unzip on some systems also splits at "\").
bool hasEscapingEntry(const std::vector<std::string> &listing)
{
    for (const std::string &line : listing) {
        if (line.starts_with('/') || line.starts_with('\\')) return true;
        size_t start = 0;
        while (start <= line.size()) {
            size_t end = line.find_first_of("/\\", start);
            if (end == std::string::npos) end = line.size();
            if (std::string_view(line).substr(start, end - start) == "..") return true;
            start = end + 1;
        }
    }
    return false;
}

// No symbolic link below root leads out of it, neither by its text (which
// is what counts once root has moved) nor where it really leads now.
bool linksStayInside(const fs::path &root)
{
    std::error_code error;
    const fs::path rootReal = fs::canonical(root, error);
    if (error) return false;
    fs::recursive_directory_iterator it(rootReal, error), end;
    if (error) return false;
    for (; it != end; it.increment(error)) {
        if (error) return false;
        if (!it->is_symlink(error)) continue;
        const fs::path text = fs::read_symlink(it->path(), error);
        if (error || text.is_absolute()) return false;
        const fs::path fromRoot = (it->path().lexically_relative(rootReal).parent_path() / text).lexically_normal();
        if (!fromRoot.empty() && *fromRoot.begin() == "..") return false;
        // Resolved from the text, so that a dangling link is followed too.
        const fs::path target = fs::weakly_canonical(it->path().parent_path() / text, error);
        if (error || !isWithin(target, rootReal)) return false;
    }
    return !error;
}

// After extraction: the content root is a real folder at its expected place
// inside the scratch folder (no link on the way), and its links stay inside
// it, since it is about to become a folder of its own beside the user's files.
bool contentStaysInside(const fs::path &scratch, const fs::path &contentRoot)
{
    std::error_code error;
    const fs::path scratchReal = fs::canonical(scratch, error);
    if (error) return false;
    const fs::path expected = normalized(scratchReal / contentRoot.lexically_relative(scratch));
    const fs::path rootReal = fs::canonical(contentRoot, error);
    if (error || rootReal != expected || !fs::is_directory(fs::symlink_status(contentRoot, error))) return false;
    return linksStayInside(rootReal);
}

// The bytes of the files below root, links not followed.
uint64_t treeBytes(const fs::path &root)
{
    uint64_t total = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        std::error_code sizeError;
        if (it->is_regular_file(sizeError) && !it->is_symlink(sizeError)) {
            const uintmax_t size = it->file_size(sizeError);
            if (!sizeError) total += size;
        }
    }
    return total;
}

std::string sizeText(uint64_t bytes)
{
    const qint64 clamped = qint64(std::min<uint64_t>(bytes, uint64_t(std::numeric_limits<qint64>::max())));
    return QLocale::c().formattedDataSize(clamped, 1, QLocale::DataSizeIecFormat).toStdString();
}

bool existsAsAnything(const fs::path &path)
{
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

// Makes sure the user's trash folder and its two parts exist (private to the
// user). Qt 6.4 does not fail when it cannot set the trash up: it files the
// item under "files/" relative to the working directory instead.
bool ensureUserTrash()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty()) return false;
    std::error_code error;
    const fs::path trash = fs::path(data.toStdString()) / "Trash";
    fs::create_directories(fs::path(data.toStdString()), error);
    for (const fs::path &folder : {trash, trash / "files", trash / "info"}) {
        if (fs::is_directory(fs::symlink_status(folder, error))) continue;
        if (!fs::create_directory(folder, error)) return false;
        fs::permissions(folder, fs::perms::owner_all, error);
    }
    return true;
}

// Moves whatever stands at path to the user's trash.
bool moveToTrash(const fs::path &path)
{
    if (!ensureUserTrash()) return false;
    QString pathInTrash;
    if (!QFile::moveToTrash(QString::fromStdString(path.string()), &pathInTrash)) return false;
    if (QDir::isRelativePath(pathInTrash)) {
        // Filed beside the working directory after all: put it back and
        // take away the stray trash folders.
        std::error_code ignored;
        const fs::path misplaced = fs::current_path(ignored) / pathInTrash.toStdString();
        fs::rename(misplaced, path, ignored);
        const fs::path strayTrash = misplaced.parent_path().parent_path();
        fs::remove(strayTrash / "info" / (misplaced.filename().string() + ".trashinfo"), ignored);
        fs::remove(strayTrash / "info", ignored);
        fs::remove(strayTrash / "files", ignored);
        return false;
    }
    return !existsAsAnything(path);
}

} // namespace

fs::path ADPInspector::finalFolder(const fs::path &zip)
{
    return zip.parent_path() / zip.stem();
}

std::optional<std::string> ADPInspector::chooseManifest(const std::vector<std::string> &listing)
{
    std::optional<std::string> best;
    size_t bestDepth = 0;
    for (const std::string &line : listing) {
        if (!isManifestEntry(line)) continue;
        size_t depth = UnzipTool::pathPieces(line).size();
        if (!best || depth < bestDepth) {
            best = line;
            bestDepth = depth;
        }
    }
    return best;
}

Result<ADPMetadata, ADPInspectorError> ADPInspector::inspect(const fs::path &zipPath, const ADPLimits &limits)
{
    std::error_code pathError;
    const fs::path zip = normalized(fs::absolute(zipPath, pathError));
    const QString archive = UnzipTool::literalArchivePath(zip);
    const fs::path destination = finalFolder(zip);

    // unzip would try "<name>.zip" in place of a missing file.
    if (!fs::exists(zip, pathError)) return Error(Error::Kind::UnzipFailed);
    auto listingText = UnzipTool::run({QStringLiteral("-Z1"), archive});
    if (!listingText) return Error(Error::Kind::UnzipFailed);
    const std::vector<std::string> listing = UnzipTool::listingLines(*listingText);
    const std::optional<std::string> manifestEntry = chooseManifest(listing);
    if (!manifestEntry) return Error(Error::Kind::NoManifest);
    // A zip without an extension would be unpacked over itself.
    if (destination == zip) return Error(Error::Kind::UnzipFailed);
    // Refused outright rather than left to unzip's own rewriting, which
    // differs between builds and would also misplace the content root.
    if (hasEscapingEntry(listing)) return Error(Error::Kind::UnzipFailed);

    const std::optional<uint64_t> declared = UnzipTool::declaredSize(archive);
    if (!declared) return Error(Error::Kind::UnzipFailed);
    if (*declared > limits.unpackedBytes)
        return Error(Error::Kind::TooLarge,
                     text(QT_TRANSLATE_NOOP("ADPInspector",
                                            "The ADP package would unpack to %1, more than the %2 a package may have."),
                          {sizeText(*declared), sizeText(limits.unpackedBytes)}));
    const fs::space_info space = fs::space(zip.parent_path(), pathError);
    if (!pathError && space.available < *declared)
        return Error(Error::Kind::NotEnoughSpace,
                     text(QT_TRANSLATE_NOOP("ADPInspector",
                                            "The ADP package needs %1 to unpack, but only %2 are free in \"%3\"."),
                          {sizeText(*declared), sizeText(space.available), zip.parent_path().string()}));

    const ScratchFolder scratch(zip);
    if (!scratch.isValid())
        return Error(Error::Kind::UnzipFailed,
                     text(QT_TRANSLATE_NOOP("ADPInspector", "no folder could be made beside the zip (%1)"),
                          {scratch.error()}));
    // The listing's sizes are the archive author's word: what unzip really
    // writes is watched, and a package that writes more is stopped.
    const uint64_t allowance = std::min(limits.unpackedBytes, *declared + *declared / 64 + (uint64_t(1) << 20));
    const uint64_t availableBefore = space.available;
    bool overran = false;
    const auto extraction = UnzipTool::extract(archive, scratch.path(), [&] {
        std::error_code spaceError;
        const uint64_t available = fs::space(scratch.path(), spaceError).available;
        if (spaceError || availableBefore <= available || availableBefore - available <= allowance) return true;
        // Other programs write to the disk too; only the folder itself counts.
        overran = treeBytes(scratch.path()) > allowance;
        return !overran;
    });
    if (overran || (extraction.succeeded() && treeBytes(scratch.path()) > allowance))
        return Error(Error::Kind::UnzipFailed,
                     text(QT_TRANSLATE_NOOP("ADPInspector", "it unpacks to more than its listing declares")));
    if (!extraction.succeeded()) return Error(Error::Kind::UnzipFailed, extraction.problem());

    const fs::path contentRoot = normalized((scratch.path() / *manifestEntry).parent_path());
    if (!contentStaysInside(scratch.path(), contentRoot)) return Error(Error::Kind::UnzipFailed);

    // The name came from a save panel and may be an unrelated folder of the
    // user's: never delete it, only trash it where it can be restored.
    if (existsAsAnything(destination) && !moveToTrash(destination))
        return Error(Error::Kind::FolderNotTrashed, destination.string());
    std::error_code moveError;
    fs::rename(contentRoot, destination, moveError);
    if (moveError)
        return Error(Error::Kind::MoveFailed,
                     text(QT_TRANSLATE_NOOP("ADPInspector", "Could not move the unpacked package to \"%1\": %2."),
                          {destination.string(), moveError.message()}));

    // A link can climb out through another link that only pointed inside
    // while the folder had its scratch name; what was moved is ours alone.
    if (!linksStayInside(destination)) {
        ScratchFolder::removeTree(destination);
        return Error(Error::Kind::UnzipFailed);
    }

    return readManifest(destination / "manifest.json", limits);
}

Result<ADPMetadata, ADPInspectorError> ADPInspector::readManifest(const fs::path &manifest, const ADPLimits &limits)
{
    std::error_code pathError;
    const fs::path absolute = normalized(fs::absolute(manifest, pathError));
    QFile file(QString::fromStdString(absolute.string()));
    if (!file.open(QIODevice::ReadOnly)) return Error(Error::Kind::MalformedManifest);
    // Read a byte past the limit (never all of an endless device) to tell a
    // manifest at the limit from a larger one.
    const qint64 limit = qint64(std::min<uint64_t>(limits.manifestBytes, uint64_t(INT32_MAX)));
    const QByteArray bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError) return Error(Error::Kind::MalformedManifest);
    if (bytes.size() > limit)
        return Error(Error::Kind::ManifestTooLarge,
                     text(QT_TRANSLATE_NOOP("ADPInspector",
                                            "The ADP's manifest.json is larger than %1; a manifest is only a few kilobytes."),
                          {sizeText(uint64_t(limit))}));
    auto metadata = parseManifest(std::string_view(bytes.constData(), size_t(bytes.size())));
    if (metadata) metadata->unzippedDirectory = absolute.parent_path();
    return metadata;
}

Result<ADPMetadata, ADPInspectorError> ADPInspector::parseManifest(std::string_view json)
{
    simdjson::dom::parser parser;
    simdjson::dom::object root;
    if (parser.parse(simdjson::padded_string(json)).get_object().get(root))
        return Error(Error::Kind::MalformedManifest);

    ADPMetadata metadata;
    std::string_view text;
    if (!root["shortVersionString"].get_string().get(text)) metadata.shortVersionString = text;
    if (!root["bundleVersion"].get_string().get(text)) metadata.bundleVersion = text;

    simdjson::dom::object systems;
    if (!root["minimumSystemVersions"].get_object().get(systems)) {
        if (!systems["ios"].get_string().get(text)) {
            metadata.minOSVersion = std::string(text);
        } else {
            for (auto field : systems) {
                if (!field.value.get_string().get(text)) {
                    metadata.minOSVersion = std::string(text);
                    break;
                }
            }
        }
    }

    simdjson::dom::array variants;
    simdjson::dom::object first;
    int64_t size = 0;
    if (!root["variants"].get_array().get(variants) && !variants.at(0).get_object().get(first)
        && !first["variantDetails"]["compressedSize"].get_int64().get(size))
        metadata.sizeBytes = size;
    return metadata;
}

} // namespace vantor
