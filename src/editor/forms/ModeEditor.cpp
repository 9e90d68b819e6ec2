/*
 * Builds the scrolling form for the current selection, the source or one app, and renews it
 * whenever the selection changes or a document loads. Each row helper ties a control to a getter
 * and a setter on the store and records how to refresh it; text controls also join the tab order.
 * When a history step changed field values only and the rows still fit, the recorded refreshers
 * update the existing controls; otherwise the form is torn down and built afresh. Subclasses add
 * their own rows through hooks and have to start the first build themselves.
 */
#include "ModeEditor.h"

#include "AppGridView.h"
#include "BoundColorButton.h"
#include "BoundComboBox.h"
#include "BoundTextField.h"
#include "BoundTextArea.h"
#include "ColorHex.h"
#include "Form.h"
#include "PendingEdit.h"
#include "PermissionsText.h"
#include "QtText.h"
#include "TourAnchorID.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace vantor {

namespace {

constexpr int textAreaHeight = 70;
constexpr int versionsTableHeight = 190;

// Callers use the result without checking it, so the stack must have a QVBoxLayout; any other
// layout would give null here.
QVBoxLayout *layoutOf(QWidget *stack)
{
    return qobject_cast<QVBoxLayout *>(stack->layout());
}

// Text that is not a colour, including what is half typed, shows as white.
QColor wellColor(const QString &text)
{
    return ColorHex::colorFromHex(text).value_or(QColor(Qt::white));
}

void setAnchor(QWidget *widget, const QString &anchor)
{
    if (!anchor.isEmpty()) widget->setObjectName(anchor);
}

} // namespace

ModeEditor::ModeEditor(SourceStore &store, QWidget *parent)
    : QWidget(parent), m_store(store)
{
    auto [stack, scroll] = Form::makeScrollingStack(this);
    m_stack = stack;
    m_scroll = scroll;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    connect(&store, &SourceStore::selectionDidChange, this, &ModeEditor::rebuild);
    connect(&store, &SourceStore::documentDidLoad, this, [this] {
        // The count goes up before the rebuild, so code that reads it while the new form is being
        // built already sees the new load.
        ++*m_loads;
        rebuild();
    });
    // The subclasses build the first form once their hooks exist.
}

// The hooks add nothing by default, so a subclass implements only those it needs.
void ModeEditor::configureVersionsTable(VersionsTableView *) {}
void ModeEditor::addModeAppRows(QWidget *, const StoreApp &) {}
void ModeEditor::addModeSourceSections() {}

std::vector<QWidget *> ModeEditor::tabStops() const
{
    // Entries whose control is gone are skipped, so a position in this list is comparable with an
    // earlier one only while the same set of controls is alive.
    std::vector<QWidget *> stops;
    for (const auto &stop : m_tabStops)
        if (stop) stops.push_back(stop);
    return stops;
}

