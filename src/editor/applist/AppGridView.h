#pragma once

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <QWidget>

class QLabel;
class QListView;
class QMimeData;

namespace vantor {

class AppFilterModel;
class AppGridDelegate;
class AppListModel;
class IconRequests;
class SourceStore;

// The apps of the source as a grid of tiles behind an add tile. A click on a
// tile selects that app for editing; the add tile appends a new app. Each
// app tile's star features the app (five at most). Tiles are reordered by
// dragging them within the grid. The grid is as high as its rows, so the
// form around it scrolls instead. It shows the apps that the document
// window's app filter lets through (the sidebar's filter field), and is not
// reordered while filtered; the footer then counts the apps shown of all.
class AppGridView : public QWidget {
    Q_OBJECT

public:
    explicit AppGridView(SourceStore *store, QWidget *parent = nullptr);
    ~AppGridView() override;

    QListView *collectionView() const;
    AppListModel *model() const { return m_model; }
    // The tiles as shown: the add tile, then the apps the filter shows.
    AppFilterModel *filterModel() const { return m_filterModel; }
    QLabel *instructionLabel() const { return m_instructionLabel; }
    QLabel *footerLabel() const { return m_footerLabel; }

    void updateFooter();
    void updateHeight();
    // The column count and height the grid takes at a width for a number of
    // apps, with the two labels' heights.
    static int columnsFor(int width);
    static int heightFor(int width, int appCount, int instructionHeight, int footerHeight);

    // Items are the tiles as shown.
    // What a click on item `item` does: the add tile (0) adds an app, any
    // other tile selects its app. Runs on the next turn of the event loop,
    // and not at all while a tile is being dragged.
    void activateItem(int item);
    // The star of app tile `item`: adds or removes the app among the
    // featured ones; past the limit the user is told why not.
    void toggleStar(int item);

    // Moves the dragged app before item `beforeItem`. Refused (false) unless
    // the drag came from this grid with a readable app index.
    bool dropApps(const QMimeData &data, const QObject *dragSource, int beforeItem);
    QMimeData *dragData(int item) const;
    bool isReordering() const { return m_isReordering; }

    // The icon for this URL text when it has been fetched; otherwise starts
    // fetching it (once) and gives nothing for now.
    const QImage *iconImage(const QString &urlText);

    static QString appRowMimeType();
    // Room above the first row for the stars, which stand out over the icons.
    static constexpr int topInset = 3;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class Grid;
    friend class Grid;

    void updateForSource();
    void iconArrived(const QString &urlText);
    void setReordering(bool reordering);
    // The index in the source's apps of the app that item `item` shows, or
    // -1 for the add tile and items past the end.
    int appIndexOfItem(int item) const;
    bool isReorderingAllowed() const;

    QPointer<SourceStore> m_store;
    AppListModel *m_model;
    AppFilterModel *m_filterModel;
    AppGridDelegate *m_delegate;
    Grid *m_grid;
    QPointer<IconRequests> m_icons; // owned by the store
    QLabel *m_instructionLabel;
    QLabel *m_footerLabel;
    bool m_isReordering = false;
};

} // namespace vantor
