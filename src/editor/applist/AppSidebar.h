#pragma once

#include <QWidget>

class QImage;
class QLineEdit;
class QListView;
class QMimeData;
class QToolButton;

namespace vantor {

class AppFilterModel;
class AppListModel;
class IconRequests;
class SourceStore;

// The left pane of a document window: the source, then its apps indented
// under it, each with its icon. Selecting a row selects that part of the
// document for editing; the buttons below add an app or delete the selected
// one after asking; dragging an app row moves the app. The field above the
// list filters it by name, bundle ID and developer; while it filters, rows
// are not dragged, since an order among hidden rows means nothing.
class AppSidebar : public QWidget {
    Q_OBJECT

public:
    explicit AppSidebar(SourceStore &store, QWidget *parent = nullptr);
    ~AppSidebar() override;

    QListView *listView() const;
    // The apps as the store has them, and as the list shows them.
    AppListModel *model() const { return m_model; }
    AppFilterModel *filterModel() const { return m_filterModel; }
    QLineEdit *filterField() const { return m_filterField; }
    // Puts the keyboard focus in the filter field, its text selected.
    void focusFilter();
    // Makes the row of the store's selection seen, for a jump to it from
    // elsewhere: a filter that hides it is cleared, and the list selects the
    // row and scrolls to it. The focus stays where it is.
    void revealSelection();
    QToolButton *addButton() const { return m_add; }
    QToolButton *removeButton() const { return m_remove; }

    // Both buttons work only with an app selected: the first app comes from
    // the app grid's add tile.
    void updateButtons();
    // Appends a new app and selects it.
    void addApp();
    // Asks, then deletes the selected app; with no app selected only beeps.
    void deleteSelectedApp();

    // Rows here are rows of the list as shown.
    // What dragging a row carries: the app's index, or nothing for the
    // source row.
    QMimeData *dragData(int row) const;
    // A drop between rows, above `row`, of a drag from this list; nothing
    // goes above the source row, and nothing is dropped while filtering.
    bool canDrop(const QObject *dragSource, int row, bool onRow) const;
    bool isReorderingAllowed() const;
    // Moves the dragged app to before `row` and keeps it selected; false
    // (changing nothing) for unreadable data or an index out of range.
    bool acceptDrop(const QMimeData &data, int row);

    // The icon for this URL text when it has been fetched; otherwise starts
    // fetching it (once) and gives nothing for now.
    const QImage *iconImage(const QString &urlText);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class List;

    void reload();
    void documentLoaded();
    void showStoreSelection();
    void selectClickedRow();
    // Selects the row that shows row `appListRow` of the app list; with
    // that row hidden by the filter, none.
    void selectRow(int appListRow);
    void iconArrived(const QString &urlText);

    SourceStore &m_store;
    AppListModel *m_model;
    AppFilterModel *m_filterModel;
    QLineEdit *m_filterField;
    List *m_list;
    QToolButton *m_add;
    QToolButton *m_remove;
    IconRequests *m_icons;
    int m_rowsLeaving = 0; // while the filter takes rows out
};

} // namespace vantor
