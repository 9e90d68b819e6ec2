#pragma once

#include <QString>

#include <string_view>

class QFileDevice;

namespace vantor {

// Writes a text to a file piece by piece and keeps why it failed, so that a
// full disk is named as such. A write to a disk that has just filled up may
// take only part of the bytes and give no reason, and a write that fails
// may leave "Unknown error" on the file while the system's reason is known:
// the reason is taken as each call fails.
class FileWriter {
public:
    explicit FileWriter(QFileDevice &file) : m_file(file) {}

    // Writes all of bytes, until all is written or a write fails; nothing
    // more is written after a failure.
    bool write(std::string_view bytes);
    // Ends the writing: commits a QSaveFile, flushes any other file. Fails
    // when any write failed.
    bool finish();

    bool failed() const { return !m_error.isNull(); }
    // Why writing failed, in the user's language: "There is not enough space
    // on the disk." for a full disk or a used-up quota, else as the system
    // words it.
    QString errorString() const { return m_error; }

private:
    void noteFailure(int code);

    QFileDevice &m_file;
    QString m_error;
};

} // namespace vantor
