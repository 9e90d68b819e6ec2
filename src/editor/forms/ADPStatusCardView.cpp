/*
 * Shows one status record as a title and a column of name and value labels on a rounded
 * background. Filling the card discards the old labels, builds new ones from the rows that
 * ADPStatusCardRows returns, colours them and makes the card visible. The stored rows and the two
 * label lists share one index, which lets a palette change recolour the labels without building
 * them again.
 */
#include "ADPStatusCardView.h"

#include "FieldStyle.h"
#include "MiddleElidedLabel.h"
#include "SemanticColors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace vantor {

namespace {

constexpr int nameColumnWidth = 96;
constexpr qreal cornerRadius = 8;

SemanticColors::Role roleFor(ADPStatusCardRows::Tone tone)
{
    using Tone = ADPStatusCardRows::Tone;
    using Role = SemanticColors::Role;
    switch (tone) {
    case Tone::label: return Role::label;
    case Tone::secondary: return Role::secondaryLabel;
    case Tone::green: return Role::green;
    case Tone::red: return Role::red;
    case Tone::orange: return Role::orange;
    }
    // The switch has no default; a tone without a case of its own would get the plain label colour
    // here.
    return Role::label;
}

// Changes one role in the label's own palette. From then on that role no longer follows the card's
// palette, which is why applyColors() has to run again after a palette change.
void setTextColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

QFont sizedFont(int points, QFont::Weight weight)
{
    QFont font = FieldStyle::font(points);
    font.setWeight(weight);
    return font;
}

} // namespace

ADPStatusCardView::ADPStatusCardView(QWidget *parent) : QFrame(parent), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(12, 10, 12, 10);
    m_layout->setSpacing(4);
    m_layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // An explicit hide keeps the card out of sight when its parent is shown; fill() is what
    // reveals it.
    hide();
}

void ADPStatusCardView::fill(const ADPStatus &status)
{
    // Taking an item out of a layout doesn't delete its widget, and the labels belong to the card,
    // so they are deleted by hand. A row is a nested layout that is itself the item: it is emptied
    // first and then deleted once, by the last line of the loop.
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) delete widget;
        else if (QLayout *layout = item->layout()) {
            while (QLayoutItem *inner = layout->takeAt(0)) {
                delete inner->widget();
                delete inner;
            }
        }
        delete item;
    }
    // These lists hold plain pointers to the labels just deleted, so they are emptied before new
    // ones are added.
    m_valueLabels.clear();
    m_nameLabels.clear();

    m_title = new QLabel(tr("ADP Status"), this);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(sizedFont(12, QFont::Bold));
    m_layout->addWidget(m_title);

    m_rows = ADPStatusCardRows::rows(status);
    for (const auto &row : m_rows) {
        auto *line = new QHBoxLayout;
        line->setSpacing(8);
        auto *name = new QLabel(row.name, this);
        name->setTextFormat(Qt::PlainText);
        name->setFont(sizedFont(11, QFont::DemiBold));
        name->setFixedWidth(nameColumnWidth);
        name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The value label takes all the width the fixed name column leaves. In a card 300 wide
        // that is 300 - 24 for the margins - 96 - 8 = 172, and a longer text is shortened in the
        // middle.
        auto *value = new MiddleElidedLabel(row.value, this);
        value->setFont(sizedFont(11, QFont::Normal));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        line->addWidget(name, 0, Qt::AlignTop);
        line->addWidget(value, 1, Qt::AlignTop);
        m_layout->addLayout(line);
        m_nameLabels.push_back(name);
        m_valueLabels.push_back(value);
    }
    applyColors();
    // Labels added to a card that is already visible would otherwise stay hidden until the event
    // loop runs again. The colours are set before this, so the first paint has them.
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        child->show();
    show();
}

void ADPStatusCardView::applyColors()
{
    const QPalette &palette = this->palette();
    // A palette change can arrive before the first fill(), when there is no title and the row list
    // is empty.
    if (m_title) setTextColor(m_title, SemanticColors::color(SemanticColors::Role::label, palette));
    for (size_t i = 0; i < m_rows.size(); ++i) {
        setTextColor(m_nameLabels[i], SemanticColors::color(SemanticColors::Role::secondaryLabel, palette));
        setTextColor(m_valueLabels[i], SemanticColors::color(roleFor(m_rows[i].tone), palette));
    }
}

void ADPStatusCardView::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) {
        // Our own label palettes are set below this widget; only the parent's change matters.
        applyColors();
        update();
    }
}

void ADPStatusCardView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(path, FieldStyle::quaternaryLabelColor(palette()));
}

} // namespace vantor
