// One enormous unbroken word in an app's texts, as a hostile or broken source
// brings it: the form opens, the word survives untouched, and typing in it
// works as anywhere, with real keys on an X server of the test's own.
#include "HandsTestSupport.h"

#include "AppDelegate.h"
#include "AppMenus.h"
#include "AppSidebar.h"
#include "BoundTextArea.h"
#include "BoundTextField.h"
#include "EditableCellField.h"
#include "LongTextEdit.h"
#include "ModeEditorPane.h"
#include "Preferences.h"
#include "ScriptedPrompter.h"
#include "VersionsTableView.h"

#include <QApplication>
#include <QClipboard>
#include <QListView>
#include <QScrollArea>
#include <QTableView>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;

namespace {

// Letters without a space, each seventh one different, so that a lost or
// doubled stretch shows.
std::string word(size_t length)
{
    // Every seventh letter moves on through the alphabet: index 0 is a, 7 is b, 14 is c, and after
    // z at 175 it starts again with a at 182. The result is plain ASCII, so bytes and characters
    // count the same, which the index sums in the tests rely on.
    std::string out(length, 'a');
    for (size_t i = 0; i < length; i += 7)
        out[i] = char('a' + i / 7 % 26);
    return out;
}

// 2,097,152 letters. Strings of this size are compared with EXPECT_TRUE and ==, as EXPECT_EQ would
// print both of them on a failure.
constexpr size_t hugeLength = 2 * 1024 * 1024;

// Each test builds a source around one long text, opens it in a window with the app's form
// showing, sends keys and then looks at the store or at the saved file. Prompts and beeps go to
// the scripted prompter, whose count is reset before each test.
class LongTextHandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedPrompter::instance().reset();
        Preferences::setSuppressGuidedSetup(true);
        ASSERT_TRUE(dir.isValid());
    }

    // A window of a source whose app "Long" has this name and description,
    // and its one version this download URL.
    void open(const std::string &name, const std::string &description,
              const std::string &url = "https://example.org/a.ipa")
    {
        // Swaps the three sample texts in the JSON for the test's own. The lengths 25, 6 and 10
        // are those of the texts searched for; the name is matched with its quotes so that "About
        // Long" is not hit. The new texts go in unescaped, so they must not hold quotes,
        // backslashes or raw line breaks.
        std::string bytes = sourceWithApps({"Long"});
        bytes.replace(bytes.find("https://example.org/a.ipa"), 25, url);
        bytes.replace(bytes.find("\"Long\""), 6, '"' + name + '"');
        bytes.replace(bytes.find("About Long"), 10, description);
        window = openDocument(dir, bytes);
        // The file that the document was opened from, which savedApp() reads again.
        path = dir.filePath(QStringLiteral("hands.json"));
        buildMenuBar(window.get(), delegate);
        QTest::qWait(100);
        // Row 0 is the source and row 1 its only app; the click brings up the form that the
        // helpers below search.
        QListView *list = window->sidebar()->listView();
        click(list->viewport(), list->visualRect(list->model()->index(1, 0)).center());
    }

    // Finds the area by its accessible name among the visible ones and returns null if there is
    // none. The cast is unchecked: it relies on the Description area's text view being a
    // LongTextEdit.
    LongTextEdit *description() const
    {
        for (BoundTextArea *area : window->findChildren<BoundTextArea *>())
            if (area->textView()->accessibleName() == QStringLiteral("Description") && area->isVisible())
                return static_cast<LongTextEdit *>(area->textView());
        return nullptr;
    }
    // Searches afresh at each call, so a test can ask again after an undo or a new window instead
    // of keeping an old pointer.
    BoundTextField *name() const
    {
        for (BoundTextField *field : window->findChildren<BoundTextField *>())
            if (field->accessibleName() == QStringLiteral("Name") && field->isVisible()) return field;
        return nullptr;
    }
    // Double-clicks the version's Download URL cell, brought into view,
    // and returns the editor that opens.
    EditableCellField *editURL()
    {
        auto *versions = window->modeEditorPane()->findChild<VersionsTableView *>();
        // ASSERT needs a function that returns nothing, so the check here is an EXPECT followed by
        // a return of null.
        EXPECT_NE(versions, nullptr);
        if (!versions)
            return nullptr;
        QTableView *table = versions->tableView();
        window->modeEditorPane()->findChild<QScrollArea *>()->ensureWidgetVisible(table);
        // Lets the scrolling settle before the cell's place is worked out for the double-click.
        QTest::qWait(50);
        const QModelIndex cell = table->model()->index(0, 4);
        // Guards the fixed column number: if the columns were reordered, this would tell before
        // the wrong cell was edited.
        EXPECT_EQ(table->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Download URL"));
        doubleClick(table->viewport(), table->visualRect(cell).center());
        // Null as well when the double-click opened no editor and the focus is on something else.
        return qobject_cast<EditableCellField *>(QApplication::focusWidget());
    }
    // Reads the store's current value through a reference, so it is called again after each edit;
    // it needs at least one app with one version.
    const std::string &storedURL() const { return window->store().source().apps.front().versions.front().downloadURL; }

    // The app as Save wrote it to the file.
    StoreApp savedApp()
    {
        press(window.get(), QKeySequence::Save);
        EXPECT_FALSE(window->isWindowModified());
        // A second store loads the file from disk, so the result shows what was written and not
        // what the window still holds in memory. With no app in the file an empty one is returned,
        // and the caller's comparison fails.
        SourceStore reread;
        EXPECT_TRUE(reread.load(QUrl::fromLocalFile(path)));
        return reread.source().apps.empty() ? StoreApp() : reread.source().apps.front();
    }

    // The window is declared last and so destroyed first, while the delegate its menus were built
    // with and the directory of its file still exist.
    AppDelegate delegate;
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<DocumentWindow> window;
};

