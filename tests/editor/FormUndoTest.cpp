// A step undone or redone while the form of what it changed is shown: the
// controls show exactly what a form built afresh at that point shows, and
// are the same controls where the step only set fields.
#include "BoundColorButton.h"
#include "BoundComboBox.h"
#include "BoundTextArea.h"
#include "BoundTextField.h"
#include "FormsTestSupport.h"
#include "ImagePreviewView.h"
#include "ScriptedPrompter.h"
#include "TeskModeEditor.h"
#include "WendModeEditor.h"

#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;

namespace {

// What the form shows, control by control in the order they were built.
QStringList shown(ModeEditor &editor)
{
    // Widgets released with deleteLater() remain children until their deferred delete is handled.
    // Sending those events first keeps the controls of a replaced form out of the list.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList out;
    for (QWidget *w : editor.stack()->findChildren<QWidget *>()) {
        if (auto *field = qobject_cast<BoundTextField *>(w)) {
            // The record covers more than the text: the modified flag, the field's own undo
            // history and the cursor must also match a new form, so a field that is refreshed in
            // place cannot keep traces of the old value.
            out << QStringLiteral("field %1: %2 held=%3 modified=%4 undo=%5 cursor=%6")
                       .arg(field->accessibleName(), field->text())
                       .arg(field->holdsLongText())
                       .arg(field->isModified())
                       .arg(field->isUndoAvailable() || field->isRedoAvailable())
                       .arg(field->cursorPosition());
        } else if (auto *area = qobject_cast<BoundTextArea *>(w)) {
            QTextDocument *document = area->textView()->document();
            // Both the area's own text and that of its inner view are recorded, so a difference
            // between the two shows up.
            out << QStringLiteral("area %1: %2 | %3 undo=%4")
                       .arg(area->textView()->accessibleName(), area->text(), area->textView()->toPlainText())
                       .arg(document->isUndoAvailable() || document->isRedoAvailable());
        } else if (auto *combo = qobject_cast<BoundComboBox *>(w)) {
            out << QStringLiteral("combo: %1").arg(combo->currentIndex());
        } else if (auto *well = qobject_cast<BoundColorButton *>(w)) {
            out << QStringLiteral("well: %1").arg(well->color().name());
        } else if (auto *preview = qobject_cast<ImagePreviewView *>(w)) {
            out << QStringLiteral("preview: %1").arg(preview->loadedURL());
        } else if (auto *table = qobject_cast<QTableView *>(w)) {
            // Tables are read through the model, cell by cell as display text, with the number of
            // selected rows added after them.
            QAbstractItemModel *model = table->model();
            for (int row = 0; row < model->rowCount(); ++row)
                for (int column = 0; column < model->columnCount(); ++column)
                    out << QStringLiteral("cell %1,%2: %3").arg(row).arg(column).arg(model->index(row, column).data().toString());
            out << QStringLiteral("selected rows: %1").arg(table->selectionModel()->selectedRows().size());
        }
    }
    // The scroll position counts as well, so a form that was scrolled down must end up where a new
    // one stands.
    out << QStringLiteral("scrolled: %1").arg(editor.scrollArea()->verticalScrollBar()->value());
    return out;
}

template <typename Editor>
QStringList shownByANewForm(SourceStore &store)
{
    // A second editor on the same store, alive next to the tested one until this function returns.
    // The result is plain text, so it does not depend on the widgets.
    EditorWindow<Editor> fresh(store);
    return shown(*fresh.editor);
}

// One change to try. make performs it on the store, given the app's id. sameControls tells whether
// the form must keep its widgets or must have replaced them, and onSource picks the form of the
// source in place of the app's.
struct Step {
    const char *name;
    std::function<void(SourceStore &, const QUuid &)> make;
    bool sameControls;
    bool onSource = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the step's name in its messages,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const Step &step, std::ostream *os) { *os << step.name; }

class FormUndoTest : public ::testing::TestWithParam<Step> {
protected:
    // The prompter is one shared instance, so it is reset to keep one test's state from reaching
    // the next.
    FormUndoTest() { ScriptedPrompter::instance().reset(); }
};

// Opens the editor, performs the step, then undoes and redoes it. After each of the two it
// compares the form with a new one built on the store as it then stands, and checks whether the
// controls were kept.
template <typename Editor>
void checkUndoAndRedo(const Step &step)
{
    StoreWithApp document;
    SourceStore &store = document.store;
    const QUuid app = document.app().id;
    // Must come before the editor is created, so that it opens on the source. StoreWithApp has
    // selected the app.
    if (step.onSource) store.setSelection(Selection::source());
    EditorWindow<Editor> window(store);
    ModeEditor &editor = *window.editor;
    // The form scrolled down and a version selected, as a user leaves it.
    editor.scrollArea()->verticalScrollBar()->setValue(200);
    // Not every form has a versions table, so the pointer is checked first.
    if (editor.versionsTable()) editor.versionsTable()->tableView()->selectRow(0);
    // The tab stops stand for the identity of the controls. They are compared as pointers below,
    // so an equal-looking replacement still counts as a different control.
    const std::vector<QWidget *> controls = editor.tabStops();

    step.make(store, app);
    // Undo has to come first, since redo needs an undone step to bring back. Both passes compare
    // with the controls from before the step.
    for (bool undo : {true, false}) {
        SCOPED_TRACE(undo ? "undone" : "redone");
        if (undo) store.history().undo();
        else store.history().redo();
        EXPECT_EQ(shown(editor), shownByANewForm<Editor>(store));
        if (step.sameControls) EXPECT_EQ(editor.tabStops(), controls);
        else EXPECT_NE(editor.tabStops(), controls);
    }
}

TEST_P(FormUndoTest, TheFormShowsWhatANewFormWouldShow)
{
    {
        // Each editor type gets a run with a store of its own, so the two do not affect each
        // other.
        SCOPED_TRACE("Tesk");
        checkUndoAndRedo<TeskModeEditor>(GetParam());
    }
    {
        SCOPED_TRACE("Wend");
        checkUndoAndRedo<WendModeEditor>(GetParam());
    }
}

AppPermissions somePermissions()
{
    AppPermissions permissions;
    permissions.entitlements = {"com.example.one", "com.example.two"};
    permissions.privacy = {{"NSCameraUsageDescription", "To see"}};
    return permissions;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FormUndoTest,
    ::testing::Values(
        Step{"every field of the app at once",
             [](SourceStore &store, const QUuid &id) {
                 // All the edits go through a single perform() call, so one undo must take every
                 // one of them back together.
                 const EditPlace::InApp app{id};
                 SourceEdits edits;
                 edits.push_back(makeFieldEdit(app, &StoreApp::name, std::string("Renamed")));
                 edits.push_back(makeFieldEdit(app, &StoreApp::bundleIdentifier, std::string("org.example.renamed")));
                 edits.push_back(makeFieldEdit(app, &StoreApp::developerName, std::string("Someone")));
                 edits.push_back(makeFieldEdit(app, &StoreApp::subtitle, std::optional<std::string>("Sub")));
                 edits.push_back(makeFieldEdit(app, &StoreApp::localizedDescription, std::string("Line one\nLine two")));
                 edits.push_back(makeFieldEdit(app, &StoreApp::iconURL, std::string("file:///nowhere/icon.png")));
                 edits.push_back(makeFieldEdit(app, &StoreApp::tintColor, std::optional<std::string>("#112233")));
                 edits.push_back(makeFieldEdit(app, &StoreApp::category, std::optional<std::string>("games")));
                 edits.push_back(makeFieldEdit(app, &StoreApp::marketplaceID, std::optional<std::string>("12345")));
                 edits.push_back(makeFieldEdit(app, &StoreApp::appPermissions, somePermissions()));
                 store.perform(QStringLiteral("Import"), std::move(edits), Selection::app(id));
             },
             true},
        Step{"a name too long to edit",
             [](SourceStore &store, const QUuid &id) {
                 // Ten characters past the limit, to bring the field into the state that shown()
                 // records as held.
                 store.setAppField(QStringLiteral("Change Name"), id, &StoreApp::name,
                                   std::string(size_t(BoundTextField::longestEditable) + 10, 'x'));
             },
             true},
        Step{"a version's field",
             [](SourceStore &store, const QUuid &id) {
                 store.setVersionField(QStringLiteral("Change Version"), id, 0, &AppVersion::version, std::string("9.9"));
             },
             true},
        Step{"a version added",
             [](SourceStore &store, const QUuid &id) {
                 // This changes the number of versions and not just a field, so new controls are
                 // expected both after undo and after redo.
                 store.insertVersions(QStringLiteral("Add Version"), id, 0, {AppVersion::makeDefault()});
             },
             false},
        Step{"fields of the source",
             [](SourceStore &store, const QUuid &) {
                 // These edits belong to the source and need no app id. The second flag of this
                 // step makes the test open the source's form, where they are visible.
                 SourceEdits edits;
                 edits.push_back(makeFieldEdit(EditPlace::InSource{}, &Source::name, std::string("Renamed")));
                 edits.push_back(makeFieldEdit(EditPlace::InSource{}, &Source::description,
                                               std::optional<std::string>("About it")));
                 edits.push_back(makeFieldEdit(EditPlace::InSource{}, &Source::headerURL,
                                               std::optional<std::string>("file:///nowhere/header.png")));
                 edits.push_back(makeFieldEdit(EditPlace::InSource{}, &Source::tintColor,
                                               std::optional<std::string>("#445566")));
                 store.perform(QStringLiteral("Import"), std::move(edits), Selection::source());
             },
             true, true}));

} // namespace
