// The JSON preview as a screen reader reads it: through Qt's accessibility
// interfaces of the text view.
#include "LargeTextView.h"

#include <QAccessible>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vantor;
using Position = LargeTextView::Position;

namespace {

// Null when Qt finds no interface for the view or the view's interface is not a text, so the tests
// assert on it before use. Qt keeps ownership of the interface; nobody here deletes it.
QAccessibleTextInterface *textOf(LargeTextView &view)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&view);
    return accessible ? accessible->textInterface() : nullptr;
}

// One answer of the text interface. The text is kept as UTF-8, while start and end count UTF-16
// units as QString does: "Café" is five bytes in text but spans four offsets. The end is
// exclusive.
struct Piece {
    std::string text;
    int start;
    int end;
};

// The call hands the range back through its two pointers, so the text and its offsets come from
// one and the same answer. before() and after() below work alike for the neighbouring piece.
Piece at(QAccessibleTextInterface *text, int offset, QAccessible::TextBoundaryType type)
{
    Piece piece;
    piece.text = text->textAtOffset(offset, type, &piece.start, &piece.end).toStdString();
    return piece;
}
Piece before(QAccessibleTextInterface *text, int offset, QAccessible::TextBoundaryType type)
{
    Piece piece;
    piece.text = text->textBeforeOffset(offset, type, &piece.start, &piece.end).toStdString();
    return piece;
}
Piece after(QAccessibleTextInterface *text, int offset, QAccessible::TextBoundaryType type)
{
    Piece piece;
    piece.text = text->textAfterOffset(offset, type, &piece.start, &piece.end).toStdString();
    return piece;
}

// The expected text is added to the offset failures, because several pieces are checked in a row
// and a bare number would not tell which one was wrong.
void expectPiece(const Piece &piece, const std::string &text, int start, int end)
{
    EXPECT_EQ(piece.text, text);
    EXPECT_EQ(piece.start, start) << text;
    EXPECT_EQ(piece.end, end) << text;
}

// The characters differ in width on purpose: in UTF-8 é takes two bytes, ☕ three and 𝄞 four, while
// in UTF-16 the first two take one unit and 𝄞 takes a surrogate pair. An offset counted in bytes
// or in code points would miss the expected ones.
const char *const json = "{\n  \"name\": \"Café ☕ 𝄞\",\n  \"x\": 1\n}\n";

} // namespace

TEST(LargeTextAccessible, IsAReadOnlyTextOfAllLinesWithoutTheLastLineFeed)
{
    LargeTextView view;
    view.setAccessibleName(QStringLiteral("JSON preview"));
    view.setText(json);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("JSON preview"));
    EXPECT_TRUE(accessible->state().readOnly);
    EXPECT_TRUE(accessible->state().multiLine);
    QAccessibleTextInterface *text = accessible->textInterface();
    ASSERT_NE(text, nullptr);

    // The same text less its final line feed, 35 units long. "Café" begins at 13, the clef at 20
    // and the third line at 25; the checks below count from these.
    const QString whole = QStringLiteral("{\n  \"name\": \"Café ☕ 𝄞\",\n  \"x\": 1\n}");
    EXPECT_EQ(text->characterCount(), whole.size());
    EXPECT_EQ(text->text(0, text->characterCount()), whole);
    const int cafe = int(whole.indexOf(QStringLiteral("Café")));
    const int clef = int(whole.indexOf(QStringLiteral("𝄞")));
    // The clef fills two units, so the range has to end at clef + 2 to hold it whole. The next
    // check starts there, at 22, and runs over the line feed to the x at 28.
    EXPECT_EQ(text->text(cafe, clef + 2), QStringLiteral("Café ☕ 𝄞"));
    EXPECT_EQ(text->text(clef + 2, int(whole.indexOf(QLatin1Char('x')))), QStringLiteral("\",\n  \""));

    // Lines with their line feeds, and the ones before and after.
    const int second = 2;
    const int third = int(whole.indexOf(QStringLiteral("  \"x\"")));
    expectPiece(at(text, cafe, QAccessible::LineBoundary), "  \"name\": \"Café ☕ 𝄞\",\n", second, third);
    expectPiece(before(text, cafe, QAccessible::LineBoundary), "{\n", 0, second);
    expectPiece(after(text, cafe, QAccessible::LineBoundary), "  \"x\": 1\n", third, third + 9);
    // The offset just behind the last character, 35, still belongs to the last line, so a cursor
    // at the end of the text can be read. One further, 36, is outside and gives an empty text.
    expectPiece(at(text, text->characterCount(), QAccessible::LineBoundary), "}", third + 9, third + 10);
    // The offset lies inside the word, on its second letter, and the answer still has to reach
    // back to the word's start.
    expectPiece(at(text, cafe + 1, QAccessible::WordBoundary), "Café", cafe, cafe + 4);
    expectPiece(at(text, clef, QAccessible::CharBoundary), "𝄞", clef, clef + 2);
    int start = 0, end = 0;
    EXPECT_TRUE(text->textAtOffset(text->characterCount() + 1, QAccessible::LineBoundary, &start, &end).isEmpty());
}

