/*
 * Builds a small zip and hands it back as bytes. build() lays out a manifest and one filler file
 * in a temporary folder, runs the system's zip program there, and reads the finished archive into
 * memory before the folder is deleted on return. A step that fails ends the build with a
 * BuildError carrying text to show. Nothing is kept between calls, so each call packs again.
 */
#include "StandInArchive.h"

#include "SyntheticPayload.h"
#include "JsonValue.h"
#include "OrderedJsonWriter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace vantor {

namespace {

// Used for both the manifest and the payload, so the size the manifest declares, 65536, equals the
// bytes written.
constexpr qint64 variantBytes = 64 * 1024;

// Flushing is part of the result because QFile buffers writes: a full disk may show up only here,
// and the destructor would close the file without reporting it.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

// Both sizes get the same figure, since the variant is filler rather than something packed. The
// "file" entry has to match the path build() writes the variant to.
QByteArray StandInArchive::manifest(qint64 variantSize)
{
    JsonObject details{{"compressedSize", JsonValue(int64_t(variantSize))},
                       {"uncompressedSize", JsonValue(int64_t(variantSize))}};
    JsonObject variant{{"variantDetails", JsonValue(std::move(details))},
                       {"file", JsonValue("Variants/app.variant")}};
    JsonObject root{{"bundleID", JsonValue("org.example.standin")},
                    {"shortVersionString", JsonValue("1.2.0")},
                    {"bundleVersion", JsonValue("42")},
                    {"minimumSystemVersions", JsonValue(JsonObject{{"ios", JsonValue("17.0")}})},
                    {"variants", JsonValue(JsonArray{JsonValue(std::move(variant))})}};
    std::string text;
    OrderedJsonWriter::writeTo(JsonValue(std::move(root)), text);
    text += '\n';
    return QByteArray::fromStdString(text);
}

Result<QByteArray, StandInArchive::BuildError> StandInArchive::build()
{
    QTemporaryDir scratch;
    if (!scratch.isValid()) return BuildError{"cannot create a scratch folder: " + scratch.errorString().toStdString()};
    const QDir dir(scratch.path());
    if (!dir.mkpath(QStringLiteral("Variants")) ||
        !writeFile(dir.filePath(QStringLiteral("manifest.json")), manifest(variantBytes)) ||
        !writeFile(dir.filePath(QStringLiteral("Variants/app.variant")), SyntheticPayload::piece(0, variantBytes)))
        return BuildError{"cannot write the package files"};

    QProcess zip;
    // Running inside the folder lets the names be given relative to it, so manifest.json lands at
    // the root of the zip instead of under a temporary path.
    zip.setWorkingDirectory(scratch.path());
    zip.setStandardOutputFile(QProcess::nullDevice());
    zip.start(QStringLiteral("/usr/bin/zip"),
              {QStringLiteral("-q"), QStringLiteral("-X"), QStringLiteral("-r"), QStringLiteral("package.zip"),
               QStringLiteral("manifest.json"), QStringLiteral("Variants")});
    if (!zip.waitForStarted()) return BuildError{"cannot run /usr/bin/zip: " + zip.errorString().toStdString()};
    zip.waitForFinished();
    // The exit code means something only after a normal exit, hence the order. Standard error was
    // left unredirected so that its text can go into the message.
    if (zip.exitStatus() != QProcess::NormalExit || zip.exitCode() != 0)
        return BuildError{"/usr/bin/zip failed: " + zip.readAllStandardError().trimmed().toStdString()};

    QFile archive(dir.filePath(QStringLiteral("package.zip")));
    if (!archive.open(QIODevice::ReadOnly)) return BuildError{"cannot read the zip: " + archive.errorString().toStdString()};
    return archive.readAll();
}

} // namespace vantor
