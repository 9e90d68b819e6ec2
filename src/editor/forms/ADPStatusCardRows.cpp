/*
 * Turns one ADPStatus into plain display data, without touching any widget: an ordered list of
 * name, value and tone, and the address to download from. The row builder and the address lookup
 * share one readiness test, so a blank or expired address gives neither a green Download row nor a
 * URL. A field that is absent from the status gives no row, while the Download row is built in
 * every case.
 */
#include "ADPStatusCardRows.h"

#include "BlankText.h"
#include "MediumDateText.h"

#include <QCoreApplication>

namespace vantor {

namespace {

// The class's own context, under which lupdate files these texts.
QString tr(const char *text)
{
    return QCoreApplication::translate("vantor::ADPStatusCardRows", text);
}

QString qtext(const std::string &text)
{
    return QString::fromStdString(text);
}

std::optional<QUrl> strictURL(const QString &text)
{
    QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative()) return std::nullopt;
    return url;
}

} // namespace

QString ADPStatusCardRows::capitalized(const QString &text)
{
    // Only a space, tab, newline or carriage return starts a new word, and every other character
    // counts as part of one: "READY now" becomes "Ready Now", but "in_progress" becomes
    // "In_progress".
    QString result = text;
    bool wordStart = true;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar c = result.at(i);
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            wordStart = true;
            continue;
        }
        result[i] = wordStart ? c.toUpper() : c.toLower();
        wordStart = false;
    }
    return result;
}

ADPStatusCardRows::Tone ADPStatusCardRows::statusTone(const QString &status)
{
    // The whole lower-cased text has to match, so "Ready" is green while "not ready" matches
    // nothing and falls through to the neutral label tone.
    const QString key = status.toLower();
    for (const char *green : {"success", "ready", "complete", "completed"})
        if (key == QLatin1String(green)) return Tone::green;
    for (const char *red : {"failed", "error", "rejected", "invalid"})
        if (key == QLatin1String(red)) return Tone::red;
    for (const char *orange : {"processing", "pending", "inprogress", "in_progress"})
        if (key == QLatin1String(orange)) return Tone::orange;
    return Tone::label;
}

bool ADPStatusCardRows::isReady(const ADPStatus &status)
{
    // Only an expiry flag equal to true blocks the download; a flag without a value counts as not
    // expired.
    return status.downloadURL && !isBlank(*status.downloadURL) && status.downloadExpired != true;
}

std::optional<QUrl> ADPStatusCardRows::downloadURL(const ADPStatus &status)
{
    if (!isReady(status)) return std::nullopt;
    const QString text = qtext(std::string(trimmedText(*status.downloadURL)));
    auto url = strictURL(text);
    if (!url)
        url = strictURL(QString::fromLatin1(QUrl::toPercentEncoding(text, "!$&'()*+,-./:;=?@_~")));
    // The address comes from the network: never let it name a local file.
    if (!url || (url->scheme() != QLatin1String("https") && url->scheme() != QLatin1String("http")))
        return std::nullopt;
    return url;
}

std::vector<ADPStatusCardRows::Row> ADPStatusCardRows::rows(const ADPStatus &status)
{
    std::vector<Row> rows;
    if (status.status)
        rows.push_back({tr("Status"), capitalized(qtext(*status.status)), statusTone(qtext(*status.status))});
    if (status.id) rows.push_back({tr("ADP ID"), qtext(*status.id), Tone::label});
    if (status.operationID) rows.push_back({tr("Operation ID"), qtext(*status.operationID), Tone::label});
    if (status.created) rows.push_back({tr("Created"), MediumDateText::format(*status.created), Tone::label});
    if (status.updated) rows.push_back({tr("Updated"), MediumDateText::format(*status.updated), Tone::label});

    const auto &expiration = status.downloadExpiration;
    // Starts from the answer for a package that has neither a usable address nor an expiry flag;
    // the branches below overwrite tone and value. An expired package says so even when it has no
    // address.
    Row download{tr("Download"), tr("Not ready yet"), Tone::secondary};
    if (isReady(status)) {
        download.tone = Tone::green;
        download.value = expiration ? tr("Available until %1").arg(MediumDateText::format(*expiration))
                                    : tr("Available");
    } else if (status.downloadExpired == true) {
        download.tone = Tone::orange;
        download.value = expiration ? tr("Expired on %1").arg(MediumDateText::format(*expiration)) : tr("Expired");
    }
    rows.push_back(download);
    return rows;
}

} // namespace vantor
