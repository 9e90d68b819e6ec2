#include "ModeEditorFactory.h"

#include "SimpleModeEditor.h"

namespace vantor {

QWidget *makeModeEditor(SourceStore &store, AppMode mode, QWidget *parent)
{
    return new SimpleModeEditor(store, mode, parent);
}

} // namespace vantor
