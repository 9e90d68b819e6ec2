#pragma once

#include "BaseModeViewController.h"

namespace vantor {

// The editor for the store's current source type: Tesk or Wend.
BaseModeViewController *makeModeEditor(SourceStore &store, QWidget *parent = nullptr);

} // namespace vantor
