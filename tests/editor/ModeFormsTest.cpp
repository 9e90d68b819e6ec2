/*
 * Sends synthetic key events to the form that a WendModeEditor builds from a SourceStore, and
 * checks what travels each way between them. A test picks a selection, looks up the controls built
 * for it by anchor or label, types, and then reads the store. Typed text reaches the store when
 * the edit ends, through Tab, Return or a change of selection, so the order of leaving a field and
 * reading the store matters. The colour well and the image previews are ahead of that and follow
 * the text as it is typed.
 */
#include "BoundColorButton.h"
#include "BoundComboBox.h"
#include "BoundTextField.h"
#include "BoundTextArea.h"
#include "FormsTestSupport.h"
#include "ImagePreviewView.h"
#include "ScriptedPrompter.h"
#include "WendModeEditor.h"

#include <QColorDialog>
#include <QFile>
#include <QFrame>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;

namespace {

class ModeFormsTest : public ::testing::Test {
protected:
    // The prompter is one shared instance, while the fixture is built anew for each test, so the
    // reset keeps one test's state from reaching the next.
    ModeFormsTest() { ScriptedPrompter::instance().reset(); }

    void selectSource() { store.setSelection(Selection::source()); }
    // The app is filled in before it enters the store, so a single update carries it complete. It
    // is not selected here. Callers get the id and not a reference, because adding another app may
    // move the stored ones.
    QUuid addApp(const std::function<void(StoreApp &)> &fill = {})
    {
        StoreApp app = StoreApp::makeNew();
        if (fill) fill(app);
        store.update([&](Source &source) { source.apps.push_back(app); });
        return app.id;
    }
    // The id must belong to an app that is still in the store, because the index is used without a
    // check.
    const StoreApp &appWith(const QUuid &id) const { return store.source().apps[size_t(store.indexOfApp(id))]; }

    // Types into a control the way a user does, then leaves it with Tab.
    static void typeAndLeave(QWidget *control, const QString &text, bool replace = true)
    {
        // A line edit selects its whole text when focus comes by Tab but not when it comes by
        // mouse, so with replace off the old text is kept.
        control->setFocus(Qt::MouseFocusReason);
        if (replace) QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        // Empty text sends no characters that would overwrite the selection, so the old text has
        // to be deleted explicitly.
        if (replace && text.isEmpty()) QTest::keyClick(control, Qt::Key_Delete);
        // "Line one\nline two" gives two pieces with one Return between them. Empty text gives a
        // single empty piece, so nothing is typed.
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Return makes a new line only in a multi-line control; in a line edit it ends the
            // edit, so text with line breaks belongs in text areas.
            if (i > 0) QTest::keyClick(control, Qt::Key_Return);
            QTest::keyClicks(control, lines[i]);
        }
        // Losing the focus is what ends the edit, so callers can read the store right after this
        // call.
        QTest::keyClick(control, Qt::Key_Tab);
    }

    // The store is declared before the form so that it is built first and destroyed last; the form
    // works on it for its whole life.
    SourceStore store;
    EditorWindow<WendModeEditor> form{store};
};

} // namespace

