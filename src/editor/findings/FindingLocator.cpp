#include "FindingLocator.h"

#include "ModeEditor.h"
#include "TourAnchorID.h"
#include "VersionsTableView.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QScrollArea>
#include <QTableView>

namespace vantor {

const char *objectNameOfField(FindingField field)
{
    switch (field) {
    case FindingField::SourceName: return TourAnchorID::sourceName;
    case FindingField::SourceApps: return TourAnchorID::sourceApps;
    case FindingField::SourceFederation: return TourAnchorID::sourceFederation;
    case FindingField::SourceIcon: return TourAnchorID::sourceIcon;
    case FindingField::SourceHeader: return TourAnchorID::sourceHeader;
    case FindingField::SourceWebsite: return TourAnchorID::sourceWebsite;
    case FindingField::AppName: return TourAnchorID::appName;
    case FindingField::AppBundleID: return TourAnchorID::appBundle;
    case FindingField::AppDeveloper: return TourAnchorID::appDeveloper;
    case FindingField::AppDescription: return TourAnchorID::appDescription;
    case FindingField::AppIcon: return TourAnchorID::appIcon;
    case FindingField::AppCategory: return ModeEditor::categoryFieldID;
    case FindingField::AppMarketplaceID: return TourAnchorID::appMarketplace;
    case FindingField::AppVersions:
    case FindingField::VersionDownloadURL:
    case FindingField::VersionSize: return TourAnchorID::appVersions;
    // Fields the forms have no place for: the finding selects what holds them.
    case FindingField::SourcePatreon:
    case FindingField::SourceNews:
    case FindingField::AppScreenshots:
    case FindingField::None: break;
    }
    return "";
}

namespace {

// The widget inside `anchor` that takes the keyboard focus.
QWidget *focusTarget(QWidget *anchor)
{
    if (auto *versions = qobject_cast<VersionsTableView *>(anchor))
        return versions->tableView();
    if (anchor->focusPolicy() & Qt::TabFocus)
        return anchor;
    const auto children = anchor->findChildren<QWidget *>();
    for (QWidget *child : children)
        if ((child->focusPolicy() & Qt::TabFocus) && child->isVisibleTo(anchor))
            return child;
    return anchor;
}

void selectVersionRow(QWidget *anchor, int versionIndex)
{
    auto *versions = qobject_cast<VersionsTableView *>(anchor);
    if (!versions || versionIndex < 0)
        return;
    QTableView *table = versions->tableView();
    const QModelIndex index = table->model()->index(versionIndex, 0);
    if (!index.isValid())
        return;
    table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    table->scrollTo(index);
}

} // namespace

QWidget *showFindingField(QWidget *form, FindingField field, int versionIndex)
{
    const QString name = QLatin1String(objectNameOfField(field));
    if (!form || name.isEmpty())
        return nullptr;
    // The controls of the form before a rebuild are hidden and deleted only
    // later; the field is the one of the form shown now.
    QWidget *anchor = nullptr;
    const auto named = form->findChildren<QWidget *>(name);
    for (QWidget *candidate : named) {
        if (candidate->isVisibleTo(form)) {
            anchor = candidate;
            break;
        }
    }
    if (!anchor)
        return nullptr;
    selectVersionRow(anchor, versionIndex);
    QWidget *target = focusTarget(anchor);
    // A form built a moment ago has its geometry once the pending layout
    // requests are handled; handled here, so that scrolling knows where the
    // field is.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (QWidget *up = anchor->parentWidget(); up; up = up->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(up)) {
            scroll->ensureWidgetVisible(anchor, 0, 24);
            break;
        }
    }
    target->setFocus(Qt::OtherFocusReason);
    return target;
}

} // namespace vantor
