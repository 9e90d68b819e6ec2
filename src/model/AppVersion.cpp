/*
 * Stamps a default version with the current time; UTC makes the ISO text end in Z.
 */
#include "AppVersion.h"

#include <QDateTime>

namespace vantor {

std::string currentDateText()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
}

AppVersion AppVersion::makeDefault()
{
    AppVersion v;
    v.version = "1.0";
    v.buildVersion = "1";
    v.date = currentDateText();
    return v;
}

} // namespace vantor
