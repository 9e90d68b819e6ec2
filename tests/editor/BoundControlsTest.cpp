/*
 * Drives form controls with simulated keys, clicks, wheel turns and focus changes, and checks what
 * they hand back and how they look. A bound control takes its value from a getter and gives an
 * edit to a setter; in the text controls, typing stays inside until the edit ends. The name field
 * is wired to a real store, and its setter also logs each text in setterTexts, so commits can be
 * counted even when the text is unchanged. Tests that move the focus show the window as active
 * first. Palette tests change the whole application and put the old palette back.
 */
#include "BoundColorButton.h"
#include "BoundComboBox.h"
#include "BoundTextField.h"
#include "BoundTextArea.h"
#include "EditorTestSupport.h"
#include "Form.h"
#include "PendingEdit.h"
#include "ScriptedPrompter.h"
#include "SourceStore.h"
#include "SpyArguments.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;

namespace {

// A window holding controls bound to the name of a real store's source,
// beside a plain field that the focus can move to.
class BoundControlsTest : public ::testing::Test {
public:
    // A layout made with the window as parent becomes the window's layout, and the window owns the
    // fields. The store is declared before the window, so it outlives the fields that read it.
    void SetUp() override
    {
        ScriptedPrompter::instance().reset();
        new QVBoxLayout(&window);
        other = new QLineEdit(&window);
        window.layout()->addWidget(other);
    }

    BoundTextField *addNameField()
    {
        auto *field = new BoundTextField(
            [this] { return QString::fromStdString(store.source().name); },
            [this](const QString &text) {
                setterTexts.push_back(text);
                store.update([&](Source &s) { s.name = text.toStdString(); });
            },
            &window);
        window.layout()->addWidget(field);
        return field;
    }

    void focus(QWidget *widget)
    {
        widget->setFocus(Qt::OtherFocusReason);
        // Focus can arrive after setFocus() returns, and hasFocus() needs an active window. A
        // failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(waitUntil([&] { return widget->hasFocus(); }));
    }

    SourceStore store;
    QWidget window;
    QLineEdit *other = nullptr;
    std::vector<QString> setterTexts;
};

} // namespace

TEST_F(BoundControlsTest, TextFieldCommitsOnceWhenEditingEnds)
{
    // Each way of ending an edit hands the full text over exactly once, also
    // when nothing was changed; the document goes through the store each time.
    struct Case {
        const char *name;
        std::function<void(BoundControlsTest &, BoundTextField *)> end;
    };
    const std::vector<Case> cases = {
        {"focus leaves", [](BoundControlsTest &t, BoundTextField *) { t.focus(t.other); }},
        {"Return", [](BoundControlsTest &, BoundTextField *f) { QTest::keyClick(f, Qt::Key_Return); }},
        {"Enter", [](BoundControlsTest &, BoundTextField *f) { QTest::keyClick(f, Qt::Key_Enter); }},
        {"Tab", [](BoundControlsTest &, BoundTextField *f) { QTest::keyClick(f, Qt::Key_Tab); }},
    };
    // The unchanged rounds come first. The four typed rounds then each add one "!" to the name
    // stored by the round before, which gives "My Source!!!!" at the end.
    for (const bool typeFirst : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (typeFirst ? ", after typing" : ", unchanged"));
            setterTexts.clear();
            auto *field = addNameField();
            showActive(window);
            focus(field);
            if (typeFirst) {
                field->end(false);
                QTest::keyClicks(field, "!");
            }
            // Watching starts after the typing, so the one change counted comes from ending the
            // edit.
            QSignalSpy changes(&store, &SourceStore::documentStateDidChange);
            c.end(*this, field);
            const QString expected = QString::fromStdString(store.source().name);
            ASSERT_EQ(setterTexts.size(), 1u);
            EXPECT_EQ(changes.count(), 1);
            EXPECT_TRUE(store.isDirty());
            EXPECT_EQ(setterTexts.front(), field->text());
            // Leaving the field after Return or Tab ends nothing more.
            focus(other);
            EXPECT_EQ(setterTexts.size(), 1u);
            delete field;
        }
    }
    EXPECT_EQ(store.source().name, "My Source!!!!");
}

