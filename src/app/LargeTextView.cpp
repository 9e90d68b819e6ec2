/*
 * Shows a read-only text as unwrapped lines and lays out just those it has to paint or measure.
 * The lines come as UTF-8 bytes from a source, either the text kept here or one set from outside,
 * and a source that changes must be followed by linesChanged(), which drops the selection and the
 * offset index and brings scroll bars and painting up to date. Positions are a line and a UTF-16
 * column; offsets count the whole text with one line feed between lines. Painting, hit testing and
 * character rectangles share one line layout, so that they agree on where a character is.
 */
#include "LargeTextView.h"

#include "LargeTextAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <cstring>
#include <limits>

namespace vantor {

namespace {

// Pixels before the text. Painting, hit testing and scrolling all shift by it and must keep using
// the same value.
constexpr int margin = 6;

// Whether no byte has its high bit set, eight bytes at a time.
bool isAscii(std::string_view bytes)
{
    std::uint64_t seen = 0;
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        // Copying makes the read valid at any alignment. Byte order does not matter, as the mask
        // below tests the same bit in each of the eight bytes.
        std::memcpy(&word, bytes.data() + i, 8);
        seen |= word;
    }
    for (; i < bytes.size(); ++i)
        seen |= static_cast<unsigned char>(bytes[i]);
    return (seen & 0x8080808080808080ULL) == 0;
}

// The length of a line in UTF-16 units, without decoding an ASCII line.
qsizetype utf16Length(std::string_view bytes)
{
    if (isAscii(bytes))
        return qsizetype(bytes.size());
    // Other lines are decoded, so the count matches lineText(): "é€" is five bytes but two units.
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())).size();
}

} // namespace

// Where every 128th line starts, as an offset into the text.
struct LargeTextView::OffsetIndex {
    // A larger stride saves memory but makes a lookup measure more lines, as it walks on from the
    // nearest entry before it.
    static constexpr qsizetype stride = 128;
    std::vector<qsizetype> starts;
    qsizetype count = 0;
};

// A text the view keeps, with an index of where its lines start.
class LargeTextView::KeptText final : public Lines {
public:
    // Takes the text over and scans it once. "a\nbc\n" first gives the starts 0, 2 and 5; 5 is the
    // size of the text, so it is dropped and two lines remain, the longest of 2 bytes.
    void assign(std::string text)
    {
        m_text = std::move(text);
        // The first line starts at 0 even in an empty text, so a kept text has at least one line.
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

    // Gives a view into the kept text, good until the next assign(). The line's ending is left
    // out, "\r\n" as well as "\n": for "a\r\n" the end moves from 3 to 1. An index past the last
    // line gives an empty view.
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

// The source points at the empty kept text from the start, so m_lines can be used before any text
// is set.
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
    installLargeTextAccessible();
}

// Defined here, where KeptText and OffsetIndex are complete types, as their unique pointers need
// to delete them.
LargeTextView::~LargeTextView() = default;

void LargeTextView::setText(std::string text)
{
    m_keptText->assign(std::move(text));
    setLines(m_keptText.get());
}

void LargeTextView::setLines(const Lines *lines)
{
    // The source is not owned: it must outlive its use here or be replaced first. Null goes back
    // to the text last given to setText().
    m_lines = lines ? lines : m_keptText.get();
    linesChanged();
}

void LargeTextView::linesChanged()
{
    followChange(std::nullopt);
}

void LargeTextView::linesChanged(size_t first, size_t removed, size_t added)
{
    followChange(ChangedLines{first, removed, added});
}

// Without line numbers anything may have changed, and the whole viewport is painted again. With
// them just the rows touched are, unless a selection was lost or the scroll position moved.
void LargeTextView::followChange(std::optional<ChangedLines> lines)
{
    // Asked before the positions are reset, since afterwards there is no selection left to tell
    // of.
    const bool hadSelection = hasSelection();
    m_anchor = m_cursor = Position{};
    m_selecting = false;
    m_offsets.reset();
    // Read before the ranges are updated: a shorter text can push a scroll value back, which moves
    // the rows that are already painted.
    const int top = verticalScrollBar()->value(), left = horizontalScrollBar()->value();
    updateScrollBars();
    if (!lines || hadSelection || top != verticalScrollBar()->value() || left != horizontalScrollBar()->value()) {
        viewport()->update();
    } else if (lines->removed != 0 || lines->added != 0) {
        const auto [first, removed, added] = *lines;
        // The changed lines, and all below them when the lines after them
        // moved; a partly shown last row counts.
        const int height = lineHeight();
        const qsizetype shown = firstVisibleLine();
        const qsizetype rows = viewport()->height() / height + 1;
        // The first changed line, held within the rows on screen. A change below them makes from
        // equal to the end of the range, and nothing is painted.
        const qsizetype from = std::max(shown, qsizetype(std::min<size_t>(first, size_t(shown + rows))));
        qsizetype to = shown + rows;
        if (removed == added && first + added < size_t(to))
            to = qsizetype(first + added);
        if (from < to)
            viewport()->update(QRect(0, int(from - shown) * height, viewport()->width(), int(to - from) * height));
    }
    if (hadSelection)
        emit selectionChanged();
    // Called even when no selection was lost, because whether Select All applies depends on the
    // text too.
    editStateChanged(this);
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::VisibleDataChanged);
        QAccessible::updateAccessibility(&changed);
        announceSelection();
    }
}