TEST_F(LongTextHandsTest, HugeWordsSurviveTabbingThroughTheFormAndSaving)
{
    const std::string hugeName = word(hugeLength);
    // Five letters longer than the name, so the two texts cannot be mistaken for each other.
    const std::string hugeDescription = word(hugeLength + 5);
    open(hugeName, hugeDescription);
    BoundTextField *field = name();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->holdsLongText());
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_EQ(field->text().left(14), QStringLiteral("aaaaaaabaaaaaa"));
    click(field, field->rect().center());
    type(field, QStringLiteral("zz"));
    EXPECT_EQ(ScriptedPrompter::instance().beeps, 2) << "typing into a held text beeps";
    // Leaving a field is when an edit would be stored, so tabbing on gives a held or merely
    // visited text its chance to be written back wrongly.
    for (int i = 0; i < 12; ++i)
        press(field, Qt::Key_Tab);
    EXPECT_TRUE(window->store().source().apps.front().name == hugeName) << "typing in the held name did nothing";

    // Something else changes, so that Save writes the file again.
    window->store().setAppField(QStringLiteral("Change Developer"), window->store().selection().appID(),
                                &StoreApp::developerName, std::string("Other"));
    const StoreApp app = savedApp();
    EXPECT_EQ(app.developerName, "Other");
    EXPECT_TRUE(app.name == hugeName) << "the name, byte for byte";
    EXPECT_TRUE(app.localizedDescription == hugeDescription) << "the description, byte for byte";
}

TEST_F(LongTextHandsTest, TypingAtTheEndOfAHugeDescriptionIsKept)
{
    const std::string hugeDescription = word(hugeLength);
    open("Long", hugeDescription);
    LongTextEdit *text = description();
    ASSERT_NE(text, nullptr);
    // The one word is spread over many blocks of the document, although it has no line break of
    // its own; the last check shows that these breaks do not reach the saved text.
    EXPECT_GE(text->document()->blockCount(), int(hugeLength / LongTextEdit::pieceLength));
    click(text->viewport(), text->viewport()->rect().center());
    press(text, Qt::Key_End, Qt::ControlModifier);
    type(text, QStringLiteral("xyz"));
    press(text, Qt::Key_Return);
    type(text, QStringLiteral("end"));
    press(text, Qt::Key_Tab);
    // The letters, the line break and the letters after it were stored as one step when Tab left
    // the area.
    ASSERT_EQ(window->store().history().count(), 1);
    EXPECT_TRUE(savedApp().localizedDescription == hugeDescription + "xyz\nend");
}

