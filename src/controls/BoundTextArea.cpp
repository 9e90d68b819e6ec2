#include "BoundTextArea.h"

#include "FieldStyle.h"
#include "LongTextEdit.h"

#include <QFocusEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace vantor {

BoundTextArea::BoundTextArea(Getter getter, Setter setter, int height, QWidget *parent)
    : QWidget(parent), m_getter(std::move(getter)), m_setter(std::move(setter)), m_textView(new LongTextEdit(this))
{
    setFixedHeight(height);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(FieldStyle::borderWidth, FieldStyle::borderWidth, FieldStyle::borderWidth,
                               FieldStyle::borderWidth);
    layout->addWidget(m_textView);

    m_textView->setFrameShape(QFrame::NoFrame);
    m_textView->setFont(FieldStyle::font());
    m_textView->setTabChangesFocus(true);
    m_textView->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_textView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textView->document()->setDocumentMargin(5);
    // The control paints the field's background and frame behind the text.
    // Only Base is set here: the text colours keep following the palette.
    QPalette transparentBase = m_textView->palette();
    transparentBase.setColor(QPalette::Base, Qt::transparent);
    m_textView->setPalette(transparentBase);
    m_textView->viewport()->setAutoFillBackground(false);
    setFocusProxy(m_textView);

    if (m_getter)
        m_original = m_getter();
    m_textView->setText(m_original);
    connect(m_textView->document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (removed || added) {
            m_changed = true;
            // Typing after a quiet focus begins the edit.
            if (m_textView->hasFocus())
                m_editing = true;
        }
    });
    m_textView->installEventFilter(this);
}

QPlainTextEdit *BoundTextArea::textView() const
{
    return m_textView;
}

QString BoundTextArea::text() const
{
    // The widget breaks lines at carriage returns and paragraph separators
    // too, and cannot tell one the text came with from a typed line break;
    // an untouched text is therefore given back as it came, and an edited
    // one with a line feed for each break and its no-break spaces and line
    // separators as they stand.
    if (!m_changed)
        return m_original;
    return m_textView->text();
}

void BoundTextArea::commitEditing()
{
    if (!m_editing)
        return;
    m_editing = false;
    QTextDocument *document = m_textView->document();
    document->clearUndoRedoStacks();
    document->setModified(false);
    if (m_setter)
        m_setter(text());
}

void BoundTextArea::showStoredValue()
{
    m_editing = false;
    const QString value = m_getter ? m_getter() : QString();
    QTextDocument *document = m_textView->document();
    if (m_changed || value != m_original || document->isUndoAvailable() || document->isRedoAvailable()) {
        m_original = value;
        m_textView->setText(m_original);
        m_changed = false;
    } else {
        m_textView->setTextCursor(QTextCursor(document));
    }
    document->setModified(false);
    m_textView->verticalScrollBar()->setValue(0);
}

bool BoundTextArea::hasTypedText() const
{
    return m_editing && m_textView->document()->isModified();
}

void BoundTextArea::focusWithoutEditing(int cursorPosition)
{
    m_quietFocus = true;
    m_textView->setFocus(Qt::OtherFocusReason);
    m_quietFocus = false;
    QTextCursor cursor = m_textView->textCursor();
    cursor.setPosition(std::clamp(cursorPosition, 0, m_textView->document()->characterCount() - 1));
    m_textView->setTextCursor(cursor);
}

bool BoundTextArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_textView) {
        if (event->type() == QEvent::FocusIn) {
            if (!m_quietFocus)
                m_editing = true;
        } else if (event->type() == QEvent::FocusOut) {
            if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
                commitEditing();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BoundTextArea::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The text area keeps the unfocused look also while it is being edited.
    FieldStyle::apply(painter, rect(), palette(), false);
}

} // namespace vantor
