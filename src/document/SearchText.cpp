/*
 * Builds the search key by one of two routes: ASCII text is only lower-cased, while other text is
 * decomposed, stripped of marks, case folded and respelled letter by letter through a small table.
 */
#include "SearchText.h"

#include <QChar>
#include <QList>

namespace vantor {

namespace {

// Letters that no decomposition takes apart, after case folding.
const char *plainSpelling(char32_t letter)
{
    // Only small letters are listed because the caller folds case first: "Ø" arrives as "ø" and
    // becomes "o". Null tells the caller to keep the letter as it is.
    switch (letter) {
    case U'ø': return "o";
    case U'æ': return "ae";
    case U'œ': return "oe";
    case U'ß': return "ss";
    case U'ł': return "l";
    case U'đ': return "d";
    case U'ð': return "d";
    case U'þ': return "th";
    case U'ı': return "i";
    case U'ħ': return "h";
    case U'ŧ': return "t";
    case U'ŀ': return "l";
    case U'ƒ': return "f";
    case U'ɨ': return "i";
    case U'ʉ': return "u";
    default: return nullptr;
    }
}

bool isAscii(QStringView text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

} // namespace

QString foldedForSearch(QStringView text)
{
    // Names, bundle IDs and what is typed are ASCII far more often than not.
    if (isAscii(text))
        return text.toString().toLower();

    const QString decomposed = text.toString().normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    // Whole code points keep surrogate pairs together. "É" is by now "E" and a combining acute;
    // the mark is skipped and "e" remains.
    for (const char32_t codePoint : decomposed.toUcs4()) {
        switch (QChar::category(codePoint)) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_Enclosing:
            continue;
        default:
            break;
        }
        const char32_t lower = QChar::toCaseFolded(codePoint);
        if (const char *plain = plainSpelling(lower))
            folded += QLatin1String(plain);
        else
            folded += QStringView(QChar::fromUcs4(lower));
    }
    return folded;
}

} // namespace vantor
