/*
 * Chooses the editor from the store's mode at the time of the call; anything but Wend gets Tesk's.
 */
#include "ModeEditorFactory.h"

#include "TeskModeViewController.h"
#include "WendModeViewController.h"

namespace vantor {

BaseModeViewController *makeModeEditor(SourceStore &store, QWidget *parent)
{
    if (store.mode() == AppMode::Wend) return new WendModeViewController(store, parent);
    return new TeskModeViewController(store, parent);
}

} // namespace vantor
