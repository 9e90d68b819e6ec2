#pragma once

#include "TourStep.h"

#include <QHash>
#include <QString>

#include <vector>

namespace vantor {

// Which tour step answers the field help for each anchor identifier, among
// the steps that apply now: a step's own anchor maps to it (a later step wins),
// and each extra anchor maps to the first step that outlines it, unless a step
// already claimed it. Elements without an entry have no help of their own.
QHash<QString, TourStep> fieldHelpTable(const std::vector<TourStep> &steps);

} // namespace vantor
