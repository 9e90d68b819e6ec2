/*
 * Translates a pattern and fills its placeholders, scanning only the pattern, so inserted values
 * are not searched again.
 */
#include "TranslatedText.h"

#include <QCoreApplication>

namespace vantor {

std::string translatedText(const char *context, const char *text, std::initializer_list<std::string_view> values)
{
    const QByteArray pattern = QCoreApplication::translate(context, text).toUtf8();
    size_t valueBytes = 0;
    for (std::string_view value : values) valueBytes += value.size();
    std::string out;
    out.reserve(size_t(pattern.size()) + valueBytes);
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // A number without a value stays as text: %3 with two values is copied unchanged. Only one
        // digit is read, so %12 is %1 followed by 2.
        if (c == '%' && next >= '1' && next <= '9' && size_t(next - '1') < values.size()) {
            out.append(values.begin()[next - '1']);
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace vantor