TEST_F(LongTextHandsTest, KeysAtABreakBetweenPiecesActOnTheLettersBesideIt)
{
    // Three pieces: "0123…" ends the first and "ABCD…" begins the second.
    const size_t piece = LongTextEdit::pieceLength;
    std::string letters = word(3 * piece);
    // Replaces the last four letters of the first piece and the first four of the second, so each
    // letter beside the break can be told apart.
    letters.replace(piece - 4, 8, "0123ABCD");
    open("Long", letters);
    LongTextEdit *text = description();
    ASSERT_NE(text, nullptr);
    const QTextBlock second = text->document()->findBlockByNumber(1);
    // The break before this block is only one of layout: it takes a position in the document but
    // is not part of text().
    ASSERT_TRUE(LongTextEdit::continuesParagraph(second));
    ASSERT_TRUE(second.text().startsWith(QStringLiteral("ABCD")));
    click(text->viewport(), text->viewport()->rect().center());
    // Takes a document position, which also counts the breaks between pieces; the indexes into
    // expected do not. The second piece starts at piece + 1 in the document but at index piece in
    // the text.
    const auto putCursor = [&](int position) {
        QTextCursor cursor = text->textCursor();
        cursor.setPosition(position);
        text->setTextCursor(cursor);
    };
    std::string expected = letters;

    // In front of "A", just behind the break: Backspace has to skip the break and take the "3".
    // The cursor is then at index piece - 1, where Delete finds the "A".
    putCursor(second.position());
    press(text, Qt::Key_Backspace);
    expected.erase(piece - 1, 1); // "3"
    EXPECT_EQ(text->text().toStdString(), expected);
    press(text, Qt::Key_Delete);
    expected.erase(piece - 1, 1); // "A"
    EXPECT_EQ(text->text().toStdString(), expected);

    // The arrows take one letter a step across the break too.
    putCursor(text->document()->findBlockByNumber(1).position() - 1);
    press(text, Qt::Key_Right);
    type(text, QStringLiteral("r"));
    expected.insert(piece, "r"); // after "B"
    EXPECT_EQ(text->text().toStdString(), expected);
    for (int i = 0; i < 3; ++i)
        press(text, Qt::Key_Left);
    type(text, QStringLiteral("l"));
    expected.insert(piece - 2, "l"); // between "1" and "2"
    EXPECT_EQ(text->text().toStdString(), expected);

    // A typed line break in a piece that continues another is a real one.
    putCursor(text->document()->findBlockByNumber(2).position() + 10);
    // Counted from the end, because the cursor is in the last piece and no break lies behind it;
    // from the front the breaks would have to be taken off. The 1 is the closing paragraph mark
    // that characterCount() includes.
    const size_t at = expected.size() - (text->document()->characterCount() - 1 - text->textCursor().position());
    press(text, Qt::Key_Return);
    expected.insert(at, "\n");
    EXPECT_EQ(text->text().toStdString(), expected);

    // Copied across a break: the letters alone.
    putCursor(text->document()->findBlockByNumber(1).position() - 2);
    for (int i = 0; i < 4; ++i)
        press(text, Qt::Key_Right, Qt::ShiftModifier);
    press(text, QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("2BrC"));

    // Pasted: a long word and a line break come out exactly as they went in.
    const QString pasted = QString::fromStdString(word(2 * piece + 3) + "\n" + word(5));
    QApplication::clipboard()->setText(pasted);
    press(text, Qt::Key_End, Qt::ControlModifier);
    press(text, QKeySequence::Paste);
    expected += pasted.toStdString();
    EXPECT_EQ(text->text().toStdString(), expected);

    press(text, Qt::Key_Tab);
    EXPECT_TRUE(savedApp().localizedDescription == expected);
}