void ModeEditor::rebuild()
{
    // Updating in place needs both conditions: the step touched field values only, and the form on
    // screen has the rows the document now calls for. If either fails, the whole form is built
    // again.
    if (m_store.isReplayingFieldsOnly() && showsSameRows()) {
        showValuesAgain();
        return;
    }
    // A form rebuilt to show a step undone or redone keeps the cursor in the
    // field it was in when the new form has that field too; what was typed
    // there was committed before the history moved.
    const bool replaying = m_store.isReplayingHistory();
    // The kind of form, the focused position and the cursor are read now, because the controls
    // they come from are deleted below. Focus is carried over as a position in the tab order,
    // since the widget itself won't exist any more.
    const bool wasSourceForm = m_formAppID.isNull();
    const int focusedStop = replaying ? focusedTabStop() : -1;
    const int cursor = focusedStop >= 0 ? cursorPosition(QApplication::focusWidget()) : 0;

    // The refreshers capture plain pointers to the controls. They are dropped before the controls
    // are deleted, so that none can run on a deleted one.
    m_tabStops.clear();
    m_refreshers.clear();
    m_versionsTable = nullptr;
    m_hasHeader = false;

    // What is being typed goes to its own field's value first; then the old
    // controls leave without taking part in the new form's focus.
    QWidget *focused = QApplication::focusWidget();
    // The commit comes before the focus is cleared and the controls are deleted, while the typed
    // text still exists. During a replay nothing is committed, since the field's old text could
    // overwrite the value that the history has just restored.
    if (focused && m_stack->isAncestorOf(focused)) {
        if (!replaying) commitPendingEdit(focused);
        focused->clearFocus();
    }
    Form::clear(layoutOf(m_stack));

    // From here the members record what the new form shows: source or app, which app and how many
    // versions. showsSameRows() compares them with the store at the next replay.
    m_sourceForm = m_store.selection().isSource();
    m_formVersionCount = 0;
    if (m_sourceForm) {
        m_formAppID = QUuid();
        buildSourceForm();
    } else if (const StoreApp *app = m_store.selectedApp()) {
        // The ID is set before the form is built because addPermissionsArea() captures it for its
        // getter and setter.
        m_formAppID = app->id;
        m_formVersionCount = app->versions.size();
        // The builder and its hooks get a copy, so their reference stays valid even if the store's
        // list of apps changes while the form is being built.
        buildAppForm(StoreApp(*app));
    } else {
        m_formAppID = QUuid();
        auto *none = new QLabel(tr("Select an app."));
        none->setForegroundRole(QPalette::PlaceholderText);
        addRow(none, false);
    }
    // Rows keep their heights when the form is shorter than the pane.
    layoutOf(m_stack)->addStretch(1);
    // Tab order is linked once all rows exist, including those a subclass has added. The views are
    // then shown and scrolled to the top, and focus comes last because it needs a visible control.
    linkTabStops();
    showAddedViews(m_stack);
    // Another part of the document starts at its top, header and name first.
    m_scroll->verticalScrollBar()->setValue(0);
    m_scroll->horizontalScrollBar()->setValue(0);

    const std::vector<QWidget *> stops = tabStops();
    // A position means the same field only in the same kind of form: 2 is the third stop of the
    // source form but something else in an app's. The focus therefore returns only if both forms
    // were of one kind and the new one has that many stops.
    if (focusedStop >= 0 && size_t(focusedStop) < stops.size() && wasSourceForm == m_formAppID.isNull())
        focusWithoutEditing(stops[size_t(focusedStop)], cursor);
}

// Decides whether the existing controls can show the document as it is now. The version count is
// part of this: a form built for 3 versions doesn't fit once an undo leaves 2, and is rebuilt. The
// form that only asks for an app to be selected has no app ID, so it doesn't fit either.
bool ModeEditor::showsSameRows() const
{
    if (!modeRowsShowAgain()) return false;
    if (m_store.selection().isSource()) return m_sourceForm;
    if (m_formAppID.isNull() || m_store.selection().appID() != m_formAppID) return false;
    const StoreApp *app = m_store.selectedApp();
    return app && app->versions.size() == m_formVersionCount;
}

void ModeEditor::showValuesAgain()
{
    // What the user sees is what rebuild() would show: the values of the
    // document, nothing typed and none of the controls' own undo, the form
    // and its lists from the top, and the cursor back in the field it was in
    // (the focus elsewhere in the form is given up). Only controls whose
    // value changed are painted again.
    const int focusedStop = focusedTabStop();
    const int cursor = focusedStop >= 0 ? cursorPosition(QApplication::focusWidget()) : 0;
    QWidget *focused = QApplication::focusWidget();
    if (focused && m_stack->isAncestorOf(focused)) focused->clearFocus();
    // Focus has left the form by now, so the stored values are shown in controls that nobody is
    // typing in. Refreshers run in the order in which the rows were added.
    for (const std::function<void()> &refresh : m_refreshers)
        refresh();
    m_scroll->verticalScrollBar()->setValue(0);
    m_scroll->horizontalScrollBar()->setValue(0);
    const std::vector<QWidget *> stops = tabStops();
    if (focusedStop >= 0 && size_t(focusedStop) < stops.size()) focusWithoutEditing(stops[size_t(focusedStop)], cursor);
}

int ModeEditor::focusedTabStop() const
{
    // The focus may sit on a child inside a compound control, so a stop also counts as focused
    // when it contains the focused widget. Without a focused widget the loop doesn't run and the
    // result is -1.
    QWidget *focused = QApplication::focusWidget();
    const std::vector<QWidget *> stops = tabStops();
    for (size_t i = 0; i < stops.size() && focused; ++i)
        if (stops[i] == focused || stops[i]->isAncestorOf(focused)) return int(i);
    return -1;
}

