#pragma once

#include "EditCommands.h"

#include <QAbstractScrollArea>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QTextLayout;

namespace vantor {

// A read-only view of a long UTF-8 text, such as the JSON of a source with
// thousands of apps. It reads the text a line at a time, from lines it is
// given or from a text it keeps and indexes itself, and lays out and paints
// only the lines on screen, so a view of lines kept elsewhere costs nothing
// per line when they change. Lines never wrap; a line longer than
// longestShownLine shows that much of itself and "…" (laying out a line of
// megabytes would freeze the window), while selecting and copying it takes
// it whole. The user can select with the mouse or Select All and copy the
// selection.
class LargeTextView : public QAbstractScrollArea, public EditTarget {
    Q_OBJECT

public:
    // A place in the text: a line and a column counted in UTF-16 units of
    // that line, as Qt's text classes count.
    struct Position {
        qsizetype line = 0;
        qsizetype column = 0;
        auto operator<=>(const Position &) const = default;
    };

    // Lines the view reads without copying them; a line is its UTF-8 bytes
    // without the line break.
    class Lines {
    public:
        virtual ~Lines() = default;
        virtual size_t count() const = 0;
        virtual std::string_view line(size_t index) const = 0;
        // The length in bytes of the longest line.
        virtual size_t longest() const = 0;
        // The whole text, with its line breaks.
        virtual std::string text() const = 0;
    };

    // In UTF-16 units.
    static constexpr qsizetype longestShownLine = 16384;

    explicit LargeTextView(QWidget *parent = nullptr);
    ~LargeTextView() override;

    // Replaces the text with one the view keeps. The scroll position stays
    // where it was as far as the new text allows; the selection is cleared.
    void setText(std::string text);
    // Shows lines kept elsewhere, which must outlive the view or be replaced
    // first. Call linesChanged() after each change of them.
    void setLines(const Lines *lines);
    // Follows a change of the lines as setText does.
    void linesChanged();
    // The same for a change of some lines: those before `first` are as they
    // were, the `removed` lines from there became `added` lines, and the
    // lines after them are as they were, moved by the difference. Only the
    // lines on screen that this changed or moved are painted again.
    void linesChanged(size_t first, size_t removed, size_t added);
    std::string text() const { return m_lines->text(); }
    qsizetype lineCount() const { return std::max<qsizetype>(1, qsizetype(m_lines->count())); }
    // One line without its line feed.
    QString lineText(qsizetype line) const;

    bool hasSelection() const { return m_anchor != m_cursor; }
    QString selectedText() const;
    void setSelection(Position anchor, Position cursor);
    // Where the selection began and where it ends (the text cursor).
    Position anchorPosition() const { return m_anchor; }
    Position cursorPosition() const { return m_cursor; }
    // The text between two positions, lines joined by line feeds.
    QString textBetween(Position from, Position to) const;

    // The text as assistive tools read it: one run of UTF-16 characters with
    // a line feed between lines, counted from its start. The index that maps
    // these offsets to lines is made on first use after the text changes,
    // from the lines' bytes, and keeps one offset per 128 lines; a mapping
    // then reads at most that many lines.
    qsizetype characterCount() const;
    qsizetype offsetOf(Position position) const;
    Position positionAtOffset(qsizetype offset) const;
    // Where a position's character is drawn, in the viewport; empty when
    // its line is out of view.
    QRect characterRect(Position position) const;
    // Scrolls so that the position is in view.
    void ensureVisible(Position position);
    // The position under a point of the viewport.
    Position positionAt(const QPoint &viewportPoint) const;
    // The first line shown at the top of the viewport.
    qsizetype firstVisibleLine() const;
    void scrollToLine(qsizetype line);

    // Copy and Select All, for the Edit menu.
    bool canEdit(EditCommand command) const override;
    void edit(EditCommand command) override;

public slots:
    void copy();
    void selectAll();

signals:
    void selectionChanged();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct ChangedLines {
        size_t first, removed, added;
    };
    // All lines when none are given.
    void followChange(std::optional<ChangedLines> lines);
    std::string_view lineBytes(qsizetype line) const;
    // The part of a line that is laid out, and whether that is all of it.
    QString shownLineText(qsizetype line, bool *whole) const;
    qsizetype lineLength(qsizetype line) const;
    void layoutLine(QTextLayout &layout, qsizetype line) const;
    Position clamped(Position position) const;
    int lineHeight() const;
    void updateScrollBars();
    void scrollToCursor();

    // Tells assistive tools where the cursor and selection are now.
    void announceSelection();

    class KeptText;
    struct OffsetIndex;
    const OffsetIndex &offsets() const;

    std::unique_ptr<KeptText> m_keptText;
    mutable std::unique_ptr<OffsetIndex> m_offsets;
    const Lines *m_lines;
    Position m_anchor;
    Position m_cursor;
    bool m_selecting = false;
};

} // namespace vantor