TEST_F(ModeFormsTest, TheSourceFormHasItsSectionsWithTheSeparatorOnlyBetweenThem)
{
    // No selection has been made at this point: a fresh store already shows the source form.
    ASSERT_TRUE(form.named("tour.source.name"));
    for (const char *anchor : {"tour.source.name", "tour.source.subtitle", "tour.source.description",
                               "tour.source.icon", "tour.source.header", "tour.source.website", "tour.source.tint"})
        EXPECT_TRUE(form.named(QLatin1String(anchor))) << anchor;
    EXPECT_TRUE(form.labelled<BoundTextField>("Patreon URL"));

    const auto separators = form.window->findChildren<QFrame *>();
    std::vector<QFrame *> lines;
    // Labels and text edits are frames as well, so the shape is what singles out the separator
    // lines.
    for (QFrame *frame : separators)
        if (frame->frameShape() == QFrame::HLine && frame->isVisible()) lines.push_back(frame);
    ASSERT_EQ(lines.size(), 1u); // "Source" has none above it; "Apps" has one

    // The field's parent is its row. Geometry is relative to the parent widget, so the distances
    // below hold only while row, line and heading share one parent.
    QWidget *patreonRow = form.labelled("Patreon URL")->parentWidget();
    QLabel *apps = nullptr;
    for (QLabel *label : form.window->findChildren<QLabel *>())
        if (label->text() == "Apps" && label->isVisible()) apps = label;
    ASSERT_TRUE(apps);
    // QRect::bottom() is the last row inside the rectangle, hence the extra 1. A row from 0 with
    // height 20 has bottom 19, and a line at 36 gives 36 - 19 - 1 = 16 free pixels.
    EXPECT_EQ(lines[0]->geometry().top() - patreonRow->geometry().bottom() - 1, 16);
    EXPECT_EQ(apps->geometry().top() - lines[0]->geometry().bottom() - 1, 12);
}

// The name is a plain string and stays as "" when cleared, while the optional fields become
// nullopt. The subtitle starts out filled, so clearing it shows a real change from "Old" to
// absent.
TEST_F(ModeFormsTest, SourceRowsWriteRequiredTextAsTypedAndEmptyOptionalsAsAbsent)
{
    store.update([](Source &source) { source.subtitle = "Old"; });
    selectSource();
    // The update alone leaves fields that are already built as they are, so the load notification
    // is needed before "Old" can show up.
    store.documentDidLoad(); // rebuild with the new value
    ASSERT_EQ(form.named<BoundTextField>("tour.source.subtitle")->text(), "Old");

    struct Case {
        const char *anchor;
        QString typed;
        // The name is wrapped in an optional so that required and optional fields can go through
        // the same comparison.
        std::function<std::optional<std::string>(const Source &)> read;
    };
    const Case cases[] = {
        {"tour.source.name", "", [](const Source &s) { return std::optional(s.name); }},
        {"tour.source.subtitle", "", [](const Source &s) { return s.subtitle; }},
        {"tour.source.website", " https://example.org ", [](const Source &s) { return s.website; }},
        {"tour.source.icon", "https://example.org/i.png", [](const Source &s) { return s.iconURL; }},
        {"tour.source.header", "https://example.org/h.png", [](const Source &s) { return s.headerURL; }},
    };
    for (const Case &c : cases) {
        typeAndLeave(form.named(QLatin1String(c.anchor)), c.typed);
        // Text is compared untrimmed: the website keeps the blanks on both sides of the address.
        // Only an empty optional field is expected as nullopt.
        const std::optional<std::string> expected =
            c.typed.isEmpty() && std::string(c.anchor) != "tour.source.name" ? std::nullopt
                                                                              : std::optional(c.typed.toStdString());
        EXPECT_EQ(c.read(store.source()), expected) << c.anchor;
    }
    typeAndLeave(form.labelled("Patreon URL"), "https://patreon.example/me");
    EXPECT_EQ(store.source().patreonURL, "https://patreon.example/me");
    // The keys go to the inner text view, which is the widget that takes the focus and the typing.
    typeAndLeave(form.labelled<BoundTextArea>("Description")->textView(), "Line one\nline two");
    EXPECT_EQ(store.source().description, "Line one\nline two");
}