void ModeEditor::showAddedViews(QWidget *container)
{
    // Qt shows views added to a shown layout only on the next pass of the
    // event loop; the new form is complete as soon as the rebuild returns.
    for (QObject *child : container->children()) {
        // Views that were explicitly hidden carry the attribute tested here and stay hidden; the
        // others are merely waiting to be shown. Separate windows are left alone.
        auto *view = qobject_cast<QWidget *>(child);
        if (view && !view->isWindow() && !(view->isHidden() && view->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            view->show();
    }
}

void ModeEditor::linkTabStops()
{
    const std::vector<QWidget *> stops = tabStops();
    // Links neighbours in pairs: with three stops, the first to the second and then the second to
    // the third.
    for (size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
    // Tab from the last stop back to the first is done in focusNextPrevChild:
    // Qt keeps one focus ring for the whole window.
}

bool ModeEditor::focusNextPrevChild(bool next)
{
    const std::vector<QWidget *> stops = tabStops();
    QWidget *focused = QApplication::focusWidget();
    for (size_t i = 0; i < stops.size() && focused; ++i) {
        if (stops[i] != focused && !stops[i]->isAncestorOf(focused)) continue;
        // A single stop has nowhere to go within the form, so Qt moves the focus instead.
        if (stops.size() < 2) break;
        // Wraps round at both ends. With 4 stops, Tab from index 3 goes to (3 + 1) % 4 = 0, and
        // Shift+Tab from index 0 goes to (0 + 4 - 1) % 4 = 3. Adding the size first keeps the
        // unsigned subtraction from going below zero.
        const size_t target = next ? (i + 1) % stops.size() : (i + stops.size() - 1) % stops.size();
        stops[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

// This conversion and the next are passed to the setters: this one for members that are plain
// strings, the other for optional ones.
std::string ModeEditor::requiredText(const QString &text)
{
    return toUtf8(text);
}

std::optional<std::string> ModeEditor::optionalText(const QString &text)
{
    return toOptionalUtf8(text);
}

QString ModeEditor::stepName(const QString &label)
{
    return tr("Change %1").arg(label);
}

Getter ModeEditor::appText(std::string StoreApp::*field) const
{
    // The getter looks up the selected app each time it is called instead of holding a pointer to
    // it, so it reads the current document after an edit or an undo. With no app selected it gives
    // an empty text.
    return [this, field] {
        const StoreApp *app = m_store.selectedApp();
        return app ? toQString((*app).*field) : QString();
    };
}

Getter
ModeEditor::appOptionalText(std::optional<std::string> StoreApp::*field) const
{
    return [this, field] {
        const StoreApp *app = m_store.selectedApp();
        return app ? toQString((*app).*field) : QString();
    };
}

void ModeEditor::setSpacingAfterLast(int points)
{
    // A spacer adds to the layout's own spacing between its neighbours.
    layoutOf(m_stack)->addSpacing(points - Form::spacing);
}

void ModeEditor::addSectionHeader(const QString &title)
{
    // The first header of a form has nothing to be separated from. Later ones get a gap of 16, a
    // line and a gap of 12 above them; rebuild() resets the flag for the next form.
    if (m_hasHeader && layoutOf(m_stack)->count() > 0) {
        setSpacingAfterLast(16);
        Form::addFullWidth(m_stack, Form::separator());
        setSpacingAfterLast(12);
    }
    Form::add(m_stack, Form::sectionHeader(title));
    setSpacingAfterLast(10);
    m_hasHeader = true;
}

void ModeEditor::addHint(const QString &text)
{
    Form::addFullWidth(m_stack, Form::row(QString(), Form::hint(text)));
}

BoundTextField *ModeEditor::addTextRow(const QString &label, Getter getter, Setter setter,
                                                   const QString &placeholder, const QString &anchor)
{
    auto *field = new BoundTextField(std::move(getter), std::move(setter));
    if (!placeholder.isEmpty()) field->setPlaceholderText(placeholder);
    setAnchor(field, anchor);
    // The order of these calls is the tab order, so rows have to be added from top to bottom.
    m_tabStops.emplace_back(field);
    addRefresher([field] { field->showStoredValue(); });
    Form::addFullWidth(m_stack, Form::row(label, field));
    return field;
}

BoundTextField *ModeEditor::addImageRow(const QString &label, Getter getter, Setter setter,
                                                    ImagePreviewView::Style style, const QString &placeholder,
                                                    const QString &anchor)
{
    // The current value and a copy of the getter are taken first, because the next call moves the
    // getter into the field and leaves nothing here to read.
    const QString current = getter ? getter() : QString();
    const Getter read = getter;
    BoundTextField *field = addTextRow(label, std::move(getter), std::move(setter), placeholder, anchor);
    auto *preview = new ImagePreviewView(style);
    preview->setAccessibleName(label);
    preview->load(current);
    addRefresher([preview, read] { preview->load(read ? read() : QString()); });
    // QLineEdit emits this signal for the user's typing but not for setText(). The preview thus
    // follows each keystroke, while a value shown again from the store reaches it through the
    // refresher above.
    connect(field, &QLineEdit::textEdited, preview, &ImagePreviewView::load);
    // The preview keeps its own size at the leading edge of the controls column.
    auto *leading = new QWidget;
    auto *line = new QHBoxLayout(leading);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(preview, 0, Qt::AlignLeft | Qt::AlignTop);
    line->addStretch(1);
    Form::addFullWidth(m_stack, Form::row(QString(), leading, Form::RowAlignment::Top));
    return field;
}

BoundTextField *ModeEditor::addColorRow(const QString &label, Getter getter, Setter setter,
                                                    const QString &placeholder, const QString &anchor)
{
    const QString current = getter ? getter() : QString();
    const Getter read = getter;
    // The getter is moved but the setter is copied, because the colour button below writes through
    // the same setter.
    auto *field = new BoundTextField(std::move(getter), setter);
    if (!placeholder.isEmpty()) field->setPlaceholderText(placeholder);
    m_tabStops.emplace_back(field);

    auto *well = new BoundColorButton;
    well->setAccessibleName(label);
    well->setColor(wellColor(current));
    addRefresher([field, well, read] {
        field->showStoredValue();
        const QColor color = wellColor(read ? read() : QString());
        if (well->color() != color) well->setColor(color);
    });
    // Setting the text from code doesn't count as an edit by the user, so the picked colour is
    // handed to the setter explicitly. The field is the context object, which ends the connection
    // when the field is deleted.
    connect(well, &BoundColorButton::colorPicked, field, [field, setter](const QString &hex) {
        field->setText(hex);
        if (setter) setter(hex);
    });
    connect(field, &QLineEdit::textEdited, well, [well](const QString &text) { well->setColor(wellColor(text)); });

    auto *pair = new QWidget;
    auto *line = new QHBoxLayout(pair);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    line->addWidget(field, 1, Qt::AlignVCenter);
    line->addWidget(well, 0, Qt::AlignVCenter);
    // The anchor names the pair, so it covers both the text field and the colour button, while the
    // accessible name goes to the field that takes the typing.
    setAnchor(pair, anchor);
    field->setAccessibleName(label);
    QWidget *row = Form::row(label, pair);
    // The row's label names the field, not the pair around it.
    Form::rowLabel(row)->setBuddy(field);
    Form::addFullWidth(m_stack, row);
    return field;
}

BoundTextArea *ModeEditor::addTextArea(const QString &label, Getter getter, Setter setter,
                                                   const QString &anchor)
{
    auto *area = new BoundTextArea(std::move(getter), std::move(setter), textAreaHeight);
    setAnchor(area, anchor);
    area->textView()->setAccessibleName(label);
    // The inner text view is the tab stop, not the area around it, because it is what receives the
    // focus and holds the cursor.
    m_tabStops.emplace_back(area->textView());
    addRefresher([area] { area->showStoredValue(); });
    Form::addFullWidth(m_stack, Form::row(label, area, Form::RowAlignment::Top));
    return area;
}

BoundTextArea *ModeEditor::addSourceTextArea(const QString &label,
                                                         std::optional<std::string> Source::*field,
                                                         const QString &anchor)
{
    return addTextArea(label, [this, field] { return toQString(m_store.source().*field); },
                       sourceSetter(label, field, optionalText), anchor);
}

BoundTextArea *ModeEditor::addAppTextArea(const QString &label, std::string StoreApp::*field,
                                                      const QString &anchor)
{
    return addTextArea(label, appText(field), appSetter(label, field, requiredText), anchor);
}

BoundTextField *ModeEditor::addAppTextRow(const QString &label, std::string StoreApp::*field,
                                                      const QString &anchor)
{
    return addTextRow(label, appText(field), appSetter(label, field, requiredText), QString(), anchor);
}

BoundTextField *ModeEditor::addAppOptionalTextRow(const QString &label,
                                                              std::optional<std::string> StoreApp::*field,
                                                              const QString &placeholder, const QString &anchor)
{
    return addTextRow(label, appOptionalText(field), appSetter(label, field, optionalText), placeholder, anchor);
}

void ModeEditor::addPermissionsArea(const QString &label, std::function<QString(const AppPermissions &)> text,
                                    std::function<void(AppPermissions &, const std::string &)> parse,
                                    const QString &anchor)
{
    // Committing the text the area last showed (tabbing through) leaves the
    // stored permissions exactly as they are: parsing would drop or trim
    // entries that the user never touched.
    auto shown = std::make_shared<QString>();
    // The app is looked up by the ID the form was built for, not by the selection, so text
    // committed after the user has moved to another app is still compared with the right
    // permissions. An app that has been removed gives empty ones.
    const auto permissionsOf = [this, id = m_formAppID] {
        const int index = m_store.indexOfApp(id);
        return index >= 0 ? m_store.source().apps[size_t(index)].appPermissions : AppPermissions();
    };
    // Getter and setter share one string through the pointer; captured by value, each would have
    // its own copy. The getter stores the text it shows, and the setter parses only text that
    // differs from it. Parsing starts from the current permissions, so whatever the parser doesn't
    // replace is kept.
    addTextArea(label,
                [shown, permissionsOf, text = std::move(text)] {
                    *shown = text(permissionsOf());
                    return *shown;
                },
                appSetter(label, &StoreApp::appPermissions,
                          [shown, permissionsOf, parse = std::move(parse)](const QString &typed) {
                              AppPermissions permissions = permissionsOf();
                              if (typed != *shown) parse(permissions, toUtf8(typed));
                              return permissions;
                          }),
                anchor);
}

// Adds a view as it is, without a refresher or a tab stop; a caller whose view shows document
// values registers the refresher itself.
void ModeEditor::addRow(QWidget *view, bool fullWidth)
{
    if (fullWidth) Form::addFullWidth(m_stack, view);
    else Form::add(m_stack, view);
}

void ModeEditor::buildSourceForm()
{
    // Makes getters for the optional source fields; they read the store at each call, so the
    // refreshers show the values after an undo.
    const auto text = [this](std::optional<std::string> Source::*field) {
        return [this, field] { return toQString(m_store.source().*field); };
    };
    const auto optionalSetter = [this](const QString &label, std::optional<std::string> Source::*field) {
        return sourceSetter(label, field, optionalText);
    };

    addSectionHeader(tr("Source"));
    addTextRow(tr("Name"), [this] { return toQString(m_store.source().name); },
               sourceSetter(tr("Name"), &Source::name, requiredText), QString(),
               QLatin1String(TourAnchorID::sourceName));
    addTextRow(tr("Subtitle"), text(&Source::subtitle), optionalSetter(tr("Subtitle"), &Source::subtitle), QString(),
               QLatin1String(TourAnchorID::sourceSubtitle));
    addSourceTextArea(tr("Description"), &Source::description, QLatin1String(TourAnchorID::sourceDescription));
    addImageRow(tr("Icon URL"), text(&Source::iconURL), optionalSetter(tr("Icon URL"), &Source::iconURL),
                ImagePreviewView::Style::Icon, QString(), QLatin1String(TourAnchorID::sourceIcon));
    addImageRow(tr("Header URL"), text(&Source::headerURL), optionalSetter(tr("Header URL"), &Source::headerURL),
                ImagePreviewView::Style::Header, QString(), QLatin1String(TourAnchorID::sourceHeader));
    addTextRow(tr("Website"), text(&Source::website), optionalSetter(tr("Website"), &Source::website), QString(),
               QLatin1String(TourAnchorID::sourceWebsite));
    addColorRow(tr("Tint Color"), text(&Source::tintColor), optionalSetter(tr("Tint Color"), &Source::tintColor),
                QStringLiteral("#F54F32"), QLatin1String(TourAnchorID::sourceTint));
    addTextRow(tr("Patreon URL"), text(&Source::patreonURL), optionalSetter(tr("Patreon URL"), &Source::patreonURL));

    addSectionHeader(tr("Apps"));
    auto *grid = new AppGridView(&m_store);
    grid->setObjectName(QLatin1String(TourAnchorID::sourceApps));
    // It follows the apps itself; a new form shows it from its top.
    addRefresher([grid] { grid->collectionView()->scrollToTop(); });
    addRow(grid, true);

    // The subclass's sections come after the app grid, at the end of the source form.
    addModeSourceSections();
}

void ModeEditor::buildAppForm(const StoreApp &app)
{
    addSectionHeader(tr("App"));
    addAppTextRow(tr("Name"), &StoreApp::name, QLatin1String(TourAnchorID::appName));
    addAppTextRow(tr("Bundle ID"), &StoreApp::bundleIdentifier, QLatin1String(TourAnchorID::appBundle));
    addAppTextRow(tr("Developer"), &StoreApp::developerName, QLatin1String(TourAnchorID::appDeveloper));
    addAppOptionalTextRow(tr("Subtitle"), &StoreApp::subtitle);
    addAppTextArea(tr("Description"), &StoreApp::localizedDescription, QLatin1String(TourAnchorID::appDescription));
    addImageRow(tr("Icon URL"), appText(&StoreApp::iconURL), appSetter(tr("Icon URL"), &StoreApp::iconURL, requiredText),
                ImagePreviewView::Style::Icon, QString(), QLatin1String(TourAnchorID::appIcon));
    addColorRow(tr("Tint Color"), appOptionalText(&StoreApp::tintColor),
                appSetter(tr("Tint Color"), &StoreApp::tintColor, optionalText), QStringLiteral("#F54F32"));

    QStringList categories;
    for (std::string_view key : StoreApp::knownCategories)
        categories << toQString(key);
    // The box registers a refresher but no tab stop. Tab pressed inside it therefore finds no
    // match in focusNextPrevChild() and follows Qt's own order.
    auto *category = new BoundComboBox(
        categories, true, appOptionalText(&StoreApp::category),
        appSetter(tr("Category"), &StoreApp::category, optionalText));
    category->setObjectName(QLatin1String(categoryFieldID));
    addRefresher([category] { category->showStoredValue(); });
    addRow(Form::row(tr("Category"), category), true);

    // The subclass's rows go between the category and the versions, still within the first section
    // unless they add a header.
    addModeAppRows(m_stack, app);

    addSectionHeader(tr("Versions"));
    auto *versions = new VersionsTableView(&m_store);
    versions->setObjectName(QLatin1String(TourAnchorID::appVersions));
    versions->setFixedHeight(versionsTableHeight);
    m_versionsTable = versions;
    // The subclass configures the table before its first refresh, so the rows are first filled
    // with its settings in place.
    configureVersionsTable(versions);
    versions->refresh();
    addRefresher([versions] {
        versions->refresh();
        versions->tableView()->scrollToTop();
    });
    addRow(versions, true);

    addSectionHeader(tr("Permissions"));
    addPermissionsArea(
        tr("Entitlements"),
        [](const AppPermissions &p) { return toQString(PermissionsText::entitlementsText(p.entitlements)); },
        [](AppPermissions &p, const std::string &text) { p.entitlements = PermissionsText::parseEntitlements(text); },
        QLatin1String(TourAnchorID::appPermissions));
    addHint(tr("One entitlement identifier per line."));
    // Both areas write the same permissions member of the app. Each parser replaces only its own
    // part, so an edit to the privacy texts keeps the entitlements, and the other way round.
    addPermissionsArea(
        tr("Privacy"), [](const AppPermissions &p) { return toQString(PermissionsText::privacyText(p.privacy)); },
        [](AppPermissions &p, const std::string &text) { p.privacy = PermissionsText::parsePrivacy(text); }, QString());
    addHint(tr("One per line: NSCameraUsageDescription = reason"));
}

} // namespace vantor