TEST_F(BoundControlsTest, TypingOnlyReportsTheEdit)
{
    auto *field = addNameField();
    QSignalSpy edits(field, &QLineEdit::textEdited);
    showActive(window);
    focus(field);
    field->selectAll();
    QTest::keyClicks(field, "Ab");
    // The first key replaces the selected text, giving "A", and the second adds to it. Qt sends
    // textEdited for edits by the user and not for setText(), so the count below stays at 2.
    EXPECT_EQ(test::firstArguments<QString>(edits), (std::vector<QString>{"A", "Ab"}));
    EXPECT_TRUE(setterTexts.empty());
    EXPECT_FALSE(store.isDirty());

    field->setText("set by the program");
    EXPECT_EQ(edits.size(), 2);
    EXPECT_TRUE(setterTexts.empty());

    // Typing again after Return starts a new edit that focus-out ends.
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClicks(field, "c");
    focus(other);
    // Return hands over the text set by the program. setText() left the cursor at its end, so "c"
    // is added there, and the focus change hands over the longer text.
    EXPECT_EQ(setterTexts, (std::vector<QString>{"set by the program", "set by the programc"}));
}

TEST_F(BoundControlsTest, PendingEditIsCommittedForCommandsAndContextMenusEndNothing)
{
    auto *field = addNameField();
    showActive(window);
    focus(field);
    field->end(false);
    QTest::keyClicks(field, " 2");
    // A context menu takes the focus for a moment only.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    // Sent straight to the field, so the focus does not really move and the edit stays open for
    // the commit that follows.
    QApplication::sendEvent(field, &popup);
    EXPECT_TRUE(setterTexts.empty());

    commitPendingEdit(&window);
    EXPECT_EQ(store.source().name, "My Source 2");
    // The first call ended the edit without a change of focus; this one finds no open edit and
    // calls no setter.
    commitPendingEdit(&window);
    EXPECT_EQ(setterTexts.size(), 1u);
}

TEST_F(BoundControlsTest, TextAreaGivesBackUntouchedTextByteForByte)
{
    // A plain read from the text view would change this text: toPlainText() turns the no-break
    // space into a space and U+2028 and U+2029 into line feeds, and the carriage return is lost.
    // Untouched text has to come back as the getter gave it.
    const QString stored = QString::fromUtf8("one\u00a0two\u2028three\u2029four\r\nfive\ttab");
    std::vector<QString> committed;
    auto *area = new BoundTextArea([&] { return stored; }, [&](const QString &t) { committed.push_back(t); }, 80,
                                   &window);
    window.layout()->addWidget(area);
    showActive(window);
    EXPECT_EQ(area->height(), 80);
    focus(area->textView());
    focus(other);
    ASSERT_EQ(committed.size(), 1u);
    EXPECT_EQ(committed.front().toUtf8(), stored.toUtf8());
}

