#include "MiddleElidedLabel.h"

#include "PlainText.h"

#include <QEvent>

namespace vantor {

MiddleElidedLabel::MiddleElidedLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    // It shows what the server sent.
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setFullText(text);
}

void MiddleElidedLabel::setFullText(const QString &text)
{
    m_fullText = text;
    setToolTip(plainToolTip(text));
    elide();
}

QSize MiddleElidedLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    return QSize(fontMetrics().horizontalAdvance(m_fullText) + margins.left() + margins.right() + 2 * margin(),
                 QLabel::sizeHint().height());
}

QSize MiddleElidedLabel::minimumSizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("…")) * 3, QLabel::minimumSizeHint().height());
}

void MiddleElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    elide();
}

void MiddleElidedLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) elide();
}

void MiddleElidedLabel::elide()
{
    const int available = width() > 0 ? width() : fontMetrics().horizontalAdvance(m_fullText);
    setText(fontMetrics().elidedText(m_fullText, Qt::ElideMiddle, available));
}

} // namespace vantor
