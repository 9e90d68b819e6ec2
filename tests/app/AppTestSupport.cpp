/*
 * Gives the window tests a sample document as JSON text, ways to put bytes into a file and get
 * them back, and the steps that bring a window and one of its fields to where typed keys arrive.
 * Problems are recorded as test failures and nothing is thrown, so the calling test goes on.
 */
#include "AppTestSupport.h"

#include "DocumentWindow.h"
#include "ModeEditorPane.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace vantor::test {

const char *const lumenSource = R"({
  "name": "Lumen Apps",
  "apps": [
    {
      "name": "Lumen Notes",
      "bundleIdentifier": "org.example.lumen.notes",
      "developerName": "Lumen Labs",
      "localizedDescription": "Notes that stay out of your way.",
      "iconURL": "https://lumen.example.org/notes/icon.png",
      "versions": [
        {"version": "2.1", "buildVersion": "42", "date": "2026-11-02T09:30:00Z", "downloadURL": "https://lumen.example.org/n.ipa", "size": 1835}
      ],
      "appPermissions": {"entitlements": [], "privacy": {}}
    }
  ]
}
)";

QString writeFile(const QTemporaryDir &dir, const QString &name, const std::string &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // The failure is recorded but does not end the test, so the caller gets the path either way.
    if (!file.open(QIODevice::WriteOnly))
        ADD_FAILURE() << "cannot write " << path.toStdString();
    file.write(bytes.data(), qint64(bytes.size()));
    return path;
}

std::string readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads like an empty one; the caller notices through its own
    // comparison.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

void showActive(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

void typeInto(QLineEdit *field, const QString &text)
{
    field->setFocus(Qt::OtherFocusReason);
    // The old text is selected, so the first key replaces it instead of adding to it.
    field->selectAll();
    QTest::keyClicks(field, text);
}

QLineEdit *nameField(DocumentWindow &window)
{
    const auto fields = window.modeEditorPane()->findChildren<QLineEdit *>();
    for (QLineEdit *field : fields) {
        if (field->objectName() == QLatin1String("tour.source.name")
            || field->objectName() == QLatin1String("tour.app.name"))
            return field;
    }
    ADD_FAILURE() << "no name field";
    return nullptr;
}

} // namespace vantor::test
