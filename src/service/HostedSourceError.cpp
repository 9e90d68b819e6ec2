/*
 * Describes why fetching a source failed and words it as a translated clause without capital or
 * full stop, ready to follow a prefix. The factories are the way in: each fixes the kind and
 * stores at most the details that kind uses. message() picks the wording by kind and fills in
 * those details. Two fields are shared between kinds, so reading them is only meaningful together
 * with the kind.
 */
#include "HostedSourceError.h"

#include <QCoreApplication>
#include <QLocale>

namespace vantor {

namespace {

// Whole minutes as minutes, anything else in seconds.
QString duration(qint64 milliseconds)
{
    // Rounds up, so a short limit never reads as 0 s: 1 ms gives 1 s and 1500 ms gives 2 s. Only
    // zero stays 0.
    const qint64 seconds = (milliseconds + 999) / 1000;
    // Tested on the rounded seconds: 120000 ms gives 2 min, 90000 ms gives 90 s, and 59001 ms
    // rounds to 60 and gives 1 min.
    if (seconds >= 60 && seconds % 60 == 0)
        return QCoreApplication::translate("HostedSourceError", "%1 min").arg(seconds / 60);
    return QCoreApplication::translate("HostedSourceError", "%1 s").arg(seconds);
}

} // namespace

HostedSourceError HostedSourceError::notWebAddress() { return HostedSourceError(Kind::NotWebAddress); }

HostedSourceError HostedSourceError::connection(std::string description, QNetworkReply::NetworkError code)
{
    HostedSourceError e(Kind::Connection);
    e.m_description = std::move(description);
    e.m_networkError = code;
    return e;
}

HostedSourceError HostedSourceError::http(int statusCode)
{
    HostedSourceError e(Kind::Http);
    e.m_statusCode = statusCode;
    return e;
}

HostedSourceError HostedSourceError::tooLarge(qint64 limitBytes)
{
    HostedSourceError e(Kind::TooLarge);
    // Bytes here, but milliseconds for the silent and too slow kinds; message() must format each
    // accordingly.
    e.m_amount = limitBytes;
    return e;
}

HostedSourceError HostedSourceError::outOfMemory() { return HostedSourceError(Kind::OutOfMemory); }

HostedSourceError HostedSourceError::silent(qint64 milliseconds)
{
    HostedSourceError e(Kind::Silent);
    e.m_amount = milliseconds;
    return e;
}

HostedSourceError HostedSourceError::tooSlow(qint64 milliseconds)
{
    HostedSourceError e(Kind::TooSlow);
    e.m_amount = milliseconds;
    return e;
}

HostedSourceError HostedSourceError::redirect(std::string target)
{
    HostedSourceError e(Kind::Redirect);
    // An empty target is kept as it is, because message() takes it as the sign of too many
    // redirects.
    e.m_description = std::move(target);
    return e;
}

HostedSourceError HostedSourceError::notASource() { return HostedSourceError(Kind::NotASource); }

HostedSourceError HostedSourceError::cancelled() { return HostedSourceError(Kind::Cancelled); }

std::string HostedSourceError::message() const
{
    QString text;
    switch (m_kind) {
    case Kind::NotWebAddress:
        text = QCoreApplication::translate("HostedSourceError", "only http and https addresses can be downloaded");
        break;
    case Kind::Connection:
        text = QCoreApplication::translate("HostedSourceError", "no connection to the server (%1)")
                   .arg(QString::fromStdString(m_description));
        break;
    case Kind::Http:
        text = QCoreApplication::translate("HostedSourceError", "the server answered with HTTP status %1")
                   .arg(m_statusCode);
        break;
    case Kind::TooLarge:
        text = QCoreApplication::translate("HostedSourceError", "it is larger than %1, more than a source can be")
                   .arg(QLocale().formattedDataSize(m_amount, 0, QLocale::DataSizeIecFormat));
        break;
    case Kind::OutOfMemory:
        text = QCoreApplication::translate("HostedSourceError", "there is not enough memory to hold it");
        break;
    case Kind::Silent:
        // The fetcher passes its configured limit, not a measured time, so the clause names the
        // allowed silence. The same goes for the deadline below.
        text = QCoreApplication::translate("HostedSourceError", "the server sent nothing for %1").arg(duration(m_amount));
        break;
    case Kind::TooSlow:
        text = QCoreApplication::translate("HostedSourceError", "the download took longer than %1")
                   .arg(duration(m_amount));
        break;
    case Kind::Redirect:
        // A redirect without a target has nothing to quote, so it gets its own wording instead of
        // empty quotation marks.
        text = m_description.empty()
                 ? QCoreApplication::translate("HostedSourceError", "the server redirected too many times")
                 : QCoreApplication::translate("HostedSourceError",
                                               "the server redirected to “%1”, which is not followed")
                       .arg(QString::fromStdString(m_description));
        break;
    case Kind::NotASource:
        text = QCoreApplication::translate("HostedSourceError", "the server sent a web page, not a source's JSON");
        break;
    case Kind::Cancelled:
        text = QCoreApplication::translate("HostedSourceError", "the download was cancelled");
        break;
    }
    // The cases all end here for one conversion to UTF-8; a kind without a case would yield an
    // empty string.
    return text.toStdString();
}

} // namespace vantor
