/*
 * Drives an image preview through its life: a text is loaded, waits out a delay, is fetched from a
 * local server or file, and ends as an image or as the placeholder. Tests follow this through
 * isWaiting, isFetching and showsImage while the event loop runs inside waitUntil and spin.
 * Servers that count requests show what was fetched, and servers that hold their answers let a
 * test choose the order of results. The loader is shared by all views, so a test that changes its
 * limits must set them back.
 */
#include "EditorTestSupport.h"
#include "ImageLoader.h"
#include "ImagePreviewView.h"
#include "ImageServers.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace vantor;
using namespace vantor::test;

namespace {

// One pixel is enough, as the test images are made from a single colour. The view must be showing
// an image, or the colour is invalid.
QColor shownColor(const ImagePreviewView &view)
{
    return view.image().pixelColor(0, 0);
}

} // namespace

TEST(ImagePreviewViewTest, FetchesOnlyTheTextThatStaysUnchangedForTheDelay)
{
    ImageServer server;
    ImagePreviewView view(ImagePreviewView::Style::Icon);
    EXPECT_EQ(view.size(), QSize(64, 64));
    QElapsedTimer clock;
    clock.start();
    view.load(server.url("/red.pn"));
    // Comes before the event loop has run, so it replaces the first text while that one is still
    // waiting.
    view.load(server.url("/red.png"));
    EXPECT_TRUE(view.isWaiting());
    ASSERT_TRUE(waitUntil([&] { return view.showsImage(); }));
    // The clock was started before the first load, so an image that came without the delay would
    // fail here.
    EXPECT_GE(clock.elapsed(), ImagePreviewView::debounceMilliseconds);
    EXPECT_EQ(shownColor(view), QColor(Qt::red));
    EXPECT_FALSE(view.isFetching());
    // Comparing the whole map also shows that "/red.pn" was not requested, which a look at the
    // count for "/red.png" would miss.
    EXPECT_EQ(server.requests, (std::map<QString, int>{{"/red.png", 1}}));

    // The same text, also with spaces around it, starts nothing.
    view.load("  " + server.url("/red.png") + "\n");
    EXPECT_FALSE(view.isWaiting());
    // Waits longer than the delay, so a fetch started by mistake would have reached the server
    // before the count is read.
    spin(ImagePreviewView::debounceMilliseconds + 100);
    EXPECT_EQ(server.requests["/red.png"], 1);
    EXPECT_TRUE(view.showsImage());
}

TEST(ImagePreviewViewTest, TextsThatAreNoImageURLShowThePlaceholderAtOnce)
{
    ImageServer server;
    // In order: a scheme that is not supported, no host, an empty host before a path, no path, no
    // scheme, blanks alone, and a host with a space in it.
    for (const QString &text : {QString("ftp://127.0.0.1/red.png"), QString("http://"), QString("https:///red.png"),
                                QString("file://"), QString("red.png"), QString("   "), QString("http://exa mple/")}) {
        SCOPED_TRACE(text.toStdString());
        ImagePreviewView view(ImagePreviewView::Style::Header);
        // A real image is shown first, so the placeholder seen afterwards is the work of the
        // second load and not the state of a new view.
        view.load(server.url("/red.png"));
        ASSERT_TRUE(waitUntil([&] { return view.showsImage(); }));
        view.load(text);
        // Checked with no wait in between: such a text must take the image away inside load()
        // itself, without the delay.
        EXPECT_FALSE(view.showsImage());
        EXPECT_FALSE(view.isWaiting());
        EXPECT_FALSE(view.isFetching());
    }
}

TEST(ImagePreviewViewTest, AnErrorPageOrAMissingFileShowsThePlaceholder)
{
    ImageServer server;
    QTemporaryDir folder;
    ImagePreviewView view(ImagePreviewView::Style::Header);
    for (const QString &url : {server.url("/missing.png"), QUrl::fromLocalFile(folder.filePath("no.png")).toString()}) {
        SCOPED_TRACE(url.toStdString());
        view.load(url);
        // Right after load() the view is waiting, so this cannot pass too early. It ends when
        // neither the delay nor a fetch is left.
        ASSERT_TRUE(waitUntil([&] { return !view.isWaiting() && !view.isFetching(); }));
        EXPECT_FALSE(view.showsImage());
    }
    // The error page was asked for once, so a failed fetch is not tried again.
    EXPECT_EQ(server.requests["/missing.png"], 1);
}

