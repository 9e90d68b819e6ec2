// Open Location… as a person uses it, on an X server of its own: the keys
// open the dialog, the address is typed into it key by key, and a slow
// download is stopped with a click on its Cancel.
#include "AppTestSupport.h"

#include "AppDelegate.h"
#include "AppIdentity.h"
#include "DocumentWindow.h"
#include "DownloadBar.h"
#include "EditorTestSupport.h"
#include "HostileServer.h"
#include "LocalHttpServer.h"
#include "LocationOpener.h"
#include "Preferences.h"
#include "RealAlerts.h"
#include "RealInput.h"
#include "RecentSources.h"
#include "ScriptedPrompter.h"
#include "SourceStore.h"
#include "WelcomeWindow.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;

namespace {

// The server answers every path with the same valid source, so only the address typed decides the
// window's name.
class OpenLocationHandsTest : public ::testing::Test {
protected:
    OpenLocationHandsTest() : server([](const HttpRequest &) { return HttpResponse::json(200, lumenSource); }) {}

    void SetUp() override
    {
        prompter.reset();
        // Recent sources live in the preferences and outlast a test. They are cleared so that an
        // empty list later means this test added nothing.
        Preferences::open()->remove(identityKey("recentSources"));
        ASSERT_TRUE(server.listen());
        delegate.exitApplication = [] {};
        delegate.launch();
        welcome = delegate.welcomeController();
        showActive(*welcome);
    }

    // Once the address dialog is up, types `address` into it key by key and
    // presses Return; notes what the dialog showed.
    void typeIntoTheDialogOnceItShows(const QString &address)
    {
        // The dialog is modal and holds up the key press that opens it until it closes, so the
        // typing has to be arranged beforehand, from a timer that runs inside the dialog's event
        // loop. Being a child of the welcome window, the timer goes with it if no dialog appears.
        auto *watch = new QTimer(welcome);
        watch->setInterval(10);
        QObject::connect(watch, &QTimer::timeout, [this, watch, address] {
            auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            // Keeps polling until the dialog is also the active window; keys sent sooner might not
            // reach its field.
            if (!dialog || !dialog->isActiveWindow())
                return;
            // Stopped before typing, because key clicks process events and another timeout would
            // type the address a second time.
            watch->stop();
            // The timer's own signal is being handled here, so it cannot be deleted on the spot.
            watch->deleteLater();
            auto *field = dialog->findChild<QLineEdit *>();
            auto *label = dialog->findChild<QLabel *>();
            dialogTitle = dialog->windowTitle();
            // A buddy ties the label to the field, so the label's shortcut leads to the field and
            // assistive tools can name it.
            labelIsBuddy = label && field && label->buddy() == field;
            fieldName = field ? field->accessibleName() : QString();
            fieldFocused = field && field->hasFocus();
            // Keys go to the dialog's window, not to the field, so the text arrives only if the
            // field really has the focus. The conversion limits addresses to Latin-1 characters.
            for (const QChar c : address)
                QTest::keyClick(dialog->windowHandle(), c.toLatin1());
            // Read before Return, which closes the dialog.
            typed = field ? field->text() : QString();
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
        });
        watch->start();
    }

