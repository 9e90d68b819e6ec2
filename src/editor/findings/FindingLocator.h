#pragma once

#include "ValidationIssue.h"

class QWidget;

namespace vantor {

// Shows the field a finding is about in a freshly built form: scrolls the
// form to it and gives it the keyboard focus; for a version, selects that row
// of the versions table. Returns the widget that took the focus, or null when
// the form has no such field (the finding then only selected its app).
QWidget *showFindingField(QWidget *form, FindingField field, int versionIndex);

// The object name of the form element a field is edited in; empty for none.
const char *objectNameOfField(FindingField field);

} // namespace vantor