TEST_F(BoundControlsTest, TextAreaKeepsTypedSeparatorsAndTabMovesTheFocus)
{
    std::vector<QString> committed;
    auto *area = new BoundTextArea([] { return QString("a"); }, [&](const QString &t) { committed.push_back(t); }, 80,
                                   &window);
    // Made after the area, so it is next in the tab order, where the Tab below has to land.
    auto *after = new QLineEdit(&window);
    window.layout()->addWidget(area);
    window.layout()->addWidget(after);
    showActive(window);
    focus(area->textView());
    area->textView()->moveCursor(QTextCursor::End);
    QTest::keyClicks(area->textView(), QString::fromUtf8("\u00a0b"));
    QTest::keyClick(area->textView(), Qt::Key_Return, Qt::ShiftModifier); // a line separator
    QTest::keyClicks(area->textView(), "c");
    QTest::keyClick(area->textView(), Qt::Key_Return);
    QTest::keyClicks(area->textView(), "d");
    QTest::keyClick(area->textView(), Qt::Key_Tab);

    EXPECT_TRUE(after->hasFocus());
    ASSERT_EQ(committed.size(), 1u);
    // The no-break space and the line separator from Shift+Return survive as themselves, while
    // plain Return becomes a line feed. The final Tab adds no character; it ends the edit.
    EXPECT_EQ(committed.front().toUtf8(), QString::fromUtf8("a\u00a0b\u2028c\nd").toUtf8());

    focus(area->textView());
    QTest::keyClick(area->textView(), Qt::Key_Backtab);
    EXPECT_FALSE(area->textView()->toPlainText().contains('\t'));
    EXPECT_EQ(committed.size(), 2u);
}

TEST_F(BoundControlsTest, ComboBoxSelectsTheGetterValueAndHandsPicksToTheSetter)
{
    std::vector<QString> picked;
    const auto setter = [&](const QString &v) { picked.push_back(v); };
    BoundComboBox withEmpty({"games", "social"}, true, [] { return QString("utilities"); }, setter);
    EXPECT_EQ(withEmpty.count(), 3);
    EXPECT_EQ(withEmpty.itemText(0), "—");
    // "utilities" is not among the choices, so the empty item at index 0 is selected. The second
    // argument adds that item; without it, "social" below has index 1.
    EXPECT_EQ(withEmpty.currentIndex(), 0);

    BoundComboBox plain({"games", "social"}, false, [] { return QString("social"); }, setter);
    EXPECT_EQ(plain.currentIndex(), 1);
    EXPECT_EQ(plain.itemText(1), "social");

    // Picks through the keyboard, as a user would, including the "—" item.
    withEmpty.setFocus();
    QTest::keyClick(&withEmpty, Qt::Key_Down);
    QTest::keyClick(&withEmpty, Qt::Key_Up);
    // The keys go from index 0 to "games" and back. For the first item the setter gets an empty
    // string, not the dash that is shown.
    EXPECT_EQ(picked, (std::vector<QString>{"games", ""}));

    // Scrolling the form over an unfocused pop-up picks nothing.
    const auto wheel = [](BoundComboBox &popUp) {
        // A delta of 120 is one notch up, which would normally take a combo box from index 1 to 0.
        // At index 0 an ignored turn would look the same as one with nowhere to go.
        QWheelEvent event(QPointF(5, 5), popUp.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&popUp, &event);
    };
    wheel(plain);
    EXPECT_EQ(plain.currentIndex(), 1);
    EXPECT_EQ(picked.size(), 2u);
}

TEST_F(BoundControlsTest, ColorButtonReportsEachChosenColourAsHex)
{
    BoundColorButton well;
    QSignalSpy picks(&well, &BoundColorButton::colorPicked);
    well.setColor(Qt::white);
    EXPECT_TRUE(picks.empty());
    EXPECT_EQ(well.size(), QSize(34, 22));

    well.show();
    QTest::mouseClick(&well, Qt::LeftButton);
    ASSERT_NE(well.panel(), nullptr);
    EXPECT_TRUE(well.panel()->isVisible());
    EXPECT_FALSE(well.panel()->isModal());
    // Each change of colour in the open panel is reported at once, without waiting for it to be
    // closed or confirmed.
    well.panel()->setCurrentColor(QColor(255, 0, 0));
    well.panel()->setCurrentColor(QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(test::firstArguments<QString>(picks), (std::vector<QString>{"#FF0000", "#123456"}));
    EXPECT_EQ(well.color(), QColor(0x12, 0x34, 0x56));
}

TEST_F(BoundControlsTest, FormRowNamesItsControlAndIsItsBuddy)
{
    auto *field = addNameField();
    QWidget *row = Form::row("Source Name", field);
    QLabel *label = Form::rowLabel(row);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->buddy(), field);
    EXPECT_EQ(field->accessibleName(), "Source Name");
    EXPECT_EQ(label->width(), Form::labelWidth);
    EXPECT_TRUE(label->accessibleName().isEmpty());
    delete row;

    // A text area is read through its inner text view, which takes the focus.
    auto *area = new BoundTextArea([] { return QString(); }, [](const QString &) {}, 60);
    QWidget *areaRow = Form::row("Description", area);
    EXPECT_EQ(area->textView()->accessibleName(), "Description");
    // The two links differ: the accessible name is set on the inner view, while the buddy is the
    // area itself.
    EXPECT_EQ(Form::rowLabel(areaRow)->buddy(), area);
    delete areaRow;
}

