#include "OutputFile.h"

#include "CliSupport.h"

#include <QString>

#include <filesystem>
#include <system_error>

namespace vantor::cli {

namespace fs = std::filesystem;

bool OutputFile::open(const std::string &path, std::string &error)
{
    const QString name = QString::fromStdString(path);
    std::error_code statusError;
    const fs::file_type type = fs::status(path, statusError).type(); // follows links
    switch (type) {
    case fs::file_type::regular:
    case fs::file_type::not_found:
        m_replacement.emplace(name);
        if (!m_replacement->open(QIODevice::WriteOnly)) {
            error = m_replacement->errorString().toStdString();
            return false;
        }
        return true;
    case fs::file_type::character:
    case fs::file_type::fifo:
        m_stream.emplace(name);
        if (!m_stream->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            error = m_stream->errorString().toStdString();
            return false;
        }
        return true;
    case fs::file_type::directory:
        error = cliText(QT_TRANSLATE_NOOP("vantor-cli", "is a folder; give the name of a file to write"));
        return false;
    default:
        if (statusError) {
            error = statusError.message();
            return false;
        }
        error = cliText(QT_TRANSLATE_NOOP("vantor-cli",
                                          "is neither a regular file, a character device nor a pipe; nothing was written"));
        return false;
    }
}

bool OutputFile::write(std::string_view bytes)
{
    if (m_failed || bytes.empty()) return !m_failed;
    QIODevice *device = m_replacement ? static_cast<QIODevice *>(&*m_replacement) : &*m_stream;
    m_failed = device->write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size());
    return !m_failed;
}

bool OutputFile::commit(std::string &error)
{
    if (m_replacement) {
        if (!m_failed && m_replacement->commit()) return true;
        error = m_replacement->errorString().toStdString();
        return false;
    }
    const bool flushed = !m_failed && m_stream->flush();
    if (!flushed) error = m_stream->errorString().toStdString();
    m_stream->close();
    return flushed;
}

} // namespace vantor::cli
