#include "QtText.h"

#include <algorithm>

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

QString shownText(const QString &text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    if (length > 0 && text[length - 1].isHighSurrogate())
        --length;
    return text.left(length) + QChar(0x2026);
}

QString shownText(std::string_view utf8, qsizetype length)
{
    // A UTF-8 byte gives at most one UTF-16 unit, and four bytes at least one:
    // so much is decoded as can be shown, and no more.
    if (qsizetype(utf8.size()) <= length)
        return toQString(utf8);
    size_t cut = std::min(utf8.size(), size_t(length) * 4 + 4);
    while (cut < utf8.size() && cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xc0) == 0x80)
        --cut;
    const QString decoded = toQString(utf8.substr(0, cut));
    if (cut == utf8.size() || decoded.size() > length)
        return shownText(decoded, length);
    return decoded + QChar(0x2026);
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
