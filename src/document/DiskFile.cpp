/*
 * Fills a FileStamp from a single stat call, which follows symbolic links.
 */
#include "DiskFile.h"

#include <QFile>

#include <sys/stat.h>

namespace vantor {

FileStamp FileStamp::of(const QString &path)
{
    FileStamp stamp;
    struct stat info {};
    // Any failure, not only a missing file, returns the default stamp, so two failures compare
    // equal.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = uint64_t(info.st_dev);
    stamp.inode = uint64_t(info.st_ino);
    stamp.size = int64_t(info.st_size);
    // For example, 2 s and 5 ns give 2000000005.
    stamp.modifiedNs = int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.changedNs = int64_t(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    return stamp;
}

} // namespace vantor
