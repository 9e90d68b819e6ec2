#include "QtText.h"

namespace vantor {

QString toQString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QString toQString(const std::string &utf8)
{
    return toQString(std::string_view(utf8));
}

QString toQString(const std::optional<std::string> &utf8)
{
    return utf8 ? toQString(std::string_view(*utf8)) : QString();
}

std::string toUtf8(const QString &text)
{
    return text.toStdString();
}

std::optional<std::string> toOptionalUtf8(const QString &text)
{
    if (text.isEmpty()) return std::nullopt;
    return toUtf8(text);
}

} // namespace vantor