TEST_F(ModeFormsTest, AppRowsReadAndWriteTheirFields)
{
    const QUuid id = addApp([](StoreApp &app) {
        app.name = "Pilot";
        app.bundleIdentifier = "com.example.pilot";
        app.subtitle = "Fly";
        app.category = "games";
    });
    store.setSelection(Selection::app(id));
    EXPECT_EQ(form.named<BoundTextField>("tour.app.name")->text(), "Pilot");
    EXPECT_EQ(form.labelled<BoundTextField>("Subtitle")->text(), "Fly");
    // Nine items are the dash for "no category" at index 0 and the known categories after it, so
    // category n of the list, counted from 1, sits at index n.
    auto *category = form.labelled<BoundComboBox>("Category");
    ASSERT_TRUE(category);
    EXPECT_EQ(category->currentText(), "games");
    EXPECT_EQ(category->itemText(0), "—");
    EXPECT_EQ(category->count(), 9);

    typeAndLeave(form.named("tour.app.name"), "");
    typeAndLeave(form.named("tour.app.bundle"), "com.example.new");
    typeAndLeave(form.named("tour.app.developer"), "Ada");
    typeAndLeave(form.labelled("Subtitle"), "");
    typeAndLeave(form.named<BoundTextArea>("tour.app.description")->textView(), "About\nit");
    typeAndLeave(form.named("tour.app.icon"), "https://example.org/p.png");
    // The reference is taken after all the typing, so it shows the state that the last edit left
    // behind.
    const StoreApp &app = appWith(id);
    EXPECT_EQ(app.name, "");
    EXPECT_EQ(app.bundleIdentifier, "com.example.new");
    EXPECT_EQ(app.developerName, "Ada");
    EXPECT_EQ(app.subtitle, std::nullopt);
    EXPECT_EQ(app.localizedDescription, "About\nit");
    EXPECT_EQ(app.iconURL, "https://example.org/p.png");

    // The signal is emitted directly because activated stands for a user's choice; setting the
    // index in code would not emit it. The pointer found earlier is still good, as store edits do
    // not rebuild the form.
    category->activated(0);
    EXPECT_EQ(appWith(id).category, std::nullopt);
    category->activated(int(StoreApp::knownCategories.size())); // the last key
    EXPECT_EQ(appWith(id).category, "utilities");
}

