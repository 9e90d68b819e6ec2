#pragma once

#include <QString>
#include <QStringView>

namespace vantor {

// Text as a typed search compares it: case folded, without accents and other
// combining marks, compatibility forms spelled plainly ("ﬁ" as "fi", a
// full-width "Ａ" as "a"), and the letters that carry their stroke or
// ligature in themselves spelled as people type them without it ("ø" as "o",
// "æ" as "ae", "ß" as "ss"). A search matches where the folded text
// contains the folded search.
QString foldedForSearch(QStringView text);

} // namespace vantor
