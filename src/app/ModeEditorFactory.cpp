/*
 * Picks the editor by mode: Wend gets its own, and any other value gets the Tesk editor.
 */
#include "ModeEditorFactory.h"

#include "TeskModeViewController.h"
#include "WendModeViewController.h"

namespace vantor {

QWidget *makeModeEditor(SourceStore &store, AppMode mode, QWidget *parent)
{
    if (mode == AppMode::Wend)
        return new WendModeViewController(store, parent);
    return new TeskModeViewController(store, parent);
}

} // namespace vantor
