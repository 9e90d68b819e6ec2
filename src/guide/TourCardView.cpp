/*
 * Builds a fixed-width speech-bubble card whose content is set by one of the configure functions
 * and whose pointer is set by setArrow(). Each configure function stores the body in a form that
 * can be shown again, because its colours are written into the rich text and go stale when the
 * palette changes. The pointer's edge and centre are shared state: they decide the layout margins,
 * the painted shape and the mask of a panel the card fills. The card reports button clicks through
 * signals and leaves its own size to the caller, who reads fittingSize() once content and pointer
 * are set.
 */
#include "TourCardView.h"

#include "AppAccent.h"
#include "CardStyle.h"
#include "FieldStyle.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace vantor {

namespace {

constexpr int plainInset = 16;
// Equals plainInset plus pointerDepth (16 + 9), so the text stays equally far from the bubble's
// border on the side where the pointer takes room. Change the three together.
constexpr int pointerInset = 25;
constexpr double pointerDepth = 9;
constexpr double cornerRadius = 11;
constexpr int closeSize = 18;

// A filled circle with a cross cut out of it, in the given colour.
QIcon closeIcon(const QColor &color, qreal devicePixelRatio)
{
    const int side = 15;
    // The pixmap is sized in device pixels but painted in logical ones: at a ratio of 2 it holds
    // 30 by 30 pixels, while the drawing below still works in 15 by 15.
    QPixmap pixmap(QSize(side, side) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(0, 0, side, side));
    // Clear mode erases to transparency whatever the pen's colour, so the cross shows the
    // background behind the button.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setPen(QPen(Qt::black, 1.8, Qt::SolidLine, Qt::RoundCap));
    const double a = side * 0.32, b = side * 0.68;
    painter.drawLine(QPointF(a, a), QPointF(b, b));
    painter.drawLine(QPointF(a, b), QPointF(b, a));
    return QIcon(pixmap);
}

// Makes one paragraph per line of text, and an empty text still gives one empty paragraph. The
// text is escaped, so markup in it appears literally. Both values go into a single arg() call,
// which keeps a "%1" inside the text from being taken for a marker.
QString paragraphs(const QString &text, const QString &style)
{
    QString html;
    for (const QString &line : text.split(QLatin1Char('\n')))
        html += QStringLiteral("<p style=\"%1\">%2</p>").arg(style, line.toHtmlEscaped());
    return html;
}

} // namespace

