#include "MediumDateText.h"

#include <QRegularExpression>

namespace vantor {

QString MediumDateText::datePattern(const QLocale &locale)
{
    // Qt has no medium style: take the long one without the weekday and
    // with the month's abbreviation.
    QString pattern = locale.dateFormat(QLocale::LongFormat);
    static const QRegularExpression weekday(QStringLiteral("d{4}[^dMyhHmsaAtzZ']*"));
    pattern.remove(weekday);
    pattern.replace(QLatin1String("MMMM"), QLatin1String("MMM"));
    return pattern.trimmed();
}

QString MediumDateText::format(const QDateTime &moment, const QLocale &locale)
{
    return locale.toString(moment.toLocalTime(),
                           datePattern(locale) + QStringLiteral(", ") + locale.timeFormat(QLocale::ShortFormat));
}

} // namespace vantor
