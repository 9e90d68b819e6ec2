#pragma once

class QObject;

namespace vantor {

// Undo and Redo keys pressed in a text field or area: while the field has
// typing of its own to undo (or redo), Qt's own undo inside the field takes
// them; once it has none, they go on to the window's Undo and Redo, the
// document's history, so that nobody has to leave a field to undo.
// Installed once for the whole application; later calls do nothing.
void routeFieldUndoKeys();

// Whether an undo or redo key pressed in `widget` stays with it.
bool fieldTakesUndoKey(const QObject *widget, bool redo);

} // namespace vantor