TourCardView::TourCardView(QWidget *parent) : QWidget(parent)
{
    setFixedWidth(cardWidth);
    // Only a starting height; fittingSize() computes the one the content needs but does not apply
    // it.
    resize(cardWidth, 140);

    m_titleLabel = new QLabel(this);
    // Without a fixed format QLabel guesses, and a title that looks like markup would be rendered
    // as rich text.
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setWordWrap(true);
    QFont titleFont = FieldStyle::font(14);
    titleFont.setBold(true);
    m_titleLabel->setFont(titleFont);
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_closeButton = new QToolButton(this);
    m_closeButton->setFixedSize(closeSize, closeSize);
    m_closeButton->setAutoRaise(true);
    m_closeButton->setIconSize(QSize(15, 15));
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    m_closeButton->setAccessibleName(tr("Close"));
    m_closeButton->setToolTip(tr("Close"));
    QSizePolicy keepPlace = m_closeButton->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true); // the title never runs under it
    m_closeButton->setSizePolicy(keepPlace);
    m_closeButton->hide();
    connect(m_closeButton, &QToolButton::clicked, this, &TourCardView::closeRequested);

    m_bodyLabel = new QLabel(this);
    m_bodyLabel->setTextFormat(Qt::RichText);
    m_bodyLabel->setWordWrap(true);
    m_bodyLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    m_bodyLabel->setFont(FieldStyle::font(13)); // 12.5 points, to the nearest pixel
    m_bodyLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_footer = new QWidget(this);
    m_exitButton = new QPushButton(tr("Exit Guided Tour"), m_footer);
    m_exitButton->setAccessibleName(tr("Exit Guided Tour"));
    m_counterLabel = new QLabel(m_footer);
    m_counterLabel->setFont(FieldStyle::font(11));
    m_nextButton = new QPushButton(tr("Next Step"), m_footer);
    m_nextButton->setAccessibleName(tr("Next Step"));
    m_nextButton->setDefault(false);
    for (QPushButton *button : {m_exitButton, m_nextButton}) {
        // Clicking the card must not take the focus from the field being edited.
        button->setFocusPolicy(Qt::NoFocus);
        // In a QDialog, push buttons are auto-default unless told otherwise, and Enter in a field
        // could then press one of them.
        button->setAutoDefault(false);
    }
    AppAccent::tint(m_nextButton, true);
    connect(m_exitButton, &QPushButton::clicked, this, &TourCardView::exitRequested);
    connect(m_nextButton, &QPushButton::clicked, this, &TourCardView::nextRequested);

    auto *footerRow = new QHBoxLayout(m_footer);
    footerRow->setContentsMargins(0, 0, 0, 0);
    footerRow->setSpacing(8);
    footerRow->addWidget(m_exitButton, 0, Qt::AlignVCenter);
    footerRow->addStretch(1);
    footerRow->addWidget(m_counterLabel, 0, Qt::AlignVCenter);
    footerRow->addWidget(m_nextButton, 0, Qt::AlignVCenter);

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    titleRow->addWidget(m_titleLabel, 1);
    titleRow->addWidget(m_closeButton, 0, Qt::AlignTop);

    m_stack = new QVBoxLayout(this);
    m_stack->setSpacing(10);
    m_stack->addLayout(titleRow);
    m_stack->addWidget(m_bodyLabel);
    m_stack->addWidget(m_footer);
    // These calls must stay last among the widget setup: setArrow() uses m_stack, and
    // applyColors() uses the counter, both labelled and close buttons' members and the body label.
    // No body is stored yet, so the label stays empty.
    setArrow(std::nullopt, 0);
    applyColors();

    // Some styles repaint labels in other colours when the window changes its
    // active state; showing the body again keeps it as it was made.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &TourCardView::scheduleRestoreBody);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &TourCardView::scheduleRestoreBody);
}

// The position is shown as passed, so the first step needs 1, not 0. isLast changes only the
// button's label: "Finish" still emits nextRequested(), and the receiver has to tell the end of
// the tour. Footer and close button are both set here, so a card last used as a callout can be
// reused.
void TourCardView::configureForStep(const QString &title, const QString &instruction, const QString &why,
                                    const QString &inApp, int position, int count, bool isLast)
{
    setBody(title, BodyTexts{instruction, why, inApp}, {});
    m_counterLabel->setText(tr("Step %1 of %2").arg(position).arg(count));
    const QString next = isLast ? tr("Finish") : tr("Next Step");
    m_nextButton->setText(next);
    m_nextButton->setAccessibleName(next);
    m_footer->show();
    m_closeButton->hide();
    setAccessibleName(tr("Guided Tour"));
}

// The text is shown unescaped, and colours written into it survive a palette change. The overload
// with three texts is escaped and recoloured instead.
void TourCardView::configureForCallout(const QString &title, const QString &bodyHtml)
{
    setBody(title, std::nullopt, bodyHtml);
    showCloseButtonOnly();
}

void TourCardView::configureForCallout(const QString &title, const QString &instruction, const QString &why,
                                       const QString &inApp)
{
    setBody(title, BodyTexts{instruction, why, inApp}, {});
    showCloseButtonOnly();
}

void TourCardView::showCloseButtonOnly()
{
    // A hidden footer takes no room in the layout, so the fitting height shrinks with it.
    m_footer->hide();
    m_closeButton->show();
    setAccessibleName(tr("Help"));
}

void TourCardView::setBody(const QString &title, std::optional<BodyTexts> texts, const QString &html)
{
    m_titleLabel->setText(title);
    m_bodyTexts = std::move(texts);
    // Tests the member, which has just been assigned, so exactly one of the two forms is held
    // afterwards and html is ignored when texts are given.
    m_bodyHtml = m_bodyTexts ? std::nullopt : std::optional<QString>(html);
    restoreBody();
}

