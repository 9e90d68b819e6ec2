/*
 * Gives assistive tools the text, cursor and selection of a large text view through Qt's
 * accessible text interface. A factory registered with Qt makes one interface object for a view;
 * it keeps no text, but turns offsets into line and column positions and back through the view.
 * Questions about characters, words, sentences and lines go to Qt's default readings, run over a
 * short copy of the neighbouring lines, and the offsets found are then shifted back to those of
 * the whole text.
 */
#include "LargeTextAccessible.h"

#include "LargeTextView.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <algorithm>

namespace vantor {

namespace {

using Position = LargeTextView::Position;

// The lines around one line, for Qt's own reading of characters, words,
// sentences and lines: as a line never wraps and a word never spans a line
// feed, the line before, the line and the line after hold what such a
// question asks for (a sentence is cut at their ends).
class LinesAround final : public QAccessibleTextInterface {
public:
    // All of the text.
    explicit LinesAround(const LargeTextView &view)
        : m_text(view.textBetween(Position{}, view.positionAtOffset(view.characterCount())))
    {
    }
    LinesAround(const LargeTextView &view, qsizetype line)
    {
        const qsizetype first = std::max<qsizetype>(0, line - 1);
        const qsizetype last = std::min(view.lineCount() - 1, line + 1);
        m_start = int(view.offsetOf(Position{first, 0}));
        m_text = view.textBetween(Position{first, 0}, Position{last, view.lineText(last).size()});
        // The last line's own line feed belongs to that line.
        if (last < view.lineCount() - 1)
            m_text += QLatin1Char('\n');
    }

    int start() const { return m_start; }

    QString text(int startOffset, int endOffset) const override
    {
        return m_text.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(m_text.size()); }

    // Never asked by Qt's reading of boundaries.
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        return {};
    }

private:
    QString m_text;
    int m_start = 0;
};

// A read-only, multi-line text with one selection. Offsets are those of the
// view: the whole text, lines joined by line feeds.
class LargeTextAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit LargeTextAccessible(LargeTextView *view) : QAccessibleWidget(view, QAccessible::EditableText) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast to the text interface matters: with two base classes its address differs from
        // that of the object, and Qt turns the void pointer straight back into that interface.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !view()->hasSelection())
            return;
        // std::minmax gives back references to its arguments, so both positions are kept in locals
        // that outlive from and to.
        const Position anchor = view()->anchorPosition();
        const Position cursor = view()->cursorPosition();
        const auto [from, to] = std::minmax(anchor, cursor);
        *startOffset = int(view()->offsetOf(from));
        *endOffset = int(view()->offsetOf(to));
    }
    int selectionCount() const override { return view()->hasSelection() ? 1 : 0; }
    // The view has a single selection, so adding one replaces it.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        // Removing the selection folds it onto the cursor, which stays where it is.
        if (selectionIndex == 0)
            view()->setSelection(view()->cursorPosition(), view()->cursorPosition());
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        // The end offset becomes the cursor and the start the anchor, so an end before the start
        // makes a backward selection. The cursor's side is the one scrolled into view.
        const Position cursor = at(endOffset);
        view()->setSelection(at(startOffset), cursor);
        view()->ensureVisible(cursor);
    }

    int cursorPosition() const override { return int(view()->offsetOf(view()->cursorPosition())); }
    void setCursorPosition(int position) override
    {
        const Position cursor = at(position);
        view()->setSelection(cursor, cursor);
        view()->ensureVisible(cursor);
    }

    QString text(int startOffset, int endOffset) const override
    {
        return view()->textBetween(at(startOffset), at(endOffset));
    }
    int characterCount() const override { return int(view()->characterCount()); }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                             int *endOffset) const override
    {
        return around(offset, type, startOffset, endOffset, &QAccessibleTextInterface::textBeforeOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                            int *endOffset) const override
    {
        return around(offset, type, startOffset, endOffset, &QAccessibleTextInterface::textAfterOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                         int *endOffset) const override
    {
        return around(offset, type, startOffset, endOffset, &QAccessibleTextInterface::textAtOffset);
    }

    QRect characterRect(int offset) const override
    {
        const QRect rect = view()->characterRect(at(offset));
        // The view gives an empty rectangle for a line that is scrolled out. It is passed on as a
        // null one, since mapping it would name a place on the screen.
        if (rect.isEmpty())
            return {};
        return QRect(view()->viewport()->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint inViewport = view()->viewport()->mapFromGlobal(point);
        // positionAt() settles for the nearest line and column, so a point outside the viewport
        // has to be refused here.
        if (!view()->viewport()->rect().contains(inViewport))
            return -1;
        return int(view()->offsetOf(view()->positionAt(inViewport)));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // The start is scrolled to last, so it is the end that stays visible when the range is
        // larger than the viewport.
        view()->ensureVisible(at(endIndex));
        view()->ensureVisible(at(startIndex));
    }
    // Plain text: one run without attributes.
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    // The cast holds because the constructor accepts nothing but a LargeTextView.
    LargeTextView *view() const { return static_cast<LargeTextView *>(widget()); }
    Position at(int offset) const { return view()->positionAtOffset(offset); }

    using Reading = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int *, int *) const;

    // Qt's reading of a boundary, over the lines around the offset's line
    // rather than the whole text. Only "no boundary" asks for all of it.
    QString around(int offset, QAccessible::TextBoundaryType type, int *startOffset, int *endOffset,
                   Reading reading) const
    {
        // An offset of -2 stands for the cursor. Other negative offsets, and those past the end,
        // give an empty text with both bounds -1; the offset just after the last character is
        // still accepted.
        if (offset == -2)
            offset = cursorPosition();
        const int count = characterCount();
        if (offset < 0 || offset > count) {
            *startOffset = *endOffset = -1;
            return {};
        }
        const LinesAround lines = type == QAccessible::NoBoundary ? LinesAround(*view())
                                                                  : LinesAround(*view(), at(offset).line);
        // LinesAround does not override the three readings, so Qt's own run here, on its text()
        // and characterCount(). If the copied lines start at offset 80, offset 105 is asked as 25,
        // and a word found at 20 to 30 is reported as 100 to 110.
        const QString text = (lines.*reading)(offset - lines.start(), type, startOffset, endOffset);
        // A negative bound means that nothing was found and must not be shifted into a real
        // offset.
        if (*startOffset >= 0)
            *startOffset += lines.start();
        if (*endOffset >= 0)
            *endOffset += lines.start();
        return text;
    }
};

QAccessibleInterface *makeAccessible(const QString &className, QObject *object)
{
    // Qt asks with the class names up an object's inheritance chain, so a subclass of the view is
    // matched as well. Null leaves the object to other factories.
    if (className == QLatin1String(LargeTextView::staticMetaObject.className()))
        if (auto *view = qobject_cast<LargeTextView *>(object))
            return new LargeTextAccessible(view);
    return nullptr;
}

} // namespace

void installLargeTextAccessible()
{
    // The initializer of a static local runs once, so the factory is registered a single time
    // however many views are made.
    static const bool installed = [] {
        QAccessible::installFactory(makeAccessible);
        return true;
    }();
    (void)installed;
}

} // namespace vantor
