#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace vantor {

// A user-facing text in the user's language: `text`, marked at its place
// with QT_TRANSLATE_NOOP(context, …), goes through QCoreApplication::translate
// and its placeholders %1 to %9 are then replaced by `values` in one pass.
// The values go in byte for byte: a stored text holding "%2" stays as it is,
// and a path that is not UTF-8 keeps its bytes. Build these texts only once
// something has failed; translation is not free.
std::string translatedText(const char *context, const char *text, std::initializer_list<std::string_view> values = {});

} // namespace vantor
