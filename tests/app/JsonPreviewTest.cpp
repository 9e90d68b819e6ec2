/*
 * Tests a text view that indexes, selects, copies and scrolls by line and column, and a preview
 * that shows a store's JSON in such a view. The view's tests set its text directly and show it
 * where layout or mouse input matters. The preview's tests change the store and compare the view
 * with the store's own JSON, so they do not depend on a fixed text. Copies go through the
 * application's clipboard, which the tests share.
 */
#include "JsonPreview.h"
#include "LargeTextView.h"
#include "ScriptedPrompter.h"
#include "SourceStore.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QToolButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace vantor;
using Position = LargeTextView::Position;

TEST(LargeTextView, IndexesLinesWithoutAnEmptyLastLine)
{
    LargeTextView view;
    // Empty text still counts as one line. A newline at the end closes the last line and starts no
    // new one, while an empty line in the middle counts: "a\n\nb\n" has three. A carriage return
    // before the newline is not part of the line's text.
    const struct {
        std::string text;
        qsizetype lines;
        QString last;
    } cases[] = {
        {"", 1, ""},
        {"{}\n", 1, "{}"},
        {"{\n  \"a\": 1\n}", 3, "}"},
        {"a\n\nb\n", 3, "b"},
        {"x\r\ny\r\n", 2, "y"},
    };
    for (const auto &c : cases) {
        view.setText(c.text);
        EXPECT_EQ(view.lineCount(), c.lines) << c.text;
        EXPECT_EQ(view.lineText(view.lineCount() - 1), c.last) << c.text;
    }
}

TEST(LargeTextView, SelectionCopiesTheExactTextAcrossLinesAndNonAsciiCharacters)
{
    LargeTextView view;
    view.setText("{\n  \"name\": \"Café ☕ 𝄞\",\n  \"x\": 1\n}\n");
    // From after the emoji's space (a surrogate pair follows) into line 3.
    const QString line1 = view.lineText(1);
    // Columns count UTF-16 units, not bytes: the clef is at column 18 but at byte 21 of its line,
    // because é takes two bytes and ☕ three. A view that mixed up the two would cut the selection
    // in the wrong place.
    const qsizetype clef = line1.indexOf(QStringLiteral("𝄞"));
    view.setSelection(Position{1, clef}, Position{2, 5});
    EXPECT_EQ(view.selectedText(), QStringLiteral("𝄞\",\n  \"x\""));
    // Backwards selections give the same text.
    view.setSelection(Position{2, 5}, Position{1, clef});
    EXPECT_EQ(view.selectedText(), QStringLiteral("𝄞\",\n  \"x\""));

    view.copy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("𝄞\",\n  \"x\""));

    // The text ends in a newline but the selection does not, since no line follows it.
    view.selectAll();
    EXPECT_EQ(view.selectedText(), QString::fromUtf8("{\n  \"name\": \"Café ☕ 𝄞\",\n  \"x\": 1\n}"));
    // Out-of-range positions are clamped rather than read past the text.
    view.setSelection(Position{-3, -1}, Position{99, 99});
    EXPECT_EQ(view.selectedText(), QString::fromUtf8("{\n  \"name\": \"Café ☕ 𝄞\",\n  \"x\": 1\n}"));
}

TEST(LargeTextView, ShowsTheBeginningOfAHugeLineAndCopiesItWhole)
{
    LargeTextView view;
    // About 8 MiB on one line, ending in a two-byte character, so that the copy is also checked
    // for non-ASCII text far beyond what is shown.
    const std::string huge = "  \"name\": \"" + std::string(8 * 1024 * 1024, 'w') + "\u00e9\"";
    view.setText("{\n" + huge + "\n}\n");
    view.resize(600, 300);
    view.show();
    // The line is laid out to longestShownLine, from the left edge as usual.
    const LargeTextView::Position far = view.positionAt(QPoint(590, 5 + view.fontMetrics().lineSpacing()));
    EXPECT_EQ(far.line, 1);
    EXPECT_GT(far.column, 20);
    // The scroll range is bounded by the shown part of the line, with two wide characters to
    // spare, and not by its full length.
    EXPECT_LT(view.horizontalScrollBar()->maximum(),
              (LargeTextView::longestShownLine + 2) * view.fontMetrics().horizontalAdvance(QLatin1Char('M')));
    view.selectAll();
    EXPECT_EQ(view.selectedText().toStdString(), "{\n" + huge + "\n}");
    // 1 << 30 is far past the line's roughly 8 million characters, so the end is clamped. Starting
    // at column 2 leaves out the two leading spaces, hence substr(2).
    view.setSelection(Position{1, 2}, Position{1, 1 << 30});
    EXPECT_EQ(view.selectedText().toStdString(), huge.substr(2)) << "clamped to the whole line";
}

