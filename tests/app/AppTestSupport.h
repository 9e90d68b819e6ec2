#pragma once

#include <QString>
#include <QTemporaryDir>

#include <string>

class QLineEdit;
class QWidget;

namespace vantor {

class DocumentWindow;

namespace test {

// A small Wend source with one app ("Lumen Notes") and no findings.
extern const char *const lumenSource;

QString writeFile(const QTemporaryDir &dir, const QString &name, const std::string &bytes);
std::string readFile(const QString &path);

// Shows the window and makes it the active one, so that focus works.
void showActive(QWidget *window);
// Gives the field the focus and types into it, without ending the editing.
void typeInto(QLineEdit *field, const QString &text);
// The name field of the window's form editor.
QLineEdit *nameField(DocumentWindow &window);

} // namespace test
} // namespace vantor
