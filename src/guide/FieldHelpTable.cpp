/*
 * Indexes the applicable steps by anchor in one pass; a step's own anchor overwrites earlier
 * entries, while extra anchors only fill gaps.
 */
#include "FieldHelpTable.h"

namespace vantor {

QHash<QString, TourStep> fieldHelpTable(const std::vector<TourStep> &steps)
{
    QHash<QString, TourStep> table;
    for (const TourStep &step : steps) {
        if (!step.isApplicable()) continue;
        table.insert(step.anchorID, step);
        for (const QString &extraID : step.extraAnchorIDs)
            if (!table.contains(extraID)) table.insert(extraID, step);
    }
    return table;
}

} // namespace vantor
