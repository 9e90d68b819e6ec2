/*
 * Builds a window with a toolbar and a scrolling form whose widgets carry the tour's anchor
 * identifiers as object names. The constructor sets up the toolbar and the column, then calls
 * replaceEditor, which puts in a new scroll area and has rebuildForm fill it from the store. Later
 * changes of type go through replaceEditor again, while changes of selection and loads only
 * rebuild the form. Widgets found by anchor are therefore short-lived and have to be looked up
 * again after such a change. The store is held by a plain pointer and must outlive the window's
 * use of it.
 */
#include "TourTestWindow.h"

#include "SourceStore.h"
#include "TourAnchorID.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor {

namespace {

// Returns the field in its own type, so callers can go on to size, fill or connect it. The layout
// hands label and field to the form widget as children, so they go when the form goes.
template <typename Field>
Field *addRow(QFormLayout *form, const QString &label, const char *anchorID, Field *field)
{
    field->setObjectName(QString::fromLatin1(anchorID));
    field->setAccessibleName(label);
    auto *title = new QLabel(label);
    title->setBuddy(field);
    form->addRow(title, field);
    return field;
}

QLineEdit *lineEdit(const std::string &text)
{
    auto *edit = new QLineEdit(QString::fromStdString(text));
    edit->setFixedWidth(240);
    return edit;
}

QPlainTextEdit *textArea(int height)
{
    auto *edit = new QPlainTextEdit;
    edit->setFixedSize(240, height);
    return edit;
}

// The anchor goes on the box, not on the button, so the highlighted area is the full 240 wide. The
// stretch takes up the rest of the row and keeps the button at its natural width.
QWidget *area(const QString &buttonTitle)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto *button = new QPushButton(buttonTitle);
    button->setAccessibleName(buttonTitle);
    row->addWidget(button);
    row->addStretch();
    box->setFixedWidth(240);
    return box;
}

} // namespace

TourTestWindow::TourTestWindow(SourceStore *store) : m_store(store)
{
    setWindowTitle(tr("Guided tour test window"));
    auto *central = new QWidget;
    auto *column = new QVBoxLayout(central);

    auto *toolbar = new QHBoxLayout;
    auto *modeSwitch = new QWidget;
    modeSwitch->setObjectName(TourAnchorID::mode);
    modeSwitch->setAccessibleName(tr("Source type"));
    auto *modeRow = new QHBoxLayout(modeSwitch);
    modeRow->setContentsMargins(0, 0, 0, 0);
    modeRow->setSpacing(0);
    auto *modes = new QButtonGroup(modeSwitch);
    for (AppMode mode : allAppModes) {
        auto *button = new QToolButton;
        button->setText(QString::fromStdString(title(mode)));
        button->setAccessibleName(button->text());
        button->setCheckable(true);
        button->setChecked(store->mode() == mode);
        modes->addButton(button, rawValue(mode));
        modeRow->addWidget(button);
    }
    // The button ids are the raw values of the modes listed in allAppModes, so converting an id
    // back yields a mode and can be dereferenced. With the store as context object, the connection
    // ends when the store is destroyed.
    connect(modes, &QButtonGroup::idClicked, store, [store](int id) { store->setMode(*appModeFromRaw(id)); });
    toolbar->addWidget(modeSwitch);
    toolbar->addStretch();
    for (auto [anchorID, title] : {std::pair{TourAnchorID::validate, tr("Validate")},
                                   std::pair{TourAnchorID::exportJson, tr("Export JSON")},
                                   std::pair{TourAnchorID::save, tr("Save")}}) {
        auto *button = new QToolButton;
        button->setText(title);
        button->setAccessibleName(title);
        button->setObjectName(anchorID);
        toolbar->addWidget(button);
    }
    column->addLayout(toolbar);

    // Must be set before replaceEditor, which adds the scroll area to this column.
    m_column = column;
    setCentralWidget(central);
    replaceEditor();

    connect(store, &SourceStore::modeDidChange, this, &TourTestWindow::replaceEditor);
    // Both signals have the same signature, so their member pointers fit in one list.
    for (auto signal : {&SourceStore::selectionDidChange, &SourceStore::documentDidLoad})
        connect(store, signal, this, &TourTestWindow::rebuildForm);
    resize(440, 540);
}

