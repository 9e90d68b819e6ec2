#pragma once

#include <QAbstractScrollArea>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QTextLayout;

namespace vantor {

// A read-only view of a long UTF-8 text, such as the JSON of a source with
// thousands of apps. It keeps the bytes and an index of where each line
// starts, and lays out and paints only the lines on screen, so replacing the
// whole text costs one pass over it. Lines never wrap. The user can select
// with the mouse or Select All and copy the selection.
class LargeTextView : public QAbstractScrollArea {
    Q_OBJECT

public:
    // A place in the text: a line and a column counted in UTF-16 units of
    // that line, as Qt's text classes count.
    struct Position {
        qsizetype line = 0;
        qsizetype column = 0;
        auto operator<=>(const Position &) const = default;
    };

    explicit LargeTextView(QWidget *parent = nullptr);
    ~LargeTextView() override;

    // Replaces the text. The scroll position stays where it was as far as
    // the new text allows; the selection is cleared.
    void setText(std::string text);
    std::string_view text() const { return m_text; }
    qsizetype lineCount() const { return qsizetype(m_lineStarts.size()); }
    // One line without its line feed.
    QString lineText(qsizetype line) const;

    bool hasSelection() const { return m_anchor != m_cursor; }
    QString selectedText() const;
    void setSelection(Position anchor, Position cursor);
    // The position under a point of the viewport.
    Position positionAt(const QPoint &viewportPoint) const;
    // The first line shown at the top of the viewport.
    qsizetype firstVisibleLine() const;
    void scrollToLine(qsizetype line);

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
    std::string_view lineBytes(qsizetype line) const;
    void layoutLine(QTextLayout &layout, qsizetype line) const;
    // Where a position starts in the bytes of the whole text.
    size_t byteOffset(Position position) const;
    Position clamped(Position position) const;
    int lineHeight() const;
    void updateScrollBars();
    void scrollToCursor();

    std::string m_text;
    std::vector<size_t> m_lineStarts{0};
    size_t m_longestLineBytes = 0;
    Position m_anchor;
    Position m_cursor;
    bool m_selecting = false;
};

} // namespace vantor
