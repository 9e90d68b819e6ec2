#pragma once

// The document windows that the real-input tests act on.
#include "AppTestSupport.h"
#include "RealInput.h"

#include "DocumentWindow.h"
#include "SourceStore.h"

#include <QTemporaryDir>

class QAction;
class QMainWindow;

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace vantor::test {

// A Wend source with apps of these names (bundle IDs org.example.<name>).
std::string sourceWithApps(std::initializer_list<const char *> names);
// Shows the window and waits until the window manager has made it active.
void showOnDesktop(QWidget *window);
// A shown, active document window for a file in `dir` holding `bytes`.
std::unique_ptr<DocumentWindow> openDocument(const QTemporaryDir &dir, const std::string &bytes,
                                             const QString &name = QStringLiteral("hands.json"));
std::vector<std::string> appNames(const SourceStore &store);
// Clicks row `row` of the window's app list.
void clickAppRow(DocumentWindow &window, int row);
// Opens the menu of the window's bar that holds `item` with a click, then
// clicks the item.
void clickMenuItem(QMainWindow *window, QAction *item);

} // namespace vantor::test
