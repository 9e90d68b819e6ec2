#include "EditorTestSupport.h"
#include "ImageLoader.h"
#include "ImagePreviewView.h"
#include "LocalHttpServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace vantor;
using namespace vantor::test;

namespace {

// Answers with images by path: "/red.png", "/blue.png"; anything else is an
// HTML error page. Counts the requests per path.
class ImageServer {
public:
    ImageServer()
        : m_server([this](const HttpRequest &request) {
              ++requests[QString::fromLatin1(request.path)];
              HttpResponse response;
              if (request.path == "/red.png" || request.path == "/blue.png") {
                  response.contentType = "image/png";
                  response.body = pngBytes(request.path == "/red.png" ? Qt::red : Qt::blue);
              } else {
                  response.status = 404;
                  response.contentType = "text/html";
                  response.body = "<html><body>Not Found</body></html>";
              }
              return response;
          })
    {
        EXPECT_TRUE(m_server.listen());
    }

    QString url(const QString &path) const { return m_server.url(path).toString(); }
    std::map<QString, int> requests;

private:
    LocalHttpServer m_server;
};

// A server that takes requests and answers only when told to, so a test can
// decide which of two fetches finishes first.
class HeldServer {
public:
    HeldServer()
    {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray head = socket->readAll();
                    const QByteArray path = head.split(' ').value(1);
                    m_waiting[path] = socket;
                });
            }
        });
    }

    QString url(const char *path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(QLatin1String(path));
    }
    bool hasRequest(const QByteArray &path) const { return m_waiting.count(path) > 0; }

    void answer(const QByteArray &path, const QByteArray &body)
    {
        QTcpSocket *socket = m_waiting.at(path);
        if (socket->state() != QAbstractSocket::ConnectedState)
            return;
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

private:
    QTcpServer m_server;
    std::map<QByteArray, QTcpSocket *> m_waiting;
};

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
    view.load(server.url("/red.png"));
    EXPECT_TRUE(view.isWaiting());
    ASSERT_TRUE(waitUntil([&] { return view.showsImage(); }));
    EXPECT_GE(clock.elapsed(), ImagePreviewView::debounceMilliseconds);
    EXPECT_EQ(shownColor(view), QColor(Qt::red));
    EXPECT_FALSE(view.isFetching());
    EXPECT_EQ(server.requests, (std::map<QString, int>{{"/red.png", 1}}));

    // The same text, also with spaces around it, starts nothing.
    view.load("  " + server.url("/red.png") + "\n");
    EXPECT_FALSE(view.isWaiting());
    spin(ImagePreviewView::debounceMilliseconds + 100);
    EXPECT_EQ(server.requests["/red.png"], 1);
    EXPECT_TRUE(view.showsImage());
}

TEST(ImagePreviewViewTest, TextsThatAreNoImageURLShowThePlaceholderAtOnce)
{
    ImageServer server;
    for (const QString &text : {QString("ftp://127.0.0.1/red.png"), QString("http://"), QString("https:///red.png"),
                                QString("file://"), QString("red.png"), QString("   "), QString("http://exa mple/")}) {
        SCOPED_TRACE(text.toStdString());
        ImagePreviewView view(ImagePreviewView::Style::Header);
        view.load(server.url("/red.png"));
        ASSERT_TRUE(waitUntil([&] { return view.showsImage(); }));
        view.load(text);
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
        ASSERT_TRUE(waitUntil([&] { return !view.isWaiting() && !view.isFetching(); }));
        EXPECT_FALSE(view.showsImage());
    }
    EXPECT_EQ(server.requests["/missing.png"], 1);
}

TEST(ImagePreviewViewTest, ShowsAFileImage)
{
    QTemporaryDir folder;
    QFile file(folder.filePath("blue image.png"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pngBytes(Qt::blue));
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
    server.answer("/first.png", pngBytes(Qt::red));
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
    view.reset();
    server.answer("/late.png", pngBytes(Qt::red));
    spin(100);
}
