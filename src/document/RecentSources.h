#pragma once

#include <QList>
#include <QString>
#include <QUrl>

namespace vantor {

// The source files used most recently. The stored array of absolute paths
// is the only state; it is read afresh on every call.
class RecentSources {
public:
    static constexpr qsizetype maximumCount = 10;

    // Puts the file first, without duplicates, keeping at most ten entries.
    static void add(const QUrl &fileURL);
    // The recorded files that still exist, most recent first. Entries for
    // missing files stay stored.
    static QList<QUrl> list();

    // Absolute, with symbolic links resolved and "." and ".." removed; also
    // for a path that does not exist (yet).
    static QString normalizedPath(const QString &path);
};

} // namespace vantor
