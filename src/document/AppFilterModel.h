#pragma once

#include <QPointer>
#include <QSortFilterProxyModel>

#include <algorithm>

#include <vector>

namespace vantor {

class AppFilter;
class AppListModel;

// The app list as a filter shows it: the first row (the source, or the
// grid's add tile) always, then the apps whose name, bundle ID or developer
// contains the filter's text, in the order of the source. The folded search
// text of each row is kept until the list says that row changed, so a
// keystroke compares texts and folds none.
class AppFilterModel : public QSortFilterProxyModel {
    Q_OBJECT

public:
    AppFilterModel(AppListModel *apps, AppFilter &filter, QObject *parent = nullptr);

    AppListModel *apps() const { return m_apps; }
    bool isFiltering() const;
    // How many apps the filter lets through.
    int shownAppCount() const { return std::max(0, rowCount() - 1); }

    // The row of the list model shown in `row`, or -1.
    int appListRow(int row) const;
    // The row showing the list model's row `appListRow`, or -1 when it is
    // hidden.
    int rowOfAppListRow(int appListRow) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    const QString &searchKey(int sourceRow) const;
    void forgetKeys();
    void forgetKeys(int first, int last);
    void filterChanged();

    AppListModel *m_apps;
    QPointer<AppFilter> m_filter; // owned by the store
    QString m_folded; // the text the rows are filtered by now
    mutable std::vector<QString> m_keys;
    mutable std::vector<bool> m_known;
};

} // namespace vantor