TEST_F(ModeFormsTest, ColourWellAndFieldFollowEachOther)
{
    selectSource();
    auto *field = form.named<QWidget>("tour.source.tint")->findChild<BoundTextField *>();
    auto *well = form.named<QWidget>("tour.source.tint")->findChild<BoundColorButton *>();
    ASSERT_TRUE(field && well);
    // Without a tint in the document the well shows white, and the field offers its sample value
    // only as a placeholder, not as text.
    EXPECT_EQ(well->color(), QColor(Qt::white));
    EXPECT_EQ(field->placeholderText(), "#F54F32");

    well->openPanel();
    // Changing the current colour is enough: field and store follow while the panel is still open,
    // without the choice being accepted.
    well->panel()->setCurrentColor(QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(field->text(), "#123456");
    EXPECT_EQ(store.source().tintColor, "#123456");
    well->panel()->close();

    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    // In the three-digit form each digit counts twice, so "#00F" is 0, 0, 255.
    QTest::keyClicks(field, "#00F");
    EXPECT_EQ(well->color(), QColor(0, 0, 255));
    EXPECT_EQ(store.source().tintColor, "#123456"); // not before editing ends
    // "#00FX" is no colour, so the well falls back to white. The text itself is still written as
    // typed once Return ends the edit.
    QTest::keyClicks(field, "X");
    EXPECT_EQ(well->color(), QColor(Qt::white));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(store.source().tintColor, "#00FX");
}

TEST_F(ModeFormsTest, ImagePreviewsFollowTheTypedURL)
{
    selectSource();
    using URL = std::optional<std::string> Source::*;
    // The member pointer tells each round which field of the source has to stay empty while its
    // text is being typed.
    for (auto [anchor, url] : {std::pair<const char *, URL>{"tour.source.icon", &Source::iconURL},
                               std::pair<const char *, URL>{"tour.source.header", &Source::headerURL}}) {
        auto *field = form.named<BoundTextField>(QLatin1String(anchor));
        ASSERT_TRUE(field) << anchor;
        ImagePreviewView *preview = nullptr;
        // Preview and field are paired by their shared accessible name, so the two names have to
        // stay equal.
        for (auto *candidate : form.window->findChildren<ImagePreviewView *>())
            if (candidate->isVisible() && candidate->accessibleName() == field->accessibleName()) preview = candidate;
        ASSERT_TRUE(preview) << anchor;
        // In the second round this takes the focus from the icon field and ends its edit. That
        // writes iconURL only, so the check on headerURL is not disturbed.
        field->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(field, "file:///nowhere.png");
        EXPECT_EQ(preview->loadedURL(), "file:///nowhere.png") << anchor;
        EXPECT_EQ(store.source().*url, std::nullopt) << anchor; // the document waits for the edit to end
    }
}

TEST_F(ModeFormsTest, PermissionTextsFollowTheirLineRules)
{
    const QUuid id = addApp();
    store.setSelection(Selection::app(id));
    typeAndLeave(form.named<BoundTextArea>("tour.app.permissions")->textView(), "com.a\n\n   \ncom.b");
    EXPECT_EQ(appWith(id).appPermissions.entitlements, (std::vector<std::string>{"com.a", "com.b"}));

    // The second A replaces the first, "novalue" has no equals sign and "= x" has no key, which
    // leaves A = 3 and B = 2.
    typeAndLeave(form.labelled<BoundTextArea>("Privacy")->textView(), "B = 2\nA = 1\nA = 3\nnovalue\n= x");
    EXPECT_EQ(appWith(id).appPermissions.privacy, (std::map<std::string, std::string>{{"A", "3"}, {"B", "2"}}));
    // The rebuild replaces the typed text with one made from the stored map, so the lines come
    // back sorted by key and without the dropped ones.
    store.selectionDidChange();
    EXPECT_EQ(form.labelled<BoundTextArea>("Privacy")->textView()->toPlainText(), "A = 3\nB = 2");
}

// Tabbing through the permission texts must not rewrite permissions that
// their line form cannot express: the file stays byte for byte the same.
TEST_F(ModeFormsTest, TabbingThroughPermissionsKeepsTheFileUnchanged)
{
    // Reading these values back from their lines would change them: outer blanks would be trimmed,
    // the line break would split a reason in two, and the entry without a key would be lost.
    const QUuid id = addApp([](StoreApp &app) {
        app.appPermissions.entitlements = {" com.example.spaced ", "com.example.plain"};
        app.appPermissions.privacy = {{"NSCameraUsageDescription", "First line\nsecond line"},
                                      {"", "empty key"},
                                      {"NSMicrophoneUsageDescription", "   "}};
    });
    ScratchFolder folder;
    const QString path = QString::fromStdString(folder.path("source.json").string());
    ASSERT_TRUE(store.saveAs(QUrl::fromLocalFile(path)).ok());
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    // The bytes are taken now, because the save further down writes to the same path.
    const QByteArray saved = before.readAll();
    store.setSelection(Selection::app(id));

    for (QWidget *area : std::vector<QWidget *>{form.named<BoundTextArea>("tour.app.permissions")->textView(),
                                                form.labelled<BoundTextArea>("Privacy")->textView()}) {
        area->setFocus(Qt::TabFocusReason);
        QTest::keyClick(area, Qt::Key_Tab);
    }
    EXPECT_TRUE(store.isDirty()); // the setters still ran through the store
    // The store is dirty, so this writes the document again; equal bytes then show that the
    // permissions kept their exact values.
    ASSERT_TRUE(store.save().ok());
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), saved);
}

TEST_F(ModeFormsTest, TabCyclesThroughTheAppFormInBuildOrder)
{
    const QUuid id = addApp();
    store.setSelection(Selection::app(id));
    const std::vector<QWidget *> stops = form.editor->tabStops();
    ASSERT_EQ(stops.size(), 9u); // name, bundle, developer, subtitle, description, icon, tint, entitlements, privacy
    EXPECT_EQ(stops.front(), form.named("tour.app.name"));
    EXPECT_EQ(stops.back(), form.labelled<BoundTextArea>("Privacy")->textView());

    stops.front()->setFocus(Qt::TabFocusReason);
    // The index runs one past the last stop and wraps: with nine stops, i = 9 gives 9 % 9 = 0, so
    // the last Tab must lead back to the name.
    for (size_t i = 1; i <= stops.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), stops[i % stops.size()]) << i;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), stops.back());
}