std::string_view LargeTextView::lineBytes(qsizetype line) const
{
    // A line outside the text reads as empty, so callers need no check of their own.
    if (line < 0 || size_t(line) >= m_lines->count())
        return {};
    return m_lines->line(size_t(line));
}

QString LargeTextView::lineText(qsizetype line) const
{
    const std::string_view bytes = lineBytes(line);
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

QString LargeTextView::shownLineText(qsizetype line, bool *whole) const
{
    const std::string_view bytes = lineBytes(line);
    *whole = qsizetype(bytes.size()) <= longestShownLine;
    if (*whole)
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    // A UTF-8 byte gives at most one UTF-16 unit and four at least one: no
    // more is decoded than can be shown.
    size_t cut = std::min(bytes.size(), size_t(longestShownLine) * 4 + 4);
    // Steps back over UTF-8 continuation bytes, so that the cut falls between characters and no
    // half character is decoded.
    while (cut > 0 && cut < bytes.size() && (static_cast<unsigned char>(bytes[cut]) & 0xc0) == 0x80)
        --cut;
    QString text = QString::fromUtf8(bytes.data(), qsizetype(cut));
    *whole = cut == bytes.size() && text.size() <= longestShownLine;
    if (text.size() > longestShownLine) {
        qsizetype shown = longestShownLine;
        // A surrogate pair at the cut is dropped whole, as its first half alone is no character.
        if (text[shown - 1].isHighSurrogate())
            --shown;
        text.truncate(shown);
    }
    return text;
}

qsizetype LargeTextView::lineLength(qsizetype line) const
{
    // UTF-16 units from the bytes, without decoding them: one for each
    // character, two for those beyond the Basic Multilingual Plane.
    qsizetype length = 0;
    for (const char c : lineBytes(line)) {
        const auto byte = static_cast<unsigned char>(c);
        // Continuation bytes add nothing and a lead byte of four adds a second unit. Characters of
        // 1, 3 and 4 bytes thus give 1 + 1 + 2 = 4 units from 8 bytes.
        length += (byte & 0xc0) != 0x80;
        length += byte >= 0xf0;
    }
    return length;
}

LargeTextView::Position LargeTextView::clamped(Position position) const
{
    // The line is settled first, because the range of the column depends on it. std::clamp needs a
    // line count of at least 1 here.
    position.line = std::clamp<qsizetype>(position.line, 0, lineCount() - 1);
    position.column = std::clamp<qsizetype>(position.column, 0, lineLength(position.line));
    return position;
}

QString LargeTextView::selectedText() const
{
    const auto [from, to] = std::minmax(m_anchor, m_cursor);
    return textBetween(from, to);
}

QString LargeTextView::textBetween(Position from, Position to) const
{
    from = clamped(from);
    to = clamped(to);
    if (to <= from)
        return {};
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
    // Compared after clamping, so mouse moves that stay on one character cause neither painting
    // nor signals.
    if (anchor == m_anchor && cursor == m_cursor)
        return;
    m_anchor = anchor;
    m_cursor = cursor;
    viewport()->update();
    emit selectionChanged();
    editStateChanged(this);
    announceSelection();
}

void LargeTextView::announceSelection()
{
    // Checked first, because offsetOf() may have to measure the whole text, which is wasted when
    // no assistive tool listens.
    if (!QAccessible::isActive())
        return;
    const int cursor = int(offsetOf(m_cursor));
    if (hasSelection()) {
        const auto [from, to] = std::minmax(m_anchor, m_cursor);
        QAccessibleTextSelectionEvent event(this, int(offsetOf(from)), int(offsetOf(to)));
        // The cursor is told apart from the range, as it is at the start of a selection made
        // backwards.
        event.setCursorPosition(cursor);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextCursorEvent event(this, cursor);
        QAccessible::updateAccessibility(&event);
    }
}

// Builds the index on first use and keeps it until followChange() drops it. With lines of 9 units,
// each takes 10 with its line feed, so the entries are 0, 1280, 2560 and so on.
const LargeTextView::OffsetIndex &LargeTextView::offsets() const
{
    if (!m_offsets) {
        auto index = std::make_unique<OffsetIndex>();
        const qsizetype lines = lineCount();
        index->starts.reserve(size_t(lines / OffsetIndex::stride + 1));
        qsizetype offset = 0;
        for (qsizetype line = 0; line < lines; ++line) {
            if (line % OffsetIndex::stride == 0)
                index->starts.push_back(offset);
            offset += utf16Length(lineBytes(line)) + 1;
        }
        index->count = offset - 1; // no line feed after the last line
        m_offsets = std::move(index);
    }
    return *m_offsets;
}

qsizetype LargeTextView::characterCount() const
{
    return offsets().count;
}

qsizetype LargeTextView::offsetOf(Position position) const
{
    position = clamped(position);
    // The first line needs no index (the cursor of a new text is there).
    if (position.line == 0)
        return position.column;
    const OffsetIndex &index = offsets();
    const qsizetype chunk = position.line / OffsetIndex::stride;
    qsizetype offset = index.starts[size_t(chunk)];
    for (qsizetype line = chunk * OffsetIndex::stride; line < position.line; ++line)
        offset += utf16Length(lineBytes(line)) + 1;
    return offset + position.column;
}

LargeTextView::Position LargeTextView::positionAtOffset(qsizetype offset) const
{
    const OffsetIndex &index = offsets();
    offset = std::clamp<qsizetype>(offset, 0, index.count);
    // Finds the first entry beyond the offset; the one before it starts the stretch that holds it.
    // The first entry is 0 and the offset is not negative, so there is one.
    const auto after = std::upper_bound(index.starts.begin(), index.starts.end(), offset);
    const qsizetype chunk = qsizetype(after - index.starts.begin()) - 1;
    qsizetype line = chunk * OffsetIndex::stride;
    qsizetype start = index.starts[size_t(chunk)];
    const qsizetype last = lineCount() - 1;
    for (;; ++line) {
        const qsizetype length = utf16Length(lineBytes(line));
        if (offset <= start + length || line == last)
            return Position{line, std::min(offset - start, length)};
        start += length + 1;
    }
}

QRect LargeTextView::characterRect(Position position) const
{
    position = clamped(position);
    const int height = lineHeight();
    const qsizetype row = position.line - firstVisibleLine();
    // A line scrolled out of the viewport has no rectangle, and returning early saves its layout.
    if (row < 0 || row * height >= viewport()->height())
        return {};
    QTextLayout layout;
    layoutLine(layout, position.line);
    const QTextLine line = layout.lineAt(0);
    const qreal left = line.cursorToX(int(position.column));
    // After the last character there is none to measure, so the place of the cursor gets an
    // average width.
    const qreal right = position.column < layout.text().size() ? line.cursorToX(int(position.column) + 1)
                                                              : left + fontMetrics().averageCharWidth();
    const int x = margin - horizontalScrollBar()->value();
    return QRectF(x + left, qreal(row) * height, std::max<qreal>(1, right - left), height).toAlignedRect();
}

void LargeTextView::ensureVisible(Position position)
{
    position = clamped(position);
    const int visibleLines = std::max(1, viewport()->height() / lineHeight());
    if (position.line < firstVisibleLine())
        scrollToLine(position.line);
    else if (position.line >= firstVisibleLine() + visibleLines)
        scrollToLine(position.line - visibleLines + 1);
    QTextLayout layout;
    layoutLine(layout, position.line);
    // In the coordinates of the whole line, which the scroll bar moves.
    const int x = int(layout.lineAt(0).cursorToX(int(position.column))) + margin;
    QScrollBar *bar = horizontalScrollBar();
    if (x < bar->value())
        bar->setValue(std::max(0, x - margin));
    else if (x > bar->value() + viewport()->width() - margin)
        bar->setValue(x - viewport()->width() + margin);
}

void LargeTextView::selectAll()
{
    const qsizetype last = lineCount() - 1;
    setSelection(Position{}, Position{last, lineLength(last)});
}

void LargeTextView::copy()
{
    // Without a selection the clipboard keeps what it holds.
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
    // At least 1, because heights are divided by it.
    return std::max(1, fontMetrics().lineSpacing());
}

qsizetype LargeTextView::firstVisibleLine() const
{
    // The vertical scroll bar counts lines, not pixels, so its value is the line on top.
    return verticalScrollBar()->value();
}

void LargeTextView::scrollToLine(qsizetype line)
{
    verticalScrollBar()->setValue(int(std::clamp<qsizetype>(line, 0, lineCount() - 1)));
}

void LargeTextView::updateScrollBars()
{
    // Whole rows only; counting a cut-off one would leave the last line partly hidden at the end
    // of the range. 100 lines with 30 visible give a range of 0 to 70.
    const int visibleLines = std::max(1, viewport()->height() / lineHeight());
    verticalScrollBar()->setRange(0, int(std::max<qsizetype>(0, lineCount() - visibleLines)));
    verticalScrollBar()->setPageStep(visibleLines);
    verticalScrollBar()->setSingleStep(1);
    // Bytes overcount the characters of non-ASCII lines, which only adds room.
    const int charWidth = std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('M')));
    // The width is estimated from the longest line's bytes rather than measured. The cap follows
    // what is shown of a line, with one more character for the ellipsis, and the product is made
    // in 64 bits.
    const qint64 contentWidth =
        qint64(std::min(m_lines->longest(), size_t(longestShownLine) + 1)) * charWidth + 2 * margin;
    // Kept to half of what an int holds, which leaves room for the sums made with scroll values.
    const int maxWidth = int(std::min<qint64>(contentWidth, std::numeric_limits<int>::max() / 2));
    horizontalScrollBar()->setRange(0, std::max(0, maxWidth - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(charWidth * 2);
}

// Lays a line out as a single unwrapped row at the origin, so callers read lineAt(0) and add
// margin and scrolling themselves.
void LargeTextView::layoutLine(QTextLayout &layout, qsizetype line) const
{
    bool whole = true;
    QString text = shownLineText(line, &whole);
    // An ellipsis marks a line that is shown only in part.
    if (!whole)
        text += QChar(0x2026);
    layout.setText(text);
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

void LargeTextView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const int height = lineHeight();
    const qsizetype first = firstVisibleLine();
    // Only the lines in the part to be painted are laid out, and one on
    // either side, whose tall glyphs may reach into it.
    const QRect dirty = event->rect();
    const qsizetype top = first + std::max(0, dirty.top() / height - 1);
    const qsizetype last = std::min(lineCount() - 1, first + std::max(0, dirty.bottom()) / height + 1);
    const int x = margin - horizontalScrollBar()->value();
    const auto [from, to] = std::minmax(m_anchor, m_cursor);
    QTextCharFormat selectionFormat;
    selectionFormat.setBackground(palette().brush(QPalette::Highlight));
    selectionFormat.setForeground(palette().brush(QPalette::HighlightedText));
    painter.setPen(palette().color(QPalette::Text));
    for (qsizetype line = top; line <= last; ++line) {
        QTextLayout layout;
        layoutLine(layout, line);
        QList<QTextLayout::FormatRange> selections;
        if (hasSelection() && line >= from.line && line <= to.line) {
            // The first and last selected lines use the columns of the selection's ends; lines
            // between them are selected from end to end.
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
    // A point above the viewport gives the line before the top one, so that dragging upwards has a
    // line to scroll to. Points below reach hidden lines by their y alone.
    if (viewportPoint.y() < 0 && line == firstVisibleLine() && line > 0)
        return Position{line - 1, 0};
    QTextLayout layout;
    layoutLine(layout, line);
    const qreal x = viewportPoint.x() - margin + horizontalScrollBar()->value();
    // Left of the text counts as column 0; elsewhere the cursor place nearest to the point is
    // taken.
    return Position{line, layout.lineAt(0).xToCursor(std::max<qreal>(0, x))};
}

// Follows the cursor up and down only, so dragging leaves the horizontal position alone, unlike
// ensureVisible().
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
            // An accepted override makes Qt deliver the key as an ordinary key press, which
            // keyPressEvent() then handles.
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
        // Line height and character width come from the font, and the scroll ranges are built from
        // both.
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
    // With Shift the old anchor stays and the selection grows or shrinks to the click; without it
    // both ends meet there, which clears the selection.
    setSelection(event->modifiers() & Qt::ShiftModifier ? m_anchor : position, position);
}

void LargeTextView::mouseMoveEvent(QMouseEvent *event)
{
    // The button is checked too, so a release that did not reach the view does not leave a
    // selection following the mouse.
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
    // Both ends start at the click and move outwards, the start looking at the character before
    // it. In "com.app.name": 1 a click inside the key selects com.app.name without its quotes;
    // between two spaces nothing is selected.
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
        // Moves the view alone; cursor and selection stay where they are, as with Ctrl+End below.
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
    // Arrow and page keys are left to the scroll area, which scrolls by the steps set in
    // updateScrollBars().
    QAbstractScrollArea::keyPressEvent(event);
}

} // namespace vantor