TEST(LargeTextView, MouseDragSelectsAndCtrlCCopies)
{
    LargeTextView view;
    view.resize(400, 300);
    view.setText("first line\nsecond line\nthird line\n");
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const int lineHeight = view.fontMetrics().lineSpacing();
    QWidget *viewport = view.viewport();
    const QPoint start(2, lineHeight / 2);                       // before "first"
    // One and a half line heights down is the middle of the second line, and the x position lies
    // to the right of its text, so the drag takes in that whole line.
    const QPoint end(viewport->width() - 2, lineHeight * 3 / 2); // past the end of "second line"
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    QTest::mouseMove(viewport, end);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, end);
    EXPECT_EQ(view.selectedText(), QStringLiteral("first line\nsecond line"));

    // Emptied first, so that the text found below can only come from the key press.
    QApplication::clipboard()->clear();
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("first line\nsecond line"));
}

TEST(LargeTextView, ReplacingTheTextKeepsTheScrollPositionWhereItCan)
{
    LargeTextView view;
    view.resize(300, 200);
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += "line " + std::to_string(i) + "\n";
    view.setText(text);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.scrollToLine(2500);
    view.setText(text + "more\n");
    EXPECT_EQ(view.firstVisibleLine(), 2500);
    view.setText("short\n");
    EXPECT_EQ(view.firstVisibleLine(), 0);
    EXPECT_FALSE(view.hasSelection());
}

class JsonPreviewTest : public ::testing::Test {
protected:
    void SetUp() override { ScriptedPrompter::instance().reset(); }
};

// The view must match the store after construction, after an edit and after a change of mode; the
// header names the mode and is not affected by the edit.
TEST_F(JsonPreviewTest, FollowsEditsAndTheTypeInHeaderAndText)
{
    SourceStore store;
    store.setMode(AppMode::Tesk);
    JsonPreview preview(store);
    EXPECT_EQ(preview.headerLabel()->text(), QStringLiteral("source.json · Tesk mode"));
    EXPECT_EQ(preview.textView()->text(), store.jsonText());

    store.update([](Source &source) { source.name = "Renamed"; });
    EXPECT_EQ(preview.textView()->text(), store.jsonText());
    EXPECT_NE(preview.textView()->text().find("\"Renamed\""), std::string::npos);
    EXPECT_EQ(preview.headerLabel()->text(), QStringLiteral("source.json · Tesk mode"));

    store.setMode(AppMode::Wend);
    EXPECT_EQ(preview.headerLabel()->text(), QStringLiteral("source.json · Wend mode"));
    EXPECT_EQ(preview.textView()->text(), store.jsonText());
}

TEST_F(JsonPreviewTest, CopyPutsAFreshTextOnTheClipboardNotTheViewsContent)
{
    SourceStore store;
    JsonPreview preview(store);
    // A change that reaches the store without a notification, as when the
    // preview has not refreshed yet.
    QObject::disconnect(&store, nullptr, nullptr, nullptr);
    store.update([](Source &source) { source.name = "Unseen"; });
    // Makes sure that the view is really out of date; otherwise a copy taken from the view would
    // pass as well.
    ASSERT_EQ(preview.textView()->text().find("Unseen"), std::string::npos);

    // The signal gives others a chance to commit pending input before the document is read, and
    // one copy must emit it exactly once.
    int commitRequests = 0;
    QObject::connect(&preview, &JsonPreview::aboutToReadDocument, [&] { ++commitRequests; });
    QTest::mouseClick(preview.copyButton(), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), store.jsonText());
    EXPECT_EQ(commitRequests, 1);
}

TEST_F(JsonPreviewTest, ReadsTheDocumentsLinesAndKeepsItsPlaceAcrossEdits)
{
    SourceStore store;
    // 300 apps give the JSON well over the 1200 lines that the scrolling below needs.
    store.update([](Source &source) {
        for (int i = 0; i < 300; ++i) {
            StoreApp app = StoreApp::makeNew();
            app.name = "App " + std::to_string(i);
            source.apps.push_back(app);
        }
    });
    JsonPreview preview(store);
    preview.resize(400, 300);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    LargeTextView *view = preview.textView();

    // Lines come out as the whole text has them, and a selection over many
    // of them copies exactly those bytes.
    const std::string text = store.jsonText();
    // Holds the byte offset at which each line starts. A newline at the very end adds no entry,
    // which matches how the view counts lines.
    std::vector<size_t> starts{0};
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' && i + 1 < text.size()) starts.push_back(i + 1);
    ASSERT_EQ(size_t(view->lineCount()), starts.size());
    // The difference of two starts includes the newline, so 1 is taken off.
    EXPECT_EQ(view->lineText(7).toStdString(), text.substr(starts[7], starts[8] - starts[7] - 1));
    view->setSelection(Position{5, 2}, Position{900, 3});
    // Adding columns to byte offsets works only while the text before them on both lines is ASCII.
    // The length is the end, starts[900] + 3, less the beginning, starts[5] + 2.
    EXPECT_EQ(view->selectedText().toStdString(), text.substr(starts[5] + 2, starts[900] + 3 - starts[5] - 2));

    view->scrollToLine(1200);
    store.update([](Source &source) { source.apps[150].name = "Renamed"; });
    EXPECT_EQ(view->firstVisibleLine(), 1200);
    EXPECT_FALSE(view->hasSelection());
    EXPECT_EQ(view->text(), store.jsonText());
    EXPECT_NE(view->text().find("\"Renamed\""), std::string::npos);
}
