#pragma once

// Helpers shared by the service tests: a recording HTTP server on 127.0.0.1
// and a way to wait for an asynchronous outcome.
#include "LocalHttpServer.h"

#include <QEventLoop>
#include <QTcpServer>
#include <QTimer>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace vantor::test {

// Runs the event loop until `done()` holds or the time is up (QTest::qWaitFor
// sleeps between passes, which would throttle a server on this thread).
inline bool waitUntil(const std::function<bool()> &done, int timeoutMs = 30000)
{
    if (done()) return true;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start();
    loop.exec();
    return done();
}

// A port on which nothing listens.
inline quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// A local server that keeps every request it saw and answers with `answer`.
class RecordingServer {
public:
    explicit RecordingServer(std::function<HttpResponse(const HttpRequest &)> answer)
        : m_answer(std::move(answer)), m_server([this](const HttpRequest &r) {
              requests.push_back(r);
              return m_answer(r);
          })
    {
        EXPECT_TRUE(m_server.listen()) << m_server.errorString().toStdString();
    }

    QUrl url(const QString &path = QStringLiteral("/")) const { return m_server.url(path); }
    void setAnswer(std::function<HttpResponse(const HttpRequest &)> answer) { m_answer = std::move(answer); }

    std::vector<HttpRequest> requests;

private:
    std::function<HttpResponse(const HttpRequest &)> m_answer;
    LocalHttpServer m_server;
};

// Catches the one outcome of an asynchronous call.
template <typename R>
struct Outcome {
    std::optional<R> result;
    int calls = 0;

    auto callback()
    {
        return [this](R r) {
            ++calls;
            result = std::move(r);
        };
    }
    bool wait(int timeoutMs = 30000) { return waitUntil([this] { return calls > 0; }, timeoutMs); }
};

} // namespace vantor::test