TEST(ImagePreviewViewTest, ShowsAFileImage)
{
    QTemporaryDir folder;
    // The space in the name checks that the path survives the way into a URL text and back.
    QFile file(folder.filePath("blue image.png"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pngBytes(Qt::blue));
    // Closing writes the buffered bytes to disk, so the view reads a complete file.
    file.close();
    ImagePreviewView view(ImagePreviewView::Style::Icon);
    view.load(QUrl::fromLocalFile(file.fileName()).toString());
    ASSERT_TRUE(waitUntil([&] { return view.showsImage(); }));
    EXPECT_EQ(shownColor(view), QColor(Qt::blue));
}

TEST(ImagePreviewViewTest, AResultForAnOlderTextIsDropped)
{
    HeldServer server;
    ImagePreviewView view(ImagePreviewView::Style::Icon);
    view.load(server.url("/first.png"));
    ASSERT_TRUE(waitUntil([&] { return server.hasRequest("/first.png"); }));
    EXPECT_TRUE(view.isFetching());
    view.load(server.url("/second.png"));
    ASSERT_TRUE(waitUntil([&] { return server.hasRequest("/second.png"); }));
    // The older answer goes out first. If the view has already dropped that connection, answer()
    // sends nothing, and the expectations below hold either way.
    server.answer("/first.png", pngBytes(Qt::red));
    // Gives a late result time to arrive; without it the next line would pass before anything
    // could go wrong.
    spin(100);
    EXPECT_FALSE(view.showsImage());
    server.answer("/second.png", pngBytes(Qt::blue));
    ASSERT_TRUE(waitUntil([&] { return view.showsImage(); }));
    EXPECT_EQ(shownColor(view), QColor(Qt::blue));

    // Turning to a text without URL while a fetch runs leaves the placeholder.
    view.load(server.url("/third.png"));
    ASSERT_TRUE(waitUntil([&] { return server.hasRequest("/third.png"); }));
    view.load("");
    server.answer("/third.png", pngBytes(Qt::green));
    spin(100);
    EXPECT_FALSE(view.showsImage());
}

TEST(ImagePreviewViewTest, AViewClosedDuringAFetchIsLeftAlone)
{
    HeldServer server;
    auto view = std::make_unique<ImagePreviewView>(ImagePreviewView::Style::Icon);
    view->load(server.url("/late.png"));
    ASSERT_TRUE(waitUntil([&] { return server.hasRequest("/late.png"); }));
    // The view goes while its request is open. Nothing is expected at the end, because a result
    // delivered to the destroyed view would show as a crash.
    view.reset();
    server.answer("/late.png", pngBytes(Qt::red));
    spin(100);
}

TEST(ImagePreviewViewTest, EndlessSourcesEndInThePlaceholder)
{
    // A pipe named by a document would never end; neither would a server
    // that streams without stopping. Both are given up, not read on.
    QTemporaryDir folder;
    const QString fifo = folder.filePath("pipe.png");
    // The pipe has no writer, so a plain blocking read of it would hang instead of reaching an
    // end.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    LocalHttpServer endless([](const HttpRequest &) {
        HttpResponse response;
        response.contentType = "image/png";
        // Without an announced length the loader cannot refuse by the header and has to stop at
        // its limit while the data comes in. The stream offers four times that limit, in chunks of
        // at most 64 KiB.
        response.announceLength = false;
        response.streamLength = ImageLoader::maxImageBytes * 4;
        response.produce = [](qint64, qint64 maxBytes) { return QByteArray(int(std::min<qint64>(maxBytes, 1 << 16)), 'x'); };
        return response;
    });
    ASSERT_TRUE(endless.listen());
    for (const QString &url : {QUrl::fromLocalFile(fifo).toString(), endless.url("/big.png").toString()}) {
        SCOPED_TRACE(url.toStdString());
        ImagePreviewView view(ImagePreviewView::Style::Icon);
        view.load(url);
        ASSERT_TRUE(waitUntil([&] { return !view.isWaiting() && !view.isFetching(); }, 20000));
        EXPECT_FALSE(view.showsImage());
    }
}

TEST(ImagePreviewViewTest, SilentOrTricklingServersAreGivenUp)
{
    // A server that never answers, and one that sends its answer a byte at a
    // time without end: each holds a connection until the loader gives up.
    ImageLoader::shared().setLimits(std::chrono::milliseconds(300), std::chrono::milliseconds(1500));
    HeldServer silent;
    QTcpServer trickling;
    ASSERT_TRUE(trickling.listen(QHostAddress::LocalHost));
    QObject::connect(&trickling, &QTcpServer::newConnection, [&] {
        while (QTcpSocket *socket = trickling.nextPendingConnection()) {
            // No length is given, so the client cannot tell where the body ends and keeps the
            // connection open.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n\r\n");
            // The timer is a child of the socket, so it stops when the connection is gone and does
            // not write to a dead socket.
            auto *drip = new QTimer(socket);
            QObject::connect(drip, &QTimer::timeout, socket, [socket] { socket->write("x"); });
            // A byte every 50 ms stays well under the 300 ms of silence, so it takes the limit of
            // 1500 ms on the whole fetch, some 30 bytes later, to end this one.
            drip->start(50);
        }
    });
    const QString slowURL = QStringLiteral("http://127.0.0.1:%1/slow.png").arg(trickling.serverPort());
    for (const QString &url : {silent.url("/never.png"), slowURL}) {
        SCOPED_TRACE(url.toStdString());
        ImagePreviewView view(ImagePreviewView::Style::Icon);
        view.load(url);
        // An expectation and not an assertion, so a failure still reaches the line that restores
        // the shared limits.
        EXPECT_TRUE(waitUntil([&] { return !view.isWaiting() && !view.isFetching(); }, 10000));
        EXPECT_FALSE(view.showsImage());
    }
    ImageLoader::shared().setLimits(ImageLoader::defaultSilence, ImageLoader::defaultDeadline);
}