void TourTestWindow::replaceEditor()
{
    // A new type gets a new editor, scroll area and all.
    if (m_scrollArea) {
        // deleteLater waits for the event loop, so the old area is hidden and detached at once.
        // Otherwise it would still take up space in the column, and a search of the window could
        // find its anchors beside the new ones.
        m_scrollArea->hide();
        m_scrollArea->setParent(nullptr);
        m_scrollArea->deleteLater();
    }
    m_scrollArea = new QScrollArea;
    m_scrollArea->setWidgetResizable(true);
    m_column->addWidget(m_scrollArea);
    rebuildForm();
}

GuidedTourController::AnchorProvider TourTestWindow::anchorProvider()
{
    // The weak pointer lets the provider outlive the window; it then answers with no widget.
    return [window = QPointer<TourTestWindow>(this)](const QString &anchorID) -> QWidget * {
        return window ? GuidedTourController::findView(window, anchorID) : nullptr;
    };
}

QWidget *TourTestWindow::anchor(const char *anchorID)
{
    return GuidedTourController::findView(this, QString::fromLatin1(anchorID));
}

void TourTestWindow::rebuildForm()
{
    // takeWidget gives up ownership, so the old form has to be deleted here. That is deferred
    // because the signal that led here may come from a widget inside the form. A new scroll area
    // has no widget yet, and then there is nothing to delete.
    if (QWidget *old = m_scrollArea->takeWidget()) old->deleteLater();
    auto *form = new QWidget;
    auto *rows = new QFormLayout(form);
    rows->setContentsMargins(16, 16, 16, 16);
    rows->setVerticalSpacing(14);
    // The type decides which rows exist: the marketplace, Developer ID and federation rows appear
    // only under Tesk, so their anchors cannot be found under Wend.
    const bool tesk = m_store->mode() == AppMode::Tesk;
    using namespace TourAnchorID;
    if (const StoreApp *app = m_store->selectedApp()) {
        addRow(rows, tr("Name"), appName, lineEdit(app->name));
        addRow(rows, tr("Bundle ID"), appBundle, lineEdit(app->bundleIdentifier));
        addRow(rows, tr("Developer"), appDeveloper, lineEdit(app->developerName));
        addRow(rows, tr("Icon URL"), appIcon, lineEdit(app->iconURL));
        addRow(rows, tr("Description"), appDescription, textArea(90));
        if (tesk) addRow(rows, tr("Marketplace ID"), appMarketplace, lineEdit(app->marketplaceID.value_or("")));
        auto *versions = addRow(rows, tr("Versions"), appVersions, new QTableWidget(3, 3));
        versions->setFixedSize(240, 150);
        addRow(rows, tr("Permissions"), appPermissions, textArea(110));
    } else {
        const Source &source = m_store->source();
        QLineEdit *name = addRow(rows, tr("Name"), sourceName, lineEdit(source.name));
        // textEdited reports typing but not setText, so filling the field from the store does not
        // write back to it.
        connect(name, &QLineEdit::textEdited, m_store, [store = m_store](const QString &text) {
            store->update([&text](Source &s) { s.name = text.toStdString(); });
        });
        addRow(rows, tr("Subtitle"), sourceSubtitle, lineEdit(source.subtitle.value_or("")));
        addRow(rows, tr("Description"), sourceDescription, textArea(90));
        addRow(rows, tr("Icon URL"), sourceIcon, lineEdit(source.iconURL.value_or("")));
        addRow(rows, tr("Header URL"), sourceHeader, lineEdit(source.headerURL.value_or("")));
        addRow(rows, tr("Website"), sourceWebsite, lineEdit(source.website.value_or("")));
        addRow(rows, tr("Tint Color"), sourceTint, lineEdit(source.tintColor.value_or("")));
        auto *apps = addRow(rows, tr("Apps"), sourceApps, new QListWidget);
        for (const StoreApp &app : source.apps) apps->addItem(QString::fromStdString(app.name));
        apps->setFixedSize(240, 120);
        if (tesk) {
            addRow(rows, tr("Developer ID"), sourceDeveloperID, area(tr("Register Developer ID…")));
            addRow(rows, tr("Federation"), sourceFederation, area(tr("Federate…")));
        }
    }
    m_form = form;
    // Comes last because QScrollArea expects the widget's layout to be in place when the widget is
    // set. The scroll area owns the form from here on.
    m_scrollArea->setWidget(form);
}

} // namespace vantor
