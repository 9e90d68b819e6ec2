// With LANGUAGE=de (set for this test program by ctest), the editor's windows,
// menus and alerts, Qt's own buttons and vantor-cli's messages for people are
// German; what programs read stays as it is.
#include "PackageTestSupport.h"

#include "AppDelegate.h"
#include "ApplicationSetup.h"
#include "DocumentWindow.h"
#include "ScriptedPrompter.h"
#include "SourceStore.h"
#include "TourAnchorID.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace packagetest;

namespace {

// A Wend source, checked as a Tesk one: a warning and an error.
const QString sample = QStringLiteral(VANTOR_SOURCE_DIR "/samples/sample-source.json");

// Menu and button texts can hold an & before the letter used with Alt. It is removed so that the
// tests compare the words alone: &Datei becomes Datei.
QStringList withoutMnemonics(QStringList texts)
{
    for (QString &text : texts) text.remove(QLatin1Char('&'));
    return texts;
}

} // namespace

// Runs in this process rather than through run(), so the language is the one the test program was
// started with. The steps build on each other: an app has to be selected before the labels of its
// form are looked for, and the mode set before Validate counts the findings.
TEST(German, TheDocumentWindowItsMenusItsFormAndValidateSpeakGerman)
{
    // Without this setting the comparisons below would fail one after another, so the test stops
    // here with the cause.
    ASSERT_EQ(qgetenv("LANGUAGE"), "de");
    vantor::setUpApplication();
    vantor::AppDelegate delegate;
    vantor::DocumentWindow *window = delegate.openFile(sample);
    ASSERT_NE(window, nullptr);
    window->store().setMode(vantor::AppMode::Tesk);
    window->show();
    // The click further down is sent to a widget on screen, so the window has to be shown first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    QStringList menus;
    for (const QAction *menu : window->menuBar()->actions()) menus << menu->text();
    menus = withoutMnemonics(menus);
    for (const char *title : {"Datei", "Bearbeiten", "Ansicht"})
        EXPECT_TRUE(menus.contains(QString::fromUtf8(title))) << title << " in " << menus.join(QLatin1Char('|')).toStdString();

    QStringList buttons;
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) buttons << button->text();
    buttons = withoutMnemonics(buttons);
    for (const char *text : {"Speichern", "Prüfen", "JSON exportieren"})
        EXPECT_TRUE(buttons.contains(QString::fromUtf8(text))) << text;

    // The form of an app.
    window->store().setSelection(vantor::Selection::app(window->store().source().apps.front().id));
    // Only labels that show when the window does are counted; one in a hidden page would otherwise
    // pass for part of the form.
    QStringList labels;
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (label->isVisibleTo(window)) labels << label->text();
    for (const char *text : {"Bundle-ID", "Entwickler", "Marktplatz-ID", "Versionen"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;

    // Validate, clicked, answers in German, findings and all.
    auto &prompter = vantor::ScriptedPrompter::instance();
    // The prompter is one shared instance, so it is reset before the click to make the count of
    // one alert mean this click.
    prompter.reset();
    auto *validate = window->findChild<QAbstractButton *>(QLatin1String(vantor::TourAnchorID::validate));
    ASSERT_NE(validate, nullptr);
    QTest::mouseClick(validate, Qt::LeftButton);
    ASSERT_EQ(prompter.alerts.size(), 1u);
    // The first number counts all findings, the errors among them: one warning and one error give
    // 2 and 1.
    EXPECT_EQ(prompter.alerts[0].text, QStringLiteral("2 Problem(e), davon 1 Fehler"));
    EXPECT_TRUE(prompter.alerts[0].informativeText.contains(QStringLiteral("braucht eine marketplaceID")))
        << prompter.alerts[0].informativeText.toStdString();

    // Qt's own buttons come from Qt's German translation.
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    window->closeWithoutAsking();
}

// run() takes LANGUAGE out of the inherited environment, so each command here is handed it again;
// without that the output would be English.
TEST(German, VantorCliTellsPeopleInGermanAndProgramsInItsJsonAsBefore)
{
    const QStringList german{QStringLiteral("LANGUAGE=de")};
    const CommandRun text = run(QStringLiteral(VANTOR_CLI), {QStringLiteral("validate"), QStringLiteral("--mode"), QStringLiteral("tesk"), sample}, german);
    // A finding that is an error makes the status 1; the unknown command further down gives 2.
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(text.out, "Warnung: Tesk: fediUsername ist erforderlich, um auf sources.example.org zu föderieren.\n"
                        "Fehler: Tesk: Lumen Notes braucht eine marketplaceID.\n"
                        "2 Problem(e), davon 1 Fehler\n");

    // The report for programs keeps its keys and severities; only the
    // message is for people.
    const CommandRun json = run(QStringLiteral(VANTOR_CLI), {QStringLiteral("validate"), QStringLiteral("--json"), QStringLiteral("--mode"), QStringLiteral("tesk"), sample}, german);
    // Output that is not JSON parses to an empty array, so the size check stops the test before
    // the elements are read.
    const QJsonArray findings = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).array();
    ASSERT_EQ(findings.size(), 2);
    EXPECT_EQ(findings[0].toObject().value(QStringLiteral("severity")).toString(), QStringLiteral("warning"));
    EXPECT_EQ(findings[1].toObject().value(QStringLiteral("severity")).toString(), QStringLiteral("error"));
    EXPECT_EQ(findings[1].toObject().value(QStringLiteral("message")).toString(),
              QStringLiteral("Tesk: Lumen Notes braucht eine marketplaceID."));

    // Usage errors too, and the file a source is written to is the same in
    // every language.
    const CommandRun usage = run(QStringLiteral(VANTOR_CLI), {QStringLiteral("frobnicate")}, german);
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.err.find("unbekannter Befehl „frobnicate“"), std::string::npos) << usage.err;
    // Without an output file, format writes the source to standard output, which has to match the
    // canonical file byte for byte.
    const CommandRun format = run(QStringLiteral(VANTOR_CLI), {QStringLiteral("format"), sample}, german);
    EXPECT_EQ(format.out, readText(QStringLiteral(VANTOR_SOURCE_DIR "/tests/data/sample-source.canonical.json")));
}

TEST(German, ALanguageWithoutATranslationStaysEnglish)
{
    // Both settings are added after run() has cleared the inherited ones, so the German this test
    // program runs under cannot reach the command.
    const CommandRun french = run(QStringLiteral(VANTOR_CLI), {QStringLiteral("validate"), QStringLiteral("--mode"), QStringLiteral("tesk"), sample},
                                  {QStringLiteral("LANGUAGE=fr"), QStringLiteral("LANG=fr_FR.UTF-8")});
    EXPECT_EQ(french.out, "warning: Tesk: fediUsername is required to federate on sources.example.org.\n"
                          "error: Tesk: Lumen Notes requires a marketplaceID.\n"
                          "2 issue(s), 1 error(s)\n");
}
