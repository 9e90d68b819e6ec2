#include "FileDownloadError.h"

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
    case Kind::Http: return "Download failed: HTTP " + std::to_string(m_statusCode) + ".";
    case Kind::Transport: return "Download error: " + m_description + ".";
    }
    return {};
}

} // namespace vantor
