#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace vantor {

// Dates as the editors show them: a medium date (abbreviated month, no
// weekday) and a short time, in the user's locale and time zone.
class MediumDateText {
public:
    MediumDateText() = delete;

    static QString format(const QDateTime &moment, const QLocale &locale = QLocale());

    // The locale's date pattern between its numeric and its long form.
    static QString datePattern(const QLocale &locale);
};

} // namespace vantor
