#include "FileWriter.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <cerrno>

namespace vantor {

namespace {

bool isFull(int code)
{
#ifdef EDQUOT
    if (code == EDQUOT) return true;
#endif
    return code == ENOSPC;
}

} // namespace

bool FileWriter::write(std::string_view bytes)
{
    while (!failed() && !bytes.empty()) {
        errno = 0;
        const qint64 written = m_file.write(bytes.data(), qint64(bytes.size()));
        if (written <= 0) noteFailure(errno);
        else bytes.remove_prefix(size_t(written));
    }
    return !failed();
}

bool FileWriter::finish()
{
    if (failed()) return false;
    auto *replacement = qobject_cast<QSaveFile *>(&m_file);
    if (!(replacement ? replacement->commit() : m_file.flush())) noteFailure(0);
    return !failed();
}

// `code` is errno right after the call that failed, or 0 when it says
// nothing (a commit tidies up after itself and leaves others); the file's
// own reason is then the one to go by. Qt words system errors as
// qt_error_string does, which tells a full disk either way.
void FileWriter::noteFailure(int code)
{
    const QString reason = m_file.errorString();
    bool full = isFull(code) || reason == qt_error_string(ENOSPC);
#ifdef EDQUOT
    full = full || reason == qt_error_string(EDQUOT);
#endif
    if (full) m_error = QCoreApplication::translate("FileWriter", "There is not enough space on the disk.");
    else m_error = code ? qt_error_string(code) : reason;
}

} // namespace vantor
