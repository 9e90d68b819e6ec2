#include "LargeTextView.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <cstring>
#include <limits>

namespace vantor {

namespace {

constexpr int margin = 6;

} // namespace

// A text the view keeps, with an index of where its lines start.
class LargeTextView::KeptText final : public Lines {
public:
    void assign(std::string text)
    {
        m_text = std::move(text);
        m_starts.assign(1, 0);
        m_longest = 0;
        const char *begin = m_text.data();
        const char *end = begin + m_text.size();
        const char *lineStart = begin;
        while (const void *found = std::memchr(lineStart, '\n', size_t(end - lineStart))) {
            const char *newline = static_cast<const char *>(found);
            m_longest = std::max(m_longest, size_t(newline - lineStart));
            lineStart = newline + 1;
            m_starts.push_back(size_t(lineStart - begin));
        }
        m_longest = std::max(m_longest, size_t(end - lineStart));
        // A trailing line feed ends the last line rather than starting an empty one.
        if (m_starts.size() > 1 && m_starts.back() == m_text.size())
            m_starts.pop_back();
    }

    size_t count() const override { return m_starts.size(); }
    size_t longest() const override { return m_longest; }
    std::string text() const override { return m_text; }

    std::string_view line(size_t index) const override
    {
        if (index >= m_starts.size())
            return {};
        const size_t start = m_starts[index];
        size_t end = index + 1 < m_starts.size() ? m_starts[index + 1] : m_text.size();
        if (end > start && m_text[end - 1] == '\n')
            --end;
        if (end > start && m_text[end - 1] == '\r')
            --end;
        return std::string_view(m_text).substr(start, end - start);
    }

private:
    std::string m_text;
    std::vector<size_t> m_starts{0};
    size_t m_longest = 0;
};

LargeTextView::LargeTextView(QWidget *parent)
    : QAbstractScrollArea(parent), m_keptText(std::make_unique<KeptText>()), m_lines(m_keptText.get())
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(11);
    setFont(font);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    updateScrollBars();
}

LargeTextView::~LargeTextView() = default;

void LargeTextView::setText(std::string text)
{
    m_keptText->assign(std::move(text));
    setLines(m_keptText.get());
}

void LargeTextView::setLines(const Lines *lines)
{
    m_lines = lines ? lines : m_keptText.get();
    linesChanged();
}

void LargeTextView::linesChanged()
{
    const bool hadSelection = hasSelection();
    m_anchor = m_cursor = Position{};
    m_selecting = false;
    updateScrollBars();
    viewport()->update();
    if (hadSelection)
        emit selectionChanged();
    editStateChanged(this);
}

std::string_view LargeTextView::lineBytes(qsizetype line) const
{
    if (line < 0 || size_t(line) >= m_lines->count())
        return {};
    return m_lines->line(size_t(line));
}

