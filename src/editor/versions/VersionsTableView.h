#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <optional>
#include <vector>

class QAction;
class QMenu;
class QMimeData;
class QTableView;
class QToolButton;

namespace vantor {

class SourceStore;
class VersionsTableModel;

// The editor of the selected app's versions: six editable columns, add and
// remove, copy, cut and paste of whole versions, drag to reorder, sort newest
// first, and two import buttons whose work the mode editors do. It keeps no
// copy of the versions and changes them only through the store. It does not
// follow the store's signals: its owner rebuilds or refreshes it.
class VersionsTableView : public QWidget {
    Q_OBJECT

public:
    explicit VersionsTableView(SourceStore *store, QWidget *parent = nullptr);
    ~VersionsTableView() override;

    enum Import { IpaImport = 0x1, ManifestImport = 0x2 };
    Q_DECLARE_FLAGS(Imports, Import)

    // The import buttons to show: the Wend editor offers .ipa files, the
    // Tesk editor manifests. None by default.
    void setImports(Imports imports);
    Imports imports() const { return m_imports; }

    // Reads all rows anew.
    void refresh();
    // Shares the table's width among its columns; runs as the table resizes
    // and its rows change.
    void fitColumns();

    // Segment 0 adds a version at the top, segment 1 removes the selected ones.
    void addRemove(int segment);
    void importIPA();
    void importManifest();
    // Copies the rows acted on to the clipboard; false when there were none.
    bool copyVersions();
    void cutVersions();
    void pasteVersions();
    void sortByVersion();

    // The context menu, with the row it was opened on (-1 for empty space)
    // and its items enabled as they apply.
    QMenu *contextMenu() const { return m_menu; }
    void prepareContextMenu(int clickedRow);
    // What Copy and Cut act on: the clicked row alone when it is outside the
    // selection, otherwise the selected rows in ascending order.
    std::vector<int> rowsActedOn() const;
    // Whether the clipboard holds versions to paste.
    static bool clipboardHasVersions();

    // Moves the dragged rows above row `aboveRow`. Refused (false, nothing
    // changed) unless the drag came from this table or names no row.
    bool dropRows(const QMimeData &data, const QObject *dragSource, int aboveRow);
    // The drag form of rows: their indexes as decimal text.
    QMimeData *dragData(const std::vector<int> &rows) const;

    QTableView *tableView() const;
    VersionsTableModel *model() const { return m_model; }
    QToolButton *addButton() const { return m_addButton; }
    QToolButton *removeButton() const { return m_removeButton; }
    QToolButton *importButton() const { return m_importButton; }
    QToolButton *importManifestButton() const { return m_importManifestButton; }

signals:
    // The one file the user picked in an import's open panel; the receiver
    // does the import, and the rows are read anew after it returns.
    void ipaChosen(const QUrl &fileUrl);
    void manifestChosen(const QUrl &fileUrl);

protected:
    void changeEvent(QEvent *event) override;

private:
    class Table;

    std::vector<int> selectedRows() const;
    void removeRows(const std::vector<int> &rows, const QString &stepName);
    bool hasSelectedApp() const;
    void updateSymbols();
    // The file the user picks in the open panel, if any.
    std::optional<QUrl> chooseFile(const QString &title, const QString &nameFilter);

    QPointer<SourceStore> m_store;
    VersionsTableModel *m_model;
    Table *m_table;
    QToolButton *m_addButton;
    QToolButton *m_removeButton;
    QToolButton *m_importButton;
    QToolButton *m_importManifestButton;
    QMenu *m_menu;
    QAction *m_copyAction;
    QAction *m_cutAction;
    QAction *m_pasteAction;
    QAction *m_sortAction;
    int m_menuRow = -1;
    Imports m_imports;
};

} // namespace vantor

Q_DECLARE_OPERATORS_FOR_FLAGS(vantor::VersionsTableView::Imports)
