#pragma once

#include "TourPlacement.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vantor {

// One step of the guided tour; its texts also answer the field help.
struct TourStep {
    QString title;
    QString instruction; // what to do
    QString why;         // why it matters
    QString inApp;       // what the marketplace app does with it
    QString anchorID;    // a TourAnchorID: the element the card points at
    QStringList extraAnchorIDs; // further elements outlined while the step shows
    TourPlacement placement = TourPlacement::rightOf;
    std::function<bool()> isApplicable = [] { return true; };
    std::function<void()> onEnter = [] {};
    std::function<void()> onAdvance = [] {};
};

} // namespace vantor