// Builds the three-text body anew with the current palette, which is why the texts are kept rather
// than the finished markup. Does nothing until a body has been set.
void TourCardView::restoreBody()
{
    if (m_bodyTexts)
        m_bodyLabel->setText(makeBody(m_bodyTexts->instruction, m_bodyTexts->why, m_bodyTexts->inApp, palette()));
    else if (m_bodyHtml)
        m_bodyLabel->setText(*m_bodyHtml);
}

void TourCardView::scheduleRestoreBody()
{
    // A zero timer runs on a later pass of the event loop, after the current change has been
    // delivered. With the card as context, the call is dropped if the card is destroyed first.
    QTimer::singleShot(0, this, &TourCardView::restoreBody);
}

QString TourCardView::makeBody(const QString &instruction, const QString &why, const QString &inApp,
                               const QPalette &palette)
{
    // Line spacing 1.5 and the paragraph spacings of the card's typography.
    const QString lineSpacing = CardStyle::lineSpacing();
    const QString body = QStringLiteral("margin:0 0 2px 0; ") + lineSpacing;
    const QString heading = QStringLiteral("margin:11px 0 3px 0; font-weight:bold; ") + lineSpacing;
    // The colour is fixed in the markup as #rrggbb, without alpha, so the result suits only the
    // palette passed in.
    const QString label = QStringLiteral("color:%1; ").arg(palette.color(QPalette::WindowText).name());
    const QString secondary = QStringLiteral("color:%1; ").arg(CardStyle::secondaryLabelColor(palette).name());
    return paragraphs(instruction, label + body) + paragraphs(tr("Why"), label + heading)
           + paragraphs(why, secondary + body) + paragraphs(tr("In Nimbary"), label + heading)
           + paragraphs(inApp, secondary + body);
}

// The centre is used unclamped. For the pointer's base to meet the straight part of an edge, it
// must lie at least 20 (cornerRadius 11 + pointerDepth 9) from both ends: 20 to 320 on the top
// edge of a 340 wide card.
void TourCardView::setArrow(std::optional<TourArrowEdge> edge, double center)
{
    m_arrowEdge = edge;
    m_arrowCenter = center;
    const auto inset = [edge](TourArrowEdge side) { return edge == side ? pointerInset : plainInset; };
    m_stack->setContentsMargins(inset(TourArrowEdge::left), inset(TourArrowEdge::top), inset(TourArrowEdge::right),
                                inset(TourArrowEdge::bottom));
    update();
    // A new pointer may leave the card's size unchanged, and then no resize event would renew the
    // mask.
    shapeWindow();
}

QPainterPath TourCardView::outline() const
{
    QRectF bubble = QRectF(rect());
    const double a = m_arrowEdge ? pointerDepth : 0;
    // The fallback only gives the switch a value; without a pointer a is 0 and no side moves.
    switch (m_arrowEdge.value_or(TourArrowEdge::top)) {
    case TourArrowEdge::top: bubble.setTop(bubble.top() + a); break;
    case TourArrowEdge::bottom: bubble.setBottom(bubble.bottom() - a); break;
    case TourArrowEdge::left: bubble.setLeft(bubble.left() + a); break;
    case TourArrowEdge::right: bubble.setRight(bubble.right() - a); break;
    }
    QPainterPath path;
    path.addRoundedRect(bubble, cornerRadius, cornerRadius);
    if (m_arrowEdge) {
        const double m = m_arrowCenter;
        const double d = pointerDepth;
        const double maxX = width(), maxY = height();
        QPolygonF pointer;
        switch (*m_arrowEdge) {
        // The base reaches one pixel into the bubble, which starts at y = 9 here while the base
        // lies at 10. The overlap lets united() merge both into one shape.
        case TourArrowEdge::top: pointer << QPointF(m - d, d + 1) << QPointF(m, 0) << QPointF(m + d, d + 1); break;
        case TourArrowEdge::bottom:
            pointer << QPointF(m - d, maxY - d - 1) << QPointF(m, maxY) << QPointF(m + d, maxY - d - 1);
            break;
        case TourArrowEdge::left: pointer << QPointF(d + 1, m - d) << QPointF(0, m) << QPointF(d + 1, m + d); break;
        case TourArrowEdge::right:
            pointer << QPointF(maxX - d - 1, m - d) << QPointF(maxX, m) << QPointF(maxX - d - 1, m + d);
            break;
        }
        QPainterPath tip;
        tip.addPolygon(pointer);
        tip.closeSubpath();
        path = path.united(tip);
    }
    return path;
}

