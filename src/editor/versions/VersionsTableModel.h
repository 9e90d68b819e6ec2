#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QString>

#include <vector>

namespace vantor {

class SourceStore;
struct StoreApp;

// The versions of the document's selected app as table rows. It keeps no
// copy: every count and cell is read from the store when asked for, and a
// committed cell is written through the store. With no app selected there
// are no rows. Row structure changes are announced by reload().
class VersionsTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // A column: the AppVersion field it edits, its title and initial width.
    struct Col {
        QString id;
        QString title;
        double width;
    };

    explicit VersionsTableModel(SourceStore *store, QObject *parent = nullptr);

    // The column table; the download URL column's title follows the type the
    // store had when the model was made.
    const std::vector<Col> &columns() const { return m_columns; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Commits a cell's text through the store, parsed as its column says.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // Writes a committed text into version `row` of the selected app; an
    // out-of-range row or an unknown column changes nothing.
    void commit(const QString &columnID, int row, const QString &text);

    // Rows and cells are read anew.
    void reload();

    const StoreApp *selectedApp() const;

    // Drags carry row indexes under the versionRow type, and only move.
    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }

    // Clipboard form of whole versions: their JSON array.
    static QString versionsMimeType();
    // Drag form of rows: their indexes as decimal text, one a line.
    static QString versionRowMimeType();

private:
    QPointer<SourceStore> m_store;
    std::vector<Col> m_columns;
};

} // namespace vantor