TEST(LargeTextAccessible, OffsetsHoldAcrossThousandsOfLinesAndEveryEdit)
{
    LargeTextView view;
    view.resize(400, 300);
    // Lines of different lengths, some of them not ASCII, past many of the
    // view's stretches of 128 lines.
    std::string bytes;
    QString whole;
    std::vector<int> starts;
    for (int i = 0; i < 3000; ++i) {
        // Every seventh line starts with é, one unit but two bytes, so byte offsets and text
        // offsets drift further apart with each of them.
        const std::string line = (i % 7 == 0 ? "é " : "line ") + std::to_string(i);
        bytes += line + "\n";
        starts.push_back(int(whole.size()));
        whole += QString::fromStdString(line) + QLatin1Char('\n');
    }
    // The interface counts no last line feed, so the expected text drops it too.
    whole.chop(1);
    view.setText(bytes);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QAccessibleTextInterface *text = textOf(view);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), whole.size());
    // The first and last lines, both sides of the edge at 128, and lines far beyond it, where an
    // error added up over earlier stretches would show.
    for (int line : {0, 127, 128, 129, 1000, 2047, 2999}) {
        const QString shown = view.lineText(line);
        SCOPED_TRACE(shown.toStdString());
        const int offset = starts[size_t(line)];
        EXPECT_EQ(view.offsetOf(Position{line, 0}), offset);
        EXPECT_EQ(view.positionAtOffset(offset + 2), (Position{line, 2}));
        // Every line but the last, 2999, is read with its line feed.
        EXPECT_EQ(at(text, offset + 1, QAccessible::LineBoundary).text,
                  shown.toStdString() + (line < 2999 ? "\n" : ""));
    }

    // The cursor set by a tool is the view's, and comes into view.
    const int far = int(view.offsetOf(Position{2500, 3}));
    text->setCursorPosition(far);
    EXPECT_EQ(view.cursorPosition(), (Position{2500, 3}));
    EXPECT_EQ(text->cursorPosition(), far);
    EXPECT_FALSE(view.hasSelection());
    EXPECT_LE(view.firstVisibleLine(), 2500);
    EXPECT_GT(view.firstVisibleLine(), 2400);
    const QRect where = text->characterRect(far);
    ASSERT_FALSE(where.isEmpty());
    // The rectangle's centre, given back as a point, must lead to the same character, so the two
    // directions are checked against each other.
    EXPECT_EQ(text->offsetAtPoint(where.center()), far);

    // A new text is read afresh.
    view.setText("short\nlines\n");
    // The same interface pointer is used on after the text is replaced. "short", a line feed and
    // "lines" make 11; offset 7 is the i of "lines", and the cursor is back at the start.
    EXPECT_EQ(text->characterCount(), 11);
    EXPECT_EQ(at(text, 7, QAccessible::LineBoundary).text, "lines");
    EXPECT_EQ(text->cursorPosition(), 0);
}

TEST(LargeTextAccessible, ASelectionMadeByAToolIsTheViewsAndTheViewsTheTools)
{
    LargeTextView view;
    view.resize(400, 300);
    view.setText(json);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QAccessibleTextInterface *text = textOf(view);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->selectionCount(), 0);

    // Backwards, from the end of "Café" to the start of "name".
    const QString whole = QString::fromUtf8(json).chopped(1);
    const int name = int(whole.indexOf(QStringLiteral("name")));
    const int cafe = int(whole.indexOf(QStringLiteral("Café")));
    text->setSelection(0, cafe + 4, name);
    EXPECT_EQ(view.selectedText(), QStringLiteral("name\": \"Café"));
    EXPECT_EQ(view.cursorPosition(), (Position{1, 3}));
    EXPECT_EQ(text->cursorPosition(), name);
    int start = -1, end = -1;
    ASSERT_EQ(text->selectionCount(), 1);
    // The range is reported in ascending order although the selection was made backwards; only the
    // cursor tells its direction.
    text->selection(0, &start, &end);
    EXPECT_EQ(start, name);
    EXPECT_EQ(end, cafe + 4);
    // Removing the selection leaves the cursor where it was, at the start of "name".
    text->removeSelection(0);
    EXPECT_FALSE(view.hasSelection());
    EXPECT_EQ(text->cursorPosition(), name);

    // What a person selects in the view, the tool reads.
    view.setSelection(Position{2, 0}, Position{3, 1});
    const int third = int(whole.indexOf(QStringLiteral("  \"x\"")));
    text->selection(0, &start, &end);
    EXPECT_EQ(start, third);
    EXPECT_EQ(end, whole.size());
    EXPECT_EQ(text->text(start, end), QStringLiteral("  \"x\": 1\n}"));
    EXPECT_EQ(text->cursorPosition(), whole.size());
}
