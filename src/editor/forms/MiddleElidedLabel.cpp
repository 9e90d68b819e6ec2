#include "MiddleElidedLabel.h"

#include "PlainText.h"
#include "QtText.h"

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
    setToolTip(plainToolTip(shownText(text)));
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
    // Both ends of a long text are more than a label shows; only they are
    // measured (the whole of a text of megabytes would freeze the window).
    constexpr qsizetype end = 1024;
    QString measured = m_fullText;
    if (measured.size() > 2 * end + 1) {
        qsizetype head = end, tail = end;
        if (m_fullText[head - 1].isHighSurrogate()) --head;
        if (m_fullText[m_fullText.size() - tail].isLowSurrogate()) --tail;
        measured = m_fullText.left(head) + QChar(0x2026) + m_fullText.right(tail);
    }
    const int available = width() > 0 ? width() : fontMetrics().horizontalAdvance(measured);
    setText(fontMetrics().elidedText(measured, Qt::ElideMiddle, available));
}

} // namespace vantor
