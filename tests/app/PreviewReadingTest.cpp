// A screen reader reads what a person selects in the JSON preview with the
// mouse, and selects in it for them, on an X server of the test's own.
#include "HandsTestSupport.h"

#include "JsonPreview.h"
#include "LargeTextView.h"
#include "Preferences.h"
#include "ScriptedPrompter.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;

TEST(PreviewReadingTest, AToolReadsWhatTheMouseSelectsAndSelectsWhatTheKeysCopy)
{
    ScriptedPrompter::instance().reset();
    Preferences::setSuppressGuidedSetup(true);
    QTemporaryDir dir;
    auto window = openDocument(dir, sourceWithApps({"Alpha"}));
    LargeTextView *preview = window->preview()->textView();
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(preview);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("JSON preview"));
    QAccessibleTextInterface *text = accessible->textInterface();
    ASSERT_NE(text, nullptr);

    // From the start of the second line to the middle of the third.
    const int line = preview->fontMetrics().lineSpacing();
    dragWithMouse(preview->viewport(), QPoint(2, line * 3 / 2), QPoint(40, line * 5 / 2));
    ASSERT_TRUE(preview->hasSelection());
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(start, preview->lineText(0).size() + 1) << "the second line's start";
    EXPECT_EQ(text->text(start, end), preview->selectedText());
    EXPECT_EQ(text->cursorPosition(), end);
    EXPECT_TRUE(text->text(start, end).startsWith(preview->lineText(1) + QLatin1Char('\n')));

    // The tool reads the line under the pointer and selects it; Ctrl+C
    // copies what it selected.
    const QPoint third = preview->viewport()->mapToGlobal(QPoint(10, line * 5 / 2));
    const int offset = text->offsetAtPoint(third);
    ASSERT_GE(offset, 0);
    int lineStart = -1, lineEnd = -1;
    const QString read = text->textAtOffset(offset, QAccessible::LineBoundary, &lineStart, &lineEnd);
    EXPECT_EQ(read, preview->lineText(2) + QLatin1Char('\n'));
    text->setSelection(0, lineStart, lineEnd - 1);
    QApplication::clipboard()->clear();
    QTest::keyClick(windowOf(preview), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), preview->lineText(2));
}
