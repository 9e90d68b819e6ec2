#pragma once

#include <QString>

namespace vantor {

// Text from a document, a file name, a path or the network is shown as it
// stands. Qt takes any text whose first line holds something like a tag for
// rich text, and its rich text loads images from local files, so such text
// never reaches a label or an alert but as Qt::PlainText, nor a tooltip
// unescaped.

// A tooltip that shows `text` literally, line breaks kept.
QString plainToolTip(const QString &text);

} // namespace vantor