TEST_F(BoundControlsTest, FieldFrameFollowsThePalette)
{
    auto *field = addNameField();
    field->resize(200, 22);
    const QPalette light = QApplication::palette();
    const auto frameAt = [&](const QPalette &palette) {
        setApplicationPalette(palette);
        const QImage image = field->grab().toImage();
        // In a field of 200 by 22, (100, 0) lies on the top border and (150, 11) halfway down, to
        // the right of the short name, so no letter gets into the background sample.
        return std::pair(image.pixelColor(100, 0), image.pixelColor(150, 11)); // border, background
    };
    const auto [lightBorder, lightBackground] = frameAt(light);
    const auto [darkBorder, darkBackground] = frameAt(darkPalette());
    setApplicationPalette(light);
    EXPECT_GT(lightBackground.lightness(), 200);
    EXPECT_LT(darkBackground.lightness(), 60);
    EXPECT_LT(lightBorder.lightness(), lightBackground.lightness());
    EXPECT_GT(darkBorder.lightness(), darkBackground.lightness());

    // While editing, the border takes the highlight colour.
    showActive(window);
    focus(field);
    const QColor focusedBorder = field->grab().toImage().pixelColor(100, 0);
    // A grey border has equal red and blue, so a lead of more than 40 shows a real blue and not
    // just another shade of grey.
    EXPECT_GT(focusedBorder.blue(), focusedBorder.red() + 40);
}

TEST_F(BoundControlsTest, TextAreaTextFollowsThePalette)
{
    auto *area = new BoundTextArea([] { return QString("Readable in the dark"); }, [](const QString &) {}, 60,
                                   &window);
    window.layout()->addWidget(area);
    window.resize(300, 120);
    const auto brightestTextPixel = [&] {
        const QImage image = area->grab().toImage();
        int brightest = 0;
        // Scans a strip at the top left, where the first line of text lies. The maximum is taken
        // because letter edges are blended and a single sample could miss the strokes.
        for (int y = 4; y < 24; ++y)
            for (int x = 6; x < 150; ++x)
                brightest = std::max(brightest, image.pixelColor(x, y).lightness());
        return brightest;
    };
    const QPalette light = QApplication::palette();
    window.show();
    // The window is already shown, so the area has to follow a change of palette, not just start
    // with the right one.
    setApplicationPalette(darkPalette());
    const int dark = brightestTextPixel();
    setApplicationPalette(light);
    EXPECT_GT(dark, 180); // light text on the dark background
}

TEST_F(BoundControlsTest, ATextFieldKeepsAStoredTextLongerThanQLineEditsLimitWhole)
{
    // QLineEdit cuts at 32,767 characters by default; Tab through the field
    // must store the text as it was.
    const std::string longName(50000, 'n');
    // The name is stored before the field is made, so the field loads it at full length. A cut
    // would leave 32,767 of the 50,000 characters.
    store.update([&](Source &s) { s.name = longName; });
    auto *field = addNameField();
    ASSERT_FALSE(field->holdsLongText());
    showActive(window);
    focus(field);
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_EQ(setterTexts.size(), 1u);
    EXPECT_EQ(store.source().name.size(), longName.size());
}
