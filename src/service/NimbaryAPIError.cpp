/*
 * Builds the three kinds of API failure and turns each into one translated sentence for the user.
 * Each factory fills only the fields its kind uses and leaves the rest at their defaults, so a
 * reader should look at the kind first: a status code of 0 or `NoError` just means another kind.
 */
#include "NimbaryAPIError.h"

#include <QCoreApplication>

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

QString NimbaryAPIError::shownBody() const
{
    // The limit counts UTF-16 units, not bytes. If unit 299 is the first half of a surrogate pair,
    // the cut moves back to 299 units, and the ellipsis is added after that.
    QString body = QString::fromStdString(m_body);
    if (body.size() <= maxShownBodyCharacters) return body;
    qsizetype end = maxShownBodyCharacters;
    if (body.at(end - 1).isHighSurrogate()) --end; // never half a character
    return body.left(end) + QStringLiteral("…");
}

std::string NimbaryAPIError::message() const
{
    switch (m_kind) {
    case Kind::Http:
        // Both values go into one `arg` call, so a "%1" inside the server's body stays plain text.
        return QCoreApplication::translate("NimbaryAPIError", "Nimbary API returned HTTP %1: %2")
            .arg(QString::number(m_statusCode), shownBody())
            .toStdString();
    case Kind::Transport:
        return QCoreApplication::translate("NimbaryAPIError", "Network error: %1")
            .arg(QString::fromStdString(m_description))
            .toStdString();
    case Kind::Decoding:
        return QCoreApplication::translate("NimbaryAPIError", "Could not parse the Nimbary API response: %1")
            .arg(QString::fromStdString(m_description))
            .toStdString();
    }
    return {};
}

} // namespace vantor
