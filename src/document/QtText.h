#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace vantor {

// The records hold UTF-8 std::string; controls show and return QString.
// A control shows an absent optional text as the empty text, and hands back
// its text unchanged (nothing is trimmed); for an optional field the empty
// text stores absent, for a required field it stores the empty text.

QString toQString(std::string_view utf8);
QString toQString(const std::string &utf8);
QString toQString(const std::optional<std::string> &utf8);

// A stored text as a row, a title or a message names it: at most shownLength
// characters, a longer text cut (never within a character) and ended with
// "…". Laying out or measuring a text of megabytes would freeze the window,
// and no place that names a thing has room for more.
inline constexpr qsizetype shownLength = 1024;
QString shownText(std::string_view utf8, qsizetype length = shownLength);
QString shownText(const QString &text, qsizetype length = shownLength);

// For a required field: the text as it stands, empty or not.
std::string toUtf8(const QString &text);
// For an optional field: absent for the empty text, the text otherwise.
std::optional<std::string> toOptionalUtf8(const QString &text);

} // namespace vantor
