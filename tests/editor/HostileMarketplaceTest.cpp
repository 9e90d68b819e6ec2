// The Tesk form against a hostile marketplace: what the server says shows
// literally, and a download that never ends can be cancelled from the form.
#include "ADPStatusCardView.h"
#include "FileDownloader.h"
#include "FormsTestSupport.h"
#include "HostileServer.h"
#include "RealAlerts.h"
#include "ScriptedPrompter.h"
#include "ServiceTestSupport.h"
#include "TeskModeEditor.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;

namespace {

// 50 MiB, written in KiB to match the measured peaks. It leaves room for ordinary drawing but not
// for reading an endless image.
constexpr long flatKiB = 50 * 1024;
// Shown as rich text, this would make the label load an image from a device that never ends, and
// memory would climb. As plain text it is just 21 characters.
const QByteArray zeroImage = R"(<img src="/dev/zero">)";

// Compares the accessible name and skips hidden buttons, so a button of the same name on a part of
// the form not on view is not clicked. Gives null when nothing matches.
QPushButton *visibleButton(QWidget *root, const QString &title)
{
    for (auto *button : root->findChildren<QPushButton *>())
        if (button->isVisible() && button->accessibleName() == title) return button;
    return nullptr;
}

// No server is started here: each test makes its own and calls useMarketplace before it builds the
// form. The selected app gets a bundle identifier up front.
class HostileMarketplaceTest : public ::testing::Test {
protected:
    HostileMarketplaceTest()
    {
        ScriptedPrompter::instance().reset();
        doc.store.updateSelectedApp([](StoreApp &app) { app.bundleIdentifier = "com.example.tesk"; });
    }

    // Types an ADP ID and clicks "Check & Download ADP…".
    void check(EditorWindow<TeskModeEditor> &tesk)
    {
        auto *field = tesk.labelled<QLineEdit>("ADP ID");
        ASSERT_TRUE(field);
        field->setFocus();
        QTest::keyClicks(field, "adp-1");
        QTest::mouseClick(visibleButton(tesk.window.get(), "Check & Download ADP…"), Qt::LeftButton);
    }

    StoreWithApp doc;
    ScratchFolder folder;
};

} // namespace

TEST_F(HostileMarketplaceTest, AnErrorBodyThatLooksLikeHtmlShowsLiterallyInTheAlert)
{
    // Any request gets status 500 with the markup as its body. The length is announced and the
    // connection closed, so the client has the complete error text.
    HostileServer server([](QTcpSocket *socket, const QByteArray &) {
        socket->write(HostileServer::head(500, zeroImage.size()) + zeroImage);
        socket->disconnectFromHost();
    });
    useMarketplace(server.url("/v1/"));
    EditorWindow<TeskModeEditor> tesk(doc.store);
    // Records the alerts that are really put on screen, since the text format and the memory used
    // in showing them are what this test measures.
    RealAlerts alerts;
    check(tesk);
    ASSERT_TRUE(waitUntil([&] { return !alerts.shown.empty(); }));
    EXPECT_TRUE(alerts.shown[0].allPlain);
    EXPECT_EQ(alerts.shown[0].text, "Nimbary API returned HTTP 500: " + QString::fromUtf8(zeroImage));
    // The plain format alone does not show that nothing was loaded, so the rise in memory while
    // the alert was up is checked too.
    EXPECT_LT(alerts.shown[0].peakRiseKiB, flatKiB);
}

TEST_F(HostileMarketplaceTest, TheStatusCardShowsWhatTheServerSaysLiterally)
{
    // The JSON escapes turn into plain quotes when parsed, so the id becomes the same image tag as
    // zeroImage and the status becomes a heading with a link.
    const QByteArray status = R"({"id": "<img src=\"/dev/zero\">", "status": "<h1>ready</h1><a href=\"x\">click</a>"})";
    HostileServer server([&](QTcpSocket *socket, const QByteArray &) {
        socket->write(HostileServer::head(200, status.size()) + status);
        socket->disconnectFromHost();
    });
    useMarketplace(server.url("/v1/"));
    EditorWindow<TeskModeEditor> tesk(doc.store);
    check(tesk);
    ASSERT_TRUE(waitUntil([&] { return !tesk.editor->adpBusy(); }));
    auto *card = tesk.window->findChild<ADPStatusCardView *>();
    ASSERT_TRUE(card && card->isVisible());
    int shown = 0;
    // Grabbing the window forces the labels to be laid out and painted, the point where a rich
    // text label would fetch its image.
    EXPECT_LT(peakRiseKiB([&] { tesk.window->grab(); }), flatKiB);
    for (QLabel *label : card->findChildren<QLabel *>()) {
        // Fixed captions have no angle bracket and may use any format; the check is for labels
        // that carry the server's text.
        if (!label->text().contains('<')) continue;
        ++shown;
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
    }
    // Keeps the loop from passing with nothing checked, as it would if the card left the server's
    // text out.
    EXPECT_GE(shown, 1);
}

TEST_F(HostileMarketplaceTest, CancelBesideTheProgressBarStopsADownloadWithoutEnd)
{
    const QByteArray ready = R"({"status": "ready", "downloadURL": "DOWNLOAD"})";
    HostileServer server([&](QTcpSocket *socket, const QByteArray &head) {
        if (head.startsWith("GET /v1/adps/")) {
            QByteArray body = ready;
            // The address is put in while answering, because it comes from the server itself,
            // which is still being constructed when the handler is written down.
            body.replace("DOWNLOAD", server.url("/adp-1.zip").toEncoded());
            socket->write(HostileServer::head(200, body.size()) + body);
            socket->disconnectFromHost();
        } else {
            // Announces 8 GiB, 8589934592 bytes. The cast to qint64 comes before the shift, as the
            // number does not fit a 32-bit int.
            HostileServer::flood(socket, HostileServer::head(200, qint64(8) << 30), -1);
        }
    });
    useMarketplace(server.url("/v1/"));
    const QString zip = QString::fromStdString(folder.path("adp-1.zip").string());
    ScriptedPrompter::instance().saveAnswers.push_back(zip);
    EditorWindow<TeskModeEditor> tesk(doc.store);
    check(tesk);
    QWidget *root = tesk.window.get();
    // Waits for more than 1 MiB in the partial file, so the click hits a download that is under
    // way and has something on disk to remove.
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(FileDownloader::partialPath(zip)).size() > (1 << 20); }));
    auto *bar = root->findChild<QProgressBar *>();
    ASSERT_TRUE(bar && bar->isVisible());
    QPushButton *cancel = visibleButton(root, "Cancel");
    ASSERT_TRUE(cancel);
    // Beside the bar, on its row.
    EXPECT_EQ(cancel->parentWidget(), bar->parentWidget());
    QTest::mouseClick(cancel, Qt::LeftButton);
    // The flow has to come to rest first. The bar and the files are checked after that, and
    // neither the partial file nor the finished one may be left.
    ASSERT_TRUE(waitUntil([&] { return !tesk.editor->adpBusy(); }));
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(QFileInfo::exists(FileDownloader::partialPath(zip)));
    EXPECT_FALSE(QFileInfo::exists(zip));
    // The ready question was asked; a cancelled download asks nothing more.
    ASSERT_EQ(ScriptedPrompter::instance().alerts.size(), 1u);
}
