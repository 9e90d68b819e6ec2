/*
 * Builds a source, opens it in a document window and drives that window with clicks at positions
 * taken from its widgets. The bytes from sourceWithApps go to openDocument, which writes them to a
 * file, loads that into a store and hands the store over to a new window. The click helpers read
 * live geometry, so the window has to be shown before they are called.
 */
#include "HandsTestSupport.h"

#include "AppSidebar.h"

#include <QAction>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

namespace vantor::test {

std::string sourceWithApps(std::initializer_list<const char *> names)
{
    std::string apps;
    for (const char *name : names) {
        if (!apps.empty())
            apps += ",\n";
        // Names go into the JSON unescaped, also as part of the bundle ID, so they must hold no
        // quotes or backslashes.
        apps += std::string(R"(    {"name": ")") + name + R"(", "bundleIdentifier": "org.example.)" + name +
                R"(", "developerName": "Dev", "localizedDescription": "About )" + name +
                R"(", "iconURL": "", "versions": [{"version": "1.0", "buildVersion": "1", "date": "2026-01-02T03:04:05Z", "downloadURL": "https://example.org/a.ipa", "size": 10}], "appPermissions": {"entitlements": [], "privacy": {}}})";
    }
    return "{\n  \"name\": \"Hands\",\n  \"apps\": [\n" + apps + "\n  ]\n}\n";
}

std::unique_ptr<DocumentWindow> openDocument(const QTemporaryDir &dir, const std::string &bytes, const QString &name)
{
    auto store = std::make_unique<SourceStore>();
    // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
    // function that returns one; after a failed load the window is still made.
    EXPECT_TRUE(store->load(QUrl::fromLocalFile(writeFile(dir, name, bytes))));
    auto window = std::make_unique<DocumentWindow>(std::move(store));
    showOnDesktop(window.get());
    return window;
}

void showOnDesktop(QWidget *window)
{
    // A busy machine may take a while to start the window manager and map
    // the window.
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window, 30000));
}

std::vector<std::string> appNames(const SourceStore &store)
{
    std::vector<std::string> names;
    for (const StoreApp &app : store.source().apps)
        names.push_back(app.name);
    return names;
}

void clickAppRow(DocumentWindow &window, int row)
{
    QListView *list = window.sidebar()->listView();
    click(list->viewport(), list->visualRect(list->model()->index(row, 0)).center());
}

void clickMenuItem(QMainWindow *window, QAction *item)
{
    QMenu *menu = nullptr;
    // Only menus directly on the bar are searched; an item in a submenu leaves `menu` null.
    for (QAction *top : window->menuBar()->actions())
        if (top->menu() && top->menu()->actions().contains(item)) menu = top->menu();
    // A failed ASSERT ends this helper, not the test that called it.
    ASSERT_NE(menu, nullptr);
    click(window->menuBar(), window->menuBar()->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    click(menu, menu->actionGeometry(item).center());
    // A disabled item leaves its menu open.
    if (menu->isVisible())
        QTest::keyClick(windowOf(menu), Qt::Key_Escape);
    QTest::qWait(20);
}

} // namespace vantor::test
