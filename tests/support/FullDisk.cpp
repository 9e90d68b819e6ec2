#include "FullDisk.h"

#include <QFile>

#ifdef __linux__
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>
#endif

#include <vector>

FullDisk::FullDisk()
{
#ifdef __linux__
    if (!m_dir.isValid() || ::geteuid() != 0) return;
    // Once per process, on the thread that runs the tests; the copied
    // mounts are made private so that nothing mounted here reaches the host.
    static const bool ownNamespace = ::unshare(CLONE_NEWNS) == 0
                                  && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    const QByteArray path = QFile::encodeName(m_dir.path());
    if (!ownNamespace || ::mount("vantor-test", path.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k") != 0)
        return;
    m_mounted = true;
#endif
}

bool FullDisk::fill(qint64 spareBytes)
{
#ifdef __linux__
    if (!m_mounted) return false;
    // Fill it up, then give back what is to stay free.
    const QByteArray filler = QFile::encodeName(filePath("filler"));
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const std::vector<char> zeros(4096, 0);
    off_t filled = 0;
    ssize_t n;
    while ((n = ::write(fd, zeros.data(), zeros.size())) > 0) filled += n;
    const bool done = ::ftruncate(fd, filled > spareBytes ? filled - off_t(spareBytes) : 0) == 0;
    ::close(fd);
    return done;
#else
    (void)spareBytes;
    return false;
#endif
}

FullDisk::~FullDisk()
{
#ifdef __linux__
    if (m_mounted) ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
#endif
}
