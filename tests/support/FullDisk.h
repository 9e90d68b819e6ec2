#pragma once

#include <QString>
#include <QTemporaryDir>

// A folder on a small file system of its own (a tmpfs mounted over a
// temporary folder) that fill() leaves with only a few bytes free.
// The mount is made in a mount namespace that the calling thread first takes
// for itself, so no other process sees it and it goes with the test process
// even when the test dies; programs that the thread starts see it too.
// Needs root; isValid() says whether it could be made (tests skip if not).
class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool isValid() const { return m_mounted; }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    // Fills the file system with a file named "filler" up to spareBytes
    // (rounded down to whole pages) of free space.
    bool fill(qint64 spareBytes);

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};
