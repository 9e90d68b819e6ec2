#include "NimbaryAPIError.h"

namespace vantor {

NimbaryAPIError NimbaryAPIError::http(int statusCode, std::string body)
{
    NimbaryAPIError e(Kind::Http);
    e.m_statusCode = statusCode;
    e.m_body = std::move(body);
    return e;
}

NimbaryAPIError NimbaryAPIError::transport(std::string description, QNetworkReply::NetworkError code)
{
    NimbaryAPIError e(Kind::Transport);
    e.m_description = std::move(description);
    e.m_networkError = code;
    return e;
}

NimbaryAPIError NimbaryAPIError::decoding(std::string description)
{
    NimbaryAPIError e(Kind::Decoding);
    e.m_description = std::move(description);
    return e;
}

std::string NimbaryAPIError::message() const
{
    switch (m_kind) {
    case Kind::Http: return "Nimbary API returned HTTP " + std::to_string(m_statusCode) + ": " + m_body;
    case Kind::Transport: return "Network error: " + m_description;
    case Kind::Decoding: return "Could not parse the Nimbary API response: " + m_description;
    }
    return {};
}

} // namespace vantor