QString LargeTextView::lineText(qsizetype line) const
{
    const std::string_view bytes = lineBytes(line);
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

LargeTextView::Position LargeTextView::clamped(Position position) const
{
    position.line = std::clamp<qsizetype>(position.line, 0, lineCount() - 1);
    position.column = std::clamp<qsizetype>(position.column, 0, lineText(position.line).size());
    return position;
}

QString LargeTextView::selectedText() const
{
    if (!hasSelection())
        return {};
    const auto [from, to] = std::minmax(m_anchor, m_cursor);
    if (from.line == to.line)
        return lineText(from.line).mid(from.column, to.column - from.column);
    // Whole lines in between go over as bytes, once.
    std::string middle;
    for (qsizetype line = from.line + 1; line < to.line; ++line) {
        middle += lineBytes(line);
        middle += '\n';
    }
    QString out = lineText(from.line).mid(from.column);
    out += QLatin1Char('\n');
    out += QString::fromUtf8(middle.data(), qsizetype(middle.size()));
    out += QStringView(lineText(to.line)).left(to.column);
    return out;
}

void LargeTextView::setSelection(Position anchor, Position cursor)
{
    anchor = clamped(anchor);
    cursor = clamped(cursor);
    if (anchor == m_anchor && cursor == m_cursor)
        return;
    m_anchor = anchor;
    m_cursor = cursor;
    viewport()->update();
    emit selectionChanged();
    editStateChanged(this);
}

void LargeTextView::selectAll()
{
    const qsizetype last = lineCount() - 1;
    setSelection(Position{}, Position{last, lineText(last).size()});
}

void LargeTextView::copy()
{
    if (hasSelection())
        QApplication::clipboard()->setText(selectedText());
}

bool LargeTextView::canEdit(EditCommand command) const
{
    switch (command) {
    case EditCommand::Copy: return hasSelection();
    case EditCommand::SelectAll: return m_lines->count() > 1 || !lineBytes(0).empty();
    default: return false;
    }
}

void LargeTextView::edit(EditCommand command)
{
    if (command == EditCommand::Copy)
        copy();
    else if (command == EditCommand::SelectAll)
        selectAll();
}

int LargeTextView::lineHeight() const
{
    return std::max(1, fontMetrics().lineSpacing());
}

qsizetype LargeTextView::firstVisibleLine() const
{
    return verticalScrollBar()->value();
}

void LargeTextView::scrollToLine(qsizetype line)
{
    verticalScrollBar()->setValue(int(std::clamp<qsizetype>(line, 0, lineCount() - 1)));
}

void LargeTextView::updateScrollBars()
{
    const int visibleLines = std::max(1, viewport()->height() / lineHeight());
    verticalScrollBar()->setRange(0, int(std::max<qsizetype>(0, lineCount() - visibleLines)));
    verticalScrollBar()->setPageStep(visibleLines);
    verticalScrollBar()->setSingleStep(1);
    // Bytes overcount the characters of non-ASCII lines, which only adds room.
    const int charWidth = std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('M')));
    const qint64 contentWidth = qint64(m_lines->longest()) * charWidth + 2 * margin;
    const int maxWidth = int(std::min<qint64>(contentWidth, std::numeric_limits<int>::max() / 2));
    horizontalScrollBar()->setRange(0, std::max(0, maxWidth - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(charWidth * 2);
}

void LargeTextView::layoutLine(QTextLayout &layout, qsizetype line) const
{
    layout.setText(lineText(line));
    layout.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine textLine = layout.createLine();
    if (textLine.isValid())
        textLine.setPosition(QPointF(0, 0));
    layout.endLayout();
}

void LargeTextView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const int height = lineHeight();
    const qsizetype first = firstVisibleLine();
    const qsizetype last = std::min(lineCount() - 1, first + viewport()->height() / height + 1);
    const int x = margin - horizontalScrollBar()->value();
    const auto [from, to] = std::minmax(m_anchor, m_cursor);
    QTextCharFormat selectionFormat;
    selectionFormat.setBackground(palette().brush(QPalette::Highlight));
    selectionFormat.setForeground(palette().brush(QPalette::HighlightedText));
    painter.setPen(palette().color(QPalette::Text));
    for (qsizetype line = first; line <= last; ++line) {
        QTextLayout layout;
        layoutLine(layout, line);
        QList<QTextLayout::FormatRange> selections;
        if (hasSelection() && line >= from.line && line <= to.line) {
            const qsizetype start = line == from.line ? from.column : 0;
            const qsizetype end = line == to.line ? to.column : layout.text().size();
            if (end > start)
                selections.append({int(start), int(end - start), selectionFormat});
            // A selected line break shows as a little room after the text.
            if (line < to.line) {
                const qreal lineEnd = layout.lineAt(0).naturalTextWidth();
                painter.fillRect(QRectF(x + lineEnd, qreal(line - first) * height, fontMetrics().averageCharWidth(),
                                        height),
                                 palette().brush(QPalette::Highlight));
            }
        }
        layout.draw(&painter, QPointF(x, qreal(line - first) * height), selections);
    }
}

LargeTextView::Position LargeTextView::positionAt(const QPoint &viewportPoint) const
{
    const qsizetype line =
        std::clamp<qsizetype>(firstVisibleLine() + std::max(0, viewportPoint.y()) / lineHeight(), 0, lineCount() - 1);
    if (viewportPoint.y() < 0 && line == firstVisibleLine() && line > 0)
        return Position{line - 1, 0};
    QTextLayout layout;
    layoutLine(layout, line);
    const qreal x = viewportPoint.x() - margin + horizontalScrollBar()->value();
    return Position{line, layout.lineAt(0).xToCursor(std::max<qreal>(0, x))};
}

void LargeTextView::scrollToCursor()
{
    const int visibleLines = std::max(1, viewport()->height() / lineHeight());
    if (m_cursor.line < firstVisibleLine())
        scrollToLine(m_cursor.line);
    else if (m_cursor.line >= firstVisibleLine() + visibleLines)
        scrollToLine(m_cursor.line - visibleLines + 1);
}

bool LargeTextView::event(QEvent *event)
{
    // The view's own Copy and Select All win over the window's shortcuts.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll)) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void LargeTextView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void LargeTextView::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        updateScrollBars();
        viewport()->update();
    } else if (event->type() == QEvent::PaletteChange) {
        viewport()->update();
    }
}

void LargeTextView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const Position position = positionAt(event->position().toPoint());
    m_selecting = true;
    setSelection(event->modifiers() & Qt::ShiftModifier ? m_anchor : position, position);
}

void LargeTextView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_selecting || !(event->buttons() & Qt::LeftButton))
        return;
    setSelection(m_anchor, positionAt(event->position().toPoint()));
    scrollToCursor();
}

void LargeTextView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_selecting = false;
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void LargeTextView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A word: letters, digits and the characters that join them in keys.
    const Position position = positionAt(event->position().toPoint());
    const QString line = lineText(position.line);
    auto isWord = [&](qsizetype i) {
        const QChar c = line.at(i);
        return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.') || c == QLatin1Char('-');
    };
    qsizetype start = position.column, end = position.column;
    while (start > 0 && isWord(start - 1))
        --start;
    while (end < line.size() && isWord(end))
        ++end;
    setSelection(Position{position.line, start}, Position{position.line, end});
}

void LargeTextView::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier) {
            scrollToLine(0);
            return;
        }
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) {
            scrollToLine(lineCount() - 1);
            return;
        }
        break;
    default:
        break;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

} // namespace vantor
