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
#include <vector>

class QScrollArea;

namespace vantor {

class BoundTextField;
class BoundTextArea;

// The form editor of the document window's middle pane: the source form
// (the source's fields and the app grid) or the app form (the selected
// app's fields, versions and permissions). The whole form is rebuilt when
// the selection changes or a document is loaded, and only then; every
// field reads the store when built and writes back through it. The two
// source types extend it through the three hooks.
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

    // A setter of the app form: it changes the app the form was built for,
    // through updateSelectedApp while that app is selected. An edit that ends
    // while the form is being replaced still lands in its own app, never in
    // the newly selected one.
    Setter appSetter(std::function<void(StoreApp &, const QString &)> apply) const;
    // A setter of the source form, through the store's update.
    // `apply` changes the source's own fields, never its apps.
    Setter sourceSetter(std::function<void(Source &, const QString &)> apply) const;

    bool focusNextPrevChild(bool next) override;

private:
    void linkTabStops();
    void buildSourceForm();
    void buildAppForm(const StoreApp &app);
    BoundTextArea *addTextArea(const QString &label, Getter getter, Setter setter, const QString &anchor);
    void addPermissionsArea(const QString &label, const QString &builtText,
                            std::function<void(AppPermissions &, const std::string &)> parse, const QString &anchor);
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
    // How many documents the store has loaded since this editor was made.
    std::shared_ptr<int> m_loads = std::make_shared<int>(0);
};

} // namespace vantor
