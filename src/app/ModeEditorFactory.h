#pragma once

#include "AppMode.h"

class QWidget;

namespace vantor {

class SourceStore;

// The form editor for a source type, built for the store.
QWidget *makeModeEditor(SourceStore &store, AppMode mode, QWidget *parent);

} // namespace vantor