    void pressOpenLocationKeys()
    {
        // Comes back only after the dialog has closed, so the notes taken by the timer can be
        // checked straight afterwards.
        QTest::keyClick(windowOf(welcome), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    }

    ScriptedPrompter &prompter = ScriptedPrompter::instance();
    LocalHttpServer server;
    AppDelegate delegate;
    WelcomeWindow *welcome = nullptr;
    // Filled in by the timer. If no dialog shows they stay empty and false, and the checks on them
    // fail.
    QString dialogTitle, fieldName, typed;
    bool labelIsBuddy = false, fieldFocused = false;
};

} // namespace

TEST_F(OpenLocationHandsTest, TheKeysAskForTheAddressWhichIsTypedAndOpens)
{
    RealAlerts alerts;
    const QString address = server.url(QStringLiteral("/feeds/source.json")).toString();
    typeIntoTheDialogOnceItShows(address);
    pressOpenLocationKeys();

    EXPECT_EQ(dialogTitle, "Open Location");
    EXPECT_TRUE(labelIsBuddy);
    EXPECT_EQ(fieldName, "Address of the source");
    EXPECT_TRUE(fieldFocused);
    EXPECT_EQ(typed, address);
    // The dialog is gone by now but the download still runs, so the window has to be waited for.
    ASSERT_TRUE(waitUntil([&] { return delegate.documentWindows().size() == 1; }));
    DocumentWindow *window = delegate.documentWindows()[0];
    // "[*]" is Qt's placeholder for the mark of unsaved changes; windowTitle() returns it as it
    // was set.
    EXPECT_EQ(window->windowTitle(), "source.json[*] — Vantor");
    EXPECT_FALSE(window->store().fileURL());
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_TRUE(RecentSources::list().isEmpty());

    // Save asks where, as for a new source; cancelling it leaves all as it was.
    showActive(*window);
    QTest::keyClick(windowOf(window), Qt::Key_S, Qt::ControlModifier);
    // No save answer was queued, which the prompter treats as a cancelled panel.
    ASSERT_EQ(prompter.saveRequests.size(), 1u);
    EXPECT_EQ(prompter.saveRequests[0].title, "Save As");
    EXPECT_EQ(prompter.saveRequests[0].suggestedName, "source.json");
    EXPECT_EQ(window->windowTitle(), "source.json[*] — Vantor");
    EXPECT_TRUE(RecentSources::list().isEmpty());
}

TEST_F(OpenLocationHandsTest, AnAddressOffTheWebIsRefusedInTheRealAlert)
{
    RealAlerts alerts;
    typeIntoTheDialogOnceItShows(QStringLiteral("file:///etc/hosts"));
    pressOpenLocationKeys();
    // Needs no waiting: the address is refused before any download starts, within the key press
    // itself.
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text,
              "“file:///etc/hosts” is not a web address. Vantor opens sources from http and https addresses only.");
    EXPECT_TRUE(delegate.documentWindows().empty());
}

TEST_F(OpenLocationHandsTest, ACancelClickStopsASlowDownload)
{
    RealAlerts alerts;
    HostileServer endless([](QTcpSocket *socket, const QByteArray &) {
        // The head announces a size of 2000, which gives the progress bar a range to count in.
        HostileServer::trickle(socket, HostileServer::head(200, 2000), 30);
        socket->write("{");
    });
    typeIntoTheDialogOnceItShows(endless.url(QStringLiteral("/slow.json")).toString());
    pressOpenLocationKeys();
    // The pointer turns null when the opener is deleted, which is how the test learns that the
    // download has ended.
    QPointer<LocationOpener> opener = welcome->findChild<LocationOpener *>();
    ASSERT_NE(opener, nullptr);
    // The bar is not there from the start, and the opener could go at any time, so each poll
    // checks both again.
    ASSERT_TRUE(waitUntil([&] { return opener && opener->bar() && opener->bar()->isVisible(); }));
    DownloadBar *bar = opener->bar();
    EXPECT_EQ(bar->window(), welcome);
    EXPECT_EQ(bar->label()->text(), "Downloading “slow.json”…");
    EXPECT_EQ(bar->cancelButton()->accessibleName(), "Cancel Download");
    ASSERT_TRUE(waitUntil([&] { return bar->progressBar()->value() > 0; })) << "the size was announced";

    click(bar->cancelButton(), bar->cancelButton()->rect().center());
    // The bar goes with the opener, so `bar` must not be used after this.
    ASSERT_TRUE(waitUntil([&] { return opener.isNull(); }));
    // Gives a late alert or window time to appear before the checks that there is none.
    spin(100);
    EXPECT_TRUE(alerts.shown.empty()) << "a cancelled download is not a failure";
    EXPECT_TRUE(delegate.documentWindows().empty());
    EXPECT_EQ(welcome->findChild<QStatusBar *>(), nullptr);
}
