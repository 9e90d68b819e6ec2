#pragma once

#include "ImagePreviewView.h"
#include "SourceStore.h"
#include "TextBinding.h"
#include "VersionsTableView.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

class QScrollArea;

namespace vantor {

class BoundTextField;
class BoundTextArea;

// The form editor of the document window's middle pane: the source form
// (the source's fields and the app grid) or the app form (the selected
// app's fields, versions and permissions). The whole form is rebuilt when
// the selection changes or a document is loaded; every field reads the
// store when built and writes back through it. A step undone or redone
// that only set fields of what the form shows has the same controls show
// the values again instead, as a rebuilt form would show them (see
// showValuesAgain). The two source types extend it through the hooks.
class ModeEditor : public QWidget {
    Q_OBJECT
public:
    // The object name of the app form's category choice, which no guide
    // step names but a finding can point at.
    static constexpr const char *categoryFieldID = "form.app.category";

    SourceStore &store() const { return m_store; }
    // The form's content: a column of rows inside the scroll area.
    QWidget *stack() const { return m_stack; }
    QScrollArea *scrollArea() const { return m_scroll; }
    // The keyboard focus chain of the current form, in build order; Tab
    // from the last goes to the first.
    std::vector<QWidget *> tabStops() const;
    VersionsTableView *versionsTable() const { return m_versionsTable; }

    void rebuild();

protected:
    ModeEditor(SourceStore &store, QWidget *parent);

    // Hooks for the source types; the base adds nothing.
    virtual void configureVersionsTable(VersionsTableView *table);
    virtual void addModeAppRows(QWidget *stack, const StoreApp &app);
    virtual void addModeSourceSections();
    // Whether the rows the hooks added show what a rebuilt form would once
    // their controls read the document again (addRefresher); when not, a
    // step undone or redone rebuilds the form.
    virtual bool modeRowsShowAgain() const { return true; }
    // Something that shows a control of the form the document's value again
    // in place, in the order added.
    void addRefresher(std::function<void()> refresher) { m_refreshers.push_back(std::move(refresher)); }

    void setVersionsTable(VersionsTableView *table) { m_versionsTable = table; }

    void addSectionHeader(const QString &title);
    void addHint(const QString &text);
    BoundTextField *addTextRow(const QString &label, Getter getter, Setter setter, const QString &placeholder = {},
                               const QString &anchor = {});
    BoundTextField *addImageRow(const QString &label, Getter getter, Setter setter, ImagePreviewView::Style style,
                                const QString &placeholder = {}, const QString &anchor = {});
    BoundTextField *addColorRow(const QString &label, Getter getter, Setter setter, const QString &placeholder = {},
                                const QString &anchor = {});
    BoundTextArea *addSourceTextArea(const QString &label, std::optional<std::string> Source::*field,
                                     const QString &anchor = {});
    BoundTextArea *addAppTextArea(const QString &label, std::string StoreApp::*field, const QString &anchor = {});
    BoundTextField *addAppTextRow(const QString &label, std::string StoreApp::*field, const QString &anchor = {});
    BoundTextField *addAppOptionalTextRow(const QString &label, std::optional<std::string> StoreApp::*field,
                                          const QString &placeholder = {}, const QString &anchor = {});
    void addRow(QWidget *view, bool fullWidth);
    // Shows the views just added to a shown container at once.
    static void showAddedViews(QWidget *container);

    // What a committed text stores in a field.
    template <class T>
    using FromText = std::function<T(const QString &)>;
    static std::string requiredText(const QString &text);
    static std::optional<std::string> optionalText(const QString &text);

    // A setter of the app form: each commit is one step, named after the
    // field's label ("Change Name"), that sets the field of the app the form
    // was built for. An edit that ends while the form is being replaced still
    // lands in its own app, never in the newly selected one.
    template <class T>
    Setter appSetter(const QString &label, T StoreApp::*field, std::type_identity_t<FromText<T>> value) const
    {
        return [store = QPointer<SourceStore>(&m_store), id = m_formAppID, name = stepName(label), field,
                value = std::move(value)](const QString &text) {
            if (store && store->indexOfApp(id) >= 0) store->setAppField(name, id, field, value(text));
        };
    }
    // The same for a field of the source's own.
    template <class T>
    Setter sourceSetter(const QString &label, T Source::*field, std::type_identity_t<FromText<T>> value) const
    {
        return [store = QPointer<SourceStore>(&m_store), loads = m_loads, built = *m_loads, name = stepName(label),
                field, value = std::move(value)](const QString &text) {
            // An edit of a document that has since been replaced by a load is dropped.
            if (store && *loads == built) store->setSourceField(name, field, value(text));
        };
    }
    static QString stepName(const QString &label);

    bool focusNextPrevChild(bool next) override;

private:
    void linkTabStops();
    // Whether the form built now would be the one shown, with the same rows.
    bool showsSameRows() const;
    void showValuesAgain();
    void buildSourceForm();
    void buildAppForm(const StoreApp &app);
    BoundTextArea *addTextArea(const QString &label, Getter getter, Setter setter, const QString &anchor);
    void addPermissionsArea(const QString &label,
                            std::function<QString(const AppPermissions &)> text,
                            std::function<void(AppPermissions &, const std::string &)> parse, const QString &anchor);
    // The tab stop that has the focus, or -1.
    int focusedTabStop() const;
    void setSpacingAfterLast(int points);
    Getter appText(std::string StoreApp::*field) const;
    Getter appOptionalText(std::optional<std::string> StoreApp::*field) const;

    SourceStore &m_store;
    QWidget *m_stack = nullptr;
    QScrollArea *m_scroll = nullptr;
    std::vector<QPointer<QWidget>> m_tabStops;
    QPointer<VersionsTableView> m_versionsTable;
    bool m_hasHeader = false;
    QUuid m_formAppID;
    bool m_sourceForm = false;
    size_t m_formVersionCount = 0;
    std::vector<std::function<void()>> m_refreshers;
    // How many documents the store has loaded since this editor was made.
    std::shared_ptr<int> m_loads = std::make_shared<int>(0);
};

} // namespace vantor
