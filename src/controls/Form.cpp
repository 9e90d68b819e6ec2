#include "Form.h"

#include "FieldStyle.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vantor::Form {

namespace {

QVBoxLayout *stackLayout(QWidget *stack)
{
    return qobject_cast<QVBoxLayout *>(stack->layout());
}

} // namespace

std::pair<QWidget *, QScrollArea *> makeScrollingStack(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->viewport()->setAutoFillBackground(false);

    auto *stack = new QWidget;
    stack->setAutoFillBackground(false);
    // As high as its content: the scroll area neither stretches it (rows would
    // drift apart in a tall window) nor squeezes it (it scrolls instead).
    stack->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *layout = new QVBoxLayout(stack);
    layout->setSpacing(spacing);
    layout->setContentsMargins(20, 18, 20, 20);
    layout->setAlignment(Qt::AlignTop);
    scroll->setWidget(stack);
    return {stack, scroll};
}

QWidget *row(const QString &label, QWidget *control, RowAlignment alignment)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);

    auto *title = new QLabel(label, row);
    title->setObjectName(QStringLiteral("formRowLabel"));
    title->setTextFormat(Qt::PlainText);
    title->setFont(FieldStyle::font());
    title->setForegroundRole(QPalette::PlaceholderText);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    title->setFixedWidth(labelWidth);
    title->setBuddy(control);
    // A compound control (a text area in its frame) is read through the
    // widget that takes its focus.
    for (QWidget *named : {control, control->focusProxy()}) {
        if (named && named->accessibleName().isEmpty())
            named->setAccessibleName(label);
    }

    QSizePolicy policy = control->sizePolicy();
    const bool fixedWidth = policy.horizontalPolicy() == QSizePolicy::Fixed;
    if (!fixedWidth) {
        policy.setHorizontalPolicy(QSizePolicy::Expanding);
        control->setSizePolicy(policy);
    }

    // Qt lays out by boxes rather than baselines: a one-line label beside a
    // control lines up with its first line when both start at the top and
    // the label is as high as one field.
    Qt::Alignment labelAlignment = Qt::AlignTop;
    Qt::Alignment controlAlignment = Qt::AlignTop;
    if (alignment == RowAlignment::Center) {
        labelAlignment = controlAlignment = Qt::AlignVCenter;
    } else if (alignment == RowAlignment::FirstBaseline) {
        title->setMinimumHeight(FieldStyle::fieldHeight);
    }
    layout->addWidget(title, 0, labelAlignment);
    layout->addWidget(control, fixedWidth ? 0 : 1, controlAlignment);
    if (fixedWidth)
        layout->addStretch(1); // a control of its own width stays beside its label
    return row;
}

QLabel *rowLabel(QWidget *row)
{
    return row->findChild<QLabel *>(QStringLiteral("formRowLabel"), Qt::FindDirectChildrenOnly);
}

QLabel *sectionHeader(const QString &title)
{
    auto *label = new QLabel(title);
    label->setTextFormat(Qt::PlainText);
    QFont font = FieldStyle::font();
    font.setBold(true);
    label->setFont(font);
    label->setForegroundRole(QPalette::WindowText);
    return label;
}

QLabel *hint(const QString &text)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(FieldStyle::font(11));
    label->setForegroundRole(QPalette::PlaceholderText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

QWidget *separator()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setForegroundRole(QPalette::Mid);
    line->setFixedHeight(1);
    return line;
}

void addFullWidth(QWidget *stack, QWidget *view)
{
    stackLayout(stack)->addWidget(view);
}

void add(QWidget *stack, QWidget *view)
{
    stackLayout(stack)->addWidget(view, 0, Qt::AlignLeft);
}

void clear(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

} // namespace vantor::Form
