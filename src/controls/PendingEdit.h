#pragma once

class QWidget;

namespace vantor {

// Hands what is being typed in the window's focused field, text area or
// table cell to the document, as ending the edit would; commands that read
// or end the document call it first so that nothing typed is lost.
void commitPendingEdit(QWidget *window);

} // namespace vantor
