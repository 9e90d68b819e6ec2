#include "FileDownloadError.h"

#include <QCoreApplication>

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
    e.m_networkError = code;
    return e;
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
    }
    return {};
}

} // namespace vantor
