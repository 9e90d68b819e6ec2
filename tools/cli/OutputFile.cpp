/*
 * Opens, fills and finishes the file that output goes to. open looks at what the path names and
 * puts one FileWriter over either a QSaveFile or a plain QFile, so write need not know which it
 * is. Go on to write and commit only after open has returned true, because both use m_writer,
 * which is empty until then.
 */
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
        m_writer.emplace(*m_replacement);
        return true;
    case fs::file_type::character:
    case fs::file_type::fifo:
        m_stream.emplace(name);
        // Unbuffered, so bytes go to the device within the write call and a failure shows there,
        // not at a later flush.
        if (!m_stream->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            error = m_stream->errorString().toStdString();
            return false;
        }
        m_writer.emplace(*m_stream);
        return true;
    case fs::file_type::directory:
        error = cliText(QT_TRANSLATE_NOOP("vantor-cli", "is a folder; give the name of a file to write"));
        return false;
    default:
        // A failed status call other than "not found" also lands here, and then the system's own
        // message says more than the text below.
        if (statusError) {
            error = statusError.message();
            return false;
        }
        error = cliText(QT_TRANSLATE_NOOP("vantor-cli",
                                          "is neither a regular file, a character device nor a pipe; nothing was written"));
        return false;
    }
}

bool OutputFile::write(std::string_view bytes) { return m_writer->write(bytes); }

bool OutputFile::commit(std::string &error)
{
    const bool done = m_writer->finish();
    if (!done) error = m_writer->errorString().toStdString();
    if (m_stream) m_stream->close();
    return done;
}

} // namespace vantor::cli