TEST_F(LongTextHandsTest, DeleteClearsAHeldNameForANewOne)
{
    // One letter over the limit is the shortest name that is held.
    open(word(BoundTextField::longestEditable + 1), "About");
    BoundTextField *field = name();
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->holdsLongText());
    click(field, field->rect().center());
    // In a held field Delete drops the whole text, not one letter, and makes the field an ordinary
    // empty one.
    press(field, Qt::Key_Delete);
    EXPECT_FALSE(field->holdsLongText());
    EXPECT_TRUE(field->text().isEmpty());
    type(field, QStringLiteral("Short"));
    press(field, Qt::Key_Return);
    EXPECT_EQ(window->store().source().apps.front().name, "Short");
    press(field, QKeySequence::Undo);
    EXPECT_EQ(window->store().source().apps.front().name.size(), size_t(BoundTextField::longestEditable + 1));
    EXPECT_TRUE(name()->holdsLongText()) << "the form shows what came back, held again";

    // At the limit a name is edited in place, whole.
    window.reset();
    const std::string longest = word(BoundTextField::longestEditable);
    open(longest, "About");
    ASSERT_FALSE(name()->holdsLongText());
    click(name(), name()->rect().center());
    press(name(), Qt::Key_End);
    // The limit decides how a text is opened, not how far it may grow: the name typed here ends
    // one letter over it and is stored whole.
    type(name(), QStringLiteral("q"));
    press(name(), Qt::Key_Return);
    EXPECT_TRUE(window->store().source().apps.front().name == longest + "q");
}

TEST_F(LongTextHandsTest, AHugeURLCellOpensHeldAndDeleteClearsItForANewOne)
{
    const std::string hugeURL = "https://example.org/" + word(hugeLength);
    open("Long", "About", hugeURL);
    EditableCellField *editor = editURL();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->holdsLongText());
    EXPECT_TRUE(editor->isReadOnly());
    // The first 1000 characters and the ellipsis, which is a single UTF-16 unit.
    EXPECT_EQ(editor->text().size(), 1001) << "the editor lays out the beginning alone";
    EXPECT_EQ(editor->text().toStdString(), hugeURL.substr(0, 1000) + "…");
    EXPECT_FALSE(editor->toolTip().isEmpty());
    type(editor, QStringLiteral("zz"));
    EXPECT_EQ(ScriptedPrompter::instance().beeps, 2) << "typing into a held text beeps";
    EXPECT_EQ(editor->text().size(), 1001);
    // Tab ends the edit (and opens the next cell, left as it is).
    press(editor, Qt::Key_Tab);
    // Closes the editor of the next cell, so that nothing is being edited when the history is
    // read.
    press(window.get(), Qt::Key_Escape);
    EXPECT_EQ(window->store().history().count(), 0) << "a held cell commits nothing";
    EXPECT_TRUE(storedURL() == hugeURL);

    editor = editURL();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->holdsLongText());
    press(editor, Qt::Key_Delete);
    EXPECT_FALSE(editor->holdsLongText());
    EXPECT_FALSE(editor->isReadOnly());
    EXPECT_TRUE(editor->text().isEmpty());
    // The editor's own undo cannot bring back the shown beginning as a text to commit.
    press(editor, QKeySequence::Undo);
    EXPECT_TRUE(editor->text().isEmpty());
    // Return commits the emptied cell, as one step that the undo below takes back.
    press(editor, Qt::Key_Return);
    EXPECT_EQ(storedURL(), "");
    EXPECT_EQ(window->store().history().count(), 1);

    press(window.get(), QKeySequence::Undo);
    EXPECT_TRUE(storedURL() == hugeURL) << "the URL, byte for byte";
    editor = editURL();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->holdsLongText()) << "what came back is held again";
    // Ends the edit without a change before the window is destroyed.
    press(editor, Qt::Key_Escape);
}

TEST_F(LongTextHandsTest, ACellAtTheLimitIsEditedInPlace)
{
    // The prefix is 20 characters long, so the whole URL is exactly as long as the limit allows;
    // the assertion below guards that sum.
    const std::string longest = "https://example.org/" + word(BoundTextField::longestEditable - 20);
    ASSERT_EQ(longest.size(), size_t(BoundTextField::longestEditable));
    open("Long", "About", longest);
    EditableCellField *editor = editURL();
    ASSERT_NE(editor, nullptr);
    ASSERT_FALSE(editor->holdsLongText());
    EXPECT_EQ(editor->text().size(), BoundTextField::longestEditable);
    press(editor, Qt::Key_End);
    type(editor, QStringLiteral("q"));
    press(editor, Qt::Key_Return);
    EXPECT_TRUE(storedURL() == longest + "q");
}

} // namespace
