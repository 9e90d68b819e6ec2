#pragma once

#include <string>
#include <string_view>

namespace vantor {

// Texts from files and requests, made safe to show: a line feed in an app's
// name must not start a forged line of a report, and an escape sequence
// must not reach the terminal.
//
// printableText: control characters (C0, DEL and C1) written as escapes
// ("\n", "\t", "\x1b", "\u009b") and bytes that are not UTF-8 as "\xNN";
// the backslash itself stays as it is.
std::string printableText(std::string_view text);

// The text with each byte sequence that is not UTF-8 replaced by U+FFFD, so
// that it can be written as a JSON string and still be recognised.
std::string withReplacementCharacters(std::string_view text);

} // namespace vantor