TEST_F(ModeFormsTest, OnlySelectionAndLoadRebuildTheForm)
{
    selectSource();
    QWidget *name = form.named("tour.source.name");
    store.update([](Source &source) { source.name = "Changed elsewhere"; });
    // The same widget pointer as before shows that the form was not rebuilt. The field therefore
    // still has its old text, as the next check expects.
    EXPECT_EQ(form.named("tour.source.name"), name);
    EXPECT_NE(static_cast<BoundTextField *>(name)->text(), "Changed elsewhere");

    const QUuid id = addApp();
    store.setSelection(Selection::app(id));
    EXPECT_TRUE(form.named("tour.app.name"));
    EXPECT_FALSE(form.named("tour.source.name"));
    // The selection still names the removed app. The explicit notification makes the form rebuild,
    // and with no app to show it falls back to the placeholder.
    store.update([&](Source &source) { source.apps.clear(); });
    store.selectionDidChange();
    EXPECT_FALSE(form.named("tour.app.name"));
    bool placeholder = false;
    // Only visible labels count, so one left over from an earlier form cannot satisfy the check.
    for (QLabel *label : form.window->findChildren<QLabel *>())
        placeholder |= label->isVisible() && label->text() == "Select an app.";
    EXPECT_TRUE(placeholder);
    EXPECT_TRUE(form.editor->tabStops().empty());
}

// An edit still open when another app gets selected belongs to the app it
// was typed for.
TEST_F(ModeFormsTest, AnOpenEditLandsInItsOwnAppWhenTheSelectionMoves)
{
    const QUuid first = addApp([](StoreApp &app) { app.name = "First"; });
    const QUuid second = addApp([](StoreApp &app) { app.name = "Second"; });
    store.setSelection(Selection::app(first));
    auto *name = form.named<BoundTextField>("tour.app.name");
    name->setFocus();
    // The cursor goes behind "First", so that the typed text is appended to the name.
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClicks(name, " edited");
    // There is no Tab before this: the change of selection itself must end the edit, and the text
    // must go to the first app although the second is becoming current. The field is looked up
    // again afterwards because the form has been rebuilt.
    store.setSelection(Selection::app(second));
    EXPECT_EQ(appWith(first).name, "First edited");
    EXPECT_EQ(appWith(second).name, "Second");
    EXPECT_EQ(form.named<BoundTextField>("tour.app.name")->text(), "Second");
}

// A document loaded over the open one takes the field's place: what was typed
// into the old document's field does not leak into the new one.
TEST_F(ModeFormsTest, AnEditOfAReplacedDocumentIsDropped)
{
    ScratchFolder folder;
    const QString path = QString::fromStdString(folder.path("other.json").string());
    // The copy is saved before anything is typed, so it holds the untouched name that must be back
    // after loading.
    ASSERT_TRUE(store.saveAs(QUrl::fromLocalFile(path)).ok());
    selectSource();
    auto *name = form.named<BoundTextField>("tour.source.name");
    name->setFocus();
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClicks(name, " typed");
    // The edit is still open here. Were it written during the load, " typed" would end up in the
    // name of the new document.
    ASSERT_TRUE(store.load(QUrl::fromLocalFile(path)).ok());
    EXPECT_EQ(store.source().name, "My Source");
    EXPECT_EQ(form.named<BoundTextField>("tour.source.name")->text(), "My Source");
}

TEST_F(ModeFormsTest, EveryInputHasAnAccessibleName)
{
    const QUuid id = addApp();
    // The app must exist before it is selected, as a selection without an app gives a form with no
    // tab stops and the loop would check nothing.
    for (const Selection &selection : {Selection::app(id), Selection::source()}) {
        store.setSelection(selection);
        for (QWidget *stop : form.editor->tabStops())
            EXPECT_FALSE(stop->accessibleName().isEmpty()) << stop->metaObject()->className();
    }
}
