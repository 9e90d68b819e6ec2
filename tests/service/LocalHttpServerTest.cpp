// The local server under clients that misbehave, over real sockets.
#include "ServiceTestSupport.h"

#include <QElapsedTimer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace vantor;
using namespace vantor::test;

namespace {

class LocalHttpServerTest : public ::testing::Test {
protected:
    void start(HttpLimits limits)
    {
        server = std::make_unique<LocalHttpServer>([](const HttpRequest &request) {
            if (request.path == "/huge") {
                HttpResponse response;
                response.streamLength = qint64(1) << 30;
                response.produce = [](qint64, qint64 maxBytes) { return QByteArray(qsizetype(maxBytes), 'x'); };
                return response;
            }
            return HttpResponse::json(200, "{\"path\": \"" + request.path + "\"}");
        });
        server->setLimits(limits);
        ASSERT_TRUE(server->listen());
    }

    // A client that sends `bytes` and then nothing more.
    std::unique_ptr<QTcpSocket> send(const QByteArray &bytes)
    {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, server->port());
        EXPECT_TRUE(waitUntil([&] { return socket->state() == QAbstractSocket::ConnectedState; }, 5000));
        socket->write(bytes);
        return socket;
    }

    // Everything the server sent until it closed the connection.
    static QByteArray answerOf(QTcpSocket &socket, int timeoutMs = 5000)
    {
        QByteArray answer;
        waitUntil([&] {
            answer += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        }, timeoutMs);
        return answer + socket.readAll();
    }

    std::unique_ptr<LocalHttpServer> server;
};

// A head that never ends, a body shorter than announced, or nothing at all:
// each connection is answered 408 and closed once the time is up.
TEST_F(LocalHttpServerTest, HalfSentRequestsTimeOut)
{
    start({300, 64});
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    clients.push_back(send("GET /v1/adps/1 HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
    clients.push_back(send("POST /v1/register HTTP/1.1\r\nContent-Length: 10\r\n\r\nabc"));
    clients.push_back(send(""));
    QElapsedTimer elapsed;
    elapsed.start();
    for (auto &client : clients) {
        const QByteArray answer = answerOf(*client);
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 408 Request Timeout\r\n")) << answer.constData();
        EXPECT_EQ(client->state(), QAbstractSocket::UnconnectedState);
    }
    EXPECT_LT(elapsed.elapsed(), 3000);
}

TEST_F(LocalHttpServerTest, HeadsWithBareLineFeedsAreAnswered)
{
    start({});
    for (const QByteArray &request : {QByteArray("GET /bare HTTP/1.1\nHost: 127.0.0.1\n\n"),
                                      QByteArray("GET /bare HTTP/1.1\n\n"),
                                      QByteArray("GET /mixed HTTP/1.1\r\nHost: 127.0.0.1\n\r\n")}) {
        auto client = send(request);
        const QByteArray answer = answerOf(*client);
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 OK\r\n")) << answer.constData();
        EXPECT_TRUE(answer.endsWith("\"}")) << answer.constData();
    }
}

// Past the cap a connection waits, and is served as soon as one of the
// idle ones has timed out.
TEST_F(LocalHttpServerTest, ConnectionsPastTheCapWait)
{
    start({400, 3});
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < 3; ++i) idle.push_back(send("GET /slow"));
    auto waiting = send("GET /waiting HTTP/1.1\r\n\r\n");
    QByteArray early;
    waitUntil([&] {
        early += waiting->readAll();
        return false;
    }, 150);
    EXPECT_TRUE(early.isEmpty()) << early.constData();
    const QByteArray answer = early + answerOf(*waiting);
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 OK\r\n")) << answer.constData();
    for (auto &client : idle) EXPECT_TRUE(answerOf(*client).startsWith("HTTP/1.1 408"));
}

// A client that stops reading an answer half-way is cut off once nothing has
// gone out for a while, and its place goes to the next one.
TEST_F(LocalHttpServerTest, ClientsThatStopReadingAreCutOff)
{
    start({5000, 1, 300});
    auto stalled = send("GET /huge HTTP/1.1\r\n\r\n");
    stalled->setReadBufferSize(64 * 1024); // and never read
    auto next = send("GET /next HTTP/1.1\r\n\r\n");
    const QByteArray answer = answerOf(*next);
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 OK\r\n")) << answer.constData();
    EXPECT_TRUE(answer.endsWith("{\"path\": \"/next\"}")) << answer.constData();
}

} // namespace
