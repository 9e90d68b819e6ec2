#include "RecentSources.h"

#include "AppIdentity.h"
#include "Preferences.h"

#include <QFile>
#include <QSet>
#include <QStringList>
#include <QVariant>

#include <filesystem>
#include <system_error>

namespace vantor {

namespace {

// The stored paths; absent, not an array, or holding anything but text
// reads as empty.
QStringList storedPaths()
{
    QVariant value = Preferences::open()->value(identityKey("recentSources"));
    if (value.typeId() == QMetaType::QStringList) return value.toStringList();
    if (value.typeId() != QMetaType::QVariantList) return {};
    QStringList paths;
    for (const QVariant &element : value.toList()) {
        if (element.typeId() != QMetaType::QString) return {};
        paths.append(element.toString());
    }
    return paths;
}

} // namespace

QString RecentSources::normalizedPath(const QString &path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path native(QFile::encodeName(path).toStdString());
    fs::path absolute = fs::absolute(native, error);
    if (error) absolute = native;
    // Symbolic links are resolved along the part that exists; the rest is
    // standardised as text.
    fs::path resolved = fs::weakly_canonical(absolute, error);
    if (error) resolved = absolute.lexically_normal();
    std::string text = resolved.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return QFile::decodeName(QByteArray::fromStdString(text));
}

void RecentSources::add(const QUrl &fileURL)
{
    const QString path = normalizedPath(fileURL.toLocalFile());
    const QStringList before = storedPaths();
    QStringList paths{path};
    QSet<QString> seen{path};
    for (const QString &stored : before) {
        QString normalized = normalizedPath(stored);
        if (seen.contains(normalized)) continue;
        seen.insert(normalized);
        paths.append(normalized);
    }
    if (paths.size() > maximumCount) paths.resize(maximumCount);
    // Writing settings waits for the disk twice over; opening the file that
    // is already the most recent one changes nothing.
    if (paths == before) return;
    Preferences::open()->setValue(identityKey("recentSources"), paths);
}

QList<QUrl> RecentSources::list()
{
    QList<QUrl> urls;
    QSet<QString> produced;
    for (const QString &stored : storedPaths()) {
        QString normalized = normalizedPath(stored);
        std::error_code error;
        if (!std::filesystem::exists(QFile::encodeName(normalized).toStdString(), error)) continue;
        if (produced.contains(normalized)) continue;
        produced.insert(normalized);
        urls.append(QUrl::fromLocalFile(normalized));
    }
    return urls;
}

} // namespace vantor
