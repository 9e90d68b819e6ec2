#include "PlainText.h"

#include <QTextDocument>

namespace vantor {

QString plainToolTip(const QString &text)
{
    // A tooltip has no text format of its own: what Qt would take for rich
    // text is escaped into rich text that shows it literally.
    if (!Qt::mightBeRichText(text)) return text;
    return QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>").arg(text.toHtmlEscaped());
}

} // namespace vantor