void TourCardView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    shapeWindow();
}

void TourCardView::shapeWindow()
{
    QWidget *panel = window();
    // A card that is itself the window, or covers only part of one, sets no mask; in a larger
    // window the mask would cut away everything around the card.
    if (panel == this || panel->size() != size())
        return;
    panel->setMask(QRegion(outline().toFillPolygon().toPolygon()));
}

// Call it after the content and the pointer are set. A pointer at the top or bottom adds 9 to the
// height; one at the left or right narrows the text by 9, which may wrap it onto more lines.
QSize TourCardView::fittingSize() const
{
    // Brings pending layout changes, such as new text or a hidden footer, into the measurement.
    m_stack->activate();
    const int height = m_stack->hasHeightForWidth() ? m_stack->totalHeightForWidth(cardWidth)
                                                    : m_stack->totalSizeHint().height();
    return QSize(cardWidth, height);
}

void TourCardView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = palette().color(QPalette::Window);
    const QPen border(FieldStyle::separatorColor(palette()), 1);

    // Half a pixel inwards keeps the whole 1 wide border inside the card and centres it on pixels.
    // The side shifts below mirror outline(), so change both together.
    QRectF bubble = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double a = m_arrowEdge ? pointerDepth : 0;
    switch (m_arrowEdge.value_or(TourArrowEdge::top)) {
    case TourArrowEdge::top: bubble.setTop(bubble.top() + a); break;
    case TourArrowEdge::bottom: bubble.setBottom(bubble.bottom() - a); break;
    case TourArrowEdge::left: bubble.setLeft(bubble.left() + a); break;
    case TourArrowEdge::right: bubble.setRight(bubble.right() - a); break;
    }
    painter.setPen(border);
    painter.setBrush(fill);
    painter.drawRoundedRect(bubble, cornerRadius, cornerRadius);
    if (!m_arrowEdge) return;

    const double m = m_arrowCenter;
    const double d = pointerDepth;
    const double maxX = width(), maxY = height();
    // The middle point is the tip on the card's edge and the outer two are the base corners; in
    // this order an open line leaves the base undrawn.
    QPointF p[3];
    switch (*m_arrowEdge) {
    case TourArrowEdge::top: p[0] = {m - d, d}; p[1] = {m, 0}; p[2] = {m + d, d}; break;
    case TourArrowEdge::bottom: p[0] = {m - d, maxY - d}; p[1] = {m, maxY}; p[2] = {m + d, maxY - d}; break;
    case TourArrowEdge::left: p[0] = {d, m - d}; p[1] = {0, m}; p[2] = {d, m + d}; break;
    case TourArrowEdge::right: p[0] = {maxX - d, m - d}; p[1] = {maxX, m}; p[2] = {maxX - d, m + d}; break;
    }
    // Fill over the bubble's border where the pointer joins it, then draw
    // only the pointer's two outer sides.
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(p, 3);
    painter.setPen(border);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(p, 3);
}

void TourCardView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) applyColors();
    QWidget::changeEvent(event);
}

// Renews what was derived from the palette earlier and would not follow it: the counter's colour,
// the drawn icon, the button tint and the body markup. The bubble's fill and border are read at
// each paint and need nothing here.
void TourCardView::applyColors()
{
    QPalette counter = m_counterLabel->palette();
    counter.setColor(QPalette::WindowText, FieldStyle::tertiaryLabelColor(palette()));
    m_counterLabel->setPalette(counter);
    m_closeButton->setIcon(closeIcon(FieldStyle::tertiaryLabelColor(palette()), devicePixelRatioF()));
    AppAccent::tint(m_nextButton, true);
    restoreBody();
}

} // namespace vantor
