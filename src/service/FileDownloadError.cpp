/*
 * Builds the reasons a download can fail with and turns them into translated sentences for the
 * user. Each factory sets the kind and only the detail that kind needs, leaving the other fields
 * at their defaults. message() later switches on the kind and reads that same detail back, so a
 * factory and its case have to change together.
 */
#include "FileDownloadError.h"

#include <QCoreApplication>
#include <QLocale>

namespace vantor {

FileDownloadError FileDownloadError::http(int statusCode)
{
    FileDownloadError e(Kind::Http);
    e.m_statusCode = statusCode;
    return e;
}

FileDownloadError FileDownloadError::transport(std::string description, QNetworkReply::NetworkError code)
{
    FileDownloadError e(Kind::Transport);
    e.m_description = std::move(description);
    // File errors arrive with the default UnknownNetworkError, which keeps them distinct from the
    // NoError that other kinds hold.
    e.m_networkError = code;
    return e;
}

FileDownloadError FileDownloadError::tooLarge(qint64 limitBytes)
{
    FileDownloadError e(Kind::TooLarge);
    e.m_limitBytes = limitBytes;
    return e;
}

FileDownloadError FileDownloadError::diskFull()
{
    return FileDownloadError(Kind::DiskFull);
}

FileDownloadError FileDownloadError::redirect(std::string target)
{
    FileDownloadError e(Kind::Redirect);
    // The target shares m_description with the transport reason, so its meaning depends on the
    // kind.
    e.m_description = std::move(target);
    return e;
}

FileDownloadError FileDownloadError::cancelled()
{
    return FileDownloadError(Kind::Cancelled);
}

std::string FileDownloadError::message() const
{
    switch (m_kind) {
    case Kind::Http:
        return QCoreApplication::translate("FileDownloadError", "Download failed: HTTP %1.").arg(m_statusCode).toStdString();
    case Kind::Transport:
        return QCoreApplication::translate("FileDownloadError", "Download error: %1.")
            .arg(QString::fromStdString(m_description))
            .toStdString();
    case Kind::TooLarge:
        // No decimals are shown: 17179869184 bytes reads as 16 GiB in an English locale.
        return QCoreApplication::translate("FileDownloadError", "Download stopped: the file is larger than %1.")
            .arg(QLocale().formattedDataSize(m_limitBytes, 0, QLocale::DataSizeIecFormat))
            .toStdString();
    case Kind::DiskFull:
        return QCoreApplication::translate("FileDownloadError",
                                           "Download stopped: there is not enough space on the disk.")
            .toStdString();
    case Kind::Redirect:
        if (m_description.empty())
            return QCoreApplication::translate("FileDownloadError", "Download failed: too many redirects.")
                .toStdString();
        // With a single arg() call, percent escapes in the target such as %20 are not taken for
        // place markers.
        return QCoreApplication::translate("FileDownloadError",
                                           "Download failed: the server redirected to “%1”, which is not followed.")
            .arg(QString::fromStdString(m_description))
            .toStdString();
    case Kind::Cancelled:
        return QCoreApplication::translate("FileDownloadError", "Download cancelled.").toStdString();
    }
    // Reached only if m_kind matches no case; the text is then empty.
    return {};
}

} // namespace vantor
