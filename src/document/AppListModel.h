#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QUuid>

#include <optional>
#include <string>
#include <vector>

namespace vantor {

class SourceStore;
struct StoreApp;

// The apps of one document as a list for the sidebar and the app grid: row 0
// is the source, row k the app at index k - 1. It reads the store and keeps
// only what tells a changed row from an unchanged one: when an edit leaves
// the apps as they were (same ids in the same order), only the rows whose
// shown values changed are announced, so selection and scroll position
// survive; any other change resets the model.
class AppListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        AppIDRole = Qt::UserRole + 1, // QUuid; null for the source row
        NameRole,                     // the stored name, without the stand-in for an empty one
        IconURLRole,                  // the stored icon URL text
        BundleIdentifierRole,         // empty for the source row
        FeaturedRole,                 // bool; false for the source row
        DeveloperNameRole,            // empty for the source row
    };
    Q_ENUM(Role)

    explicit AppListModel(SourceStore *store, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    // App rows can be dragged; drops go anywhere in the list, and the views
    // decide which places take them. Dragging only ever moves.
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }

    // What row 0 is called instead of the source, for a view that shows
    // something else there (the app grid's add tile).
    void setFirstRowName(const QString &name) { m_firstRowName = name; }

    // The row that shows the selection of the store: 0 for the source and for
    // an app that no longer exists.
    int rowOfSelection() const;
    // The row of the app with this id, or -1.
    int rowOfApp(const QUuid &id) const;

private:
    // What a row shows, as last announced.
    struct RowFacts {
        QUuid id;
        std::string name;
        std::string iconURL;
        std::string bundleIdentifier;
        std::string developerName;
        bool featured = false;
        bool operator==(const RowFacts &) const = default;
    };
    RowFacts sourceFacts() const;
    RowFacts appFacts(const StoreApp &app) const;
    std::vector<RowFacts> currentFacts() const;
    // Whether the store has the apps of the rows, in their order.
    bool hasSameApps() const;
    void refreshRows();
    void storeDestroyed();

    QPointer<SourceStore> m_store;
    QString m_firstRowName;
    std::vector<RowFacts> m_facts;
    // The featured list the rows were last told by.
    std::optional<std::vector<std::string>> m_featured;
};

} // namespace vantor
