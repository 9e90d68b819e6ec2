// What a hostile or broken server sends cannot flood the editor's memory,
// hold a request for ever, fill the disk or steer a download elsewhere.
#include "ServiceTestSupport.h"

#include "FileDownloader.h"
#include "FullDisk.h"
#include "HostileServer.h"
#include "NimbaryAPIClient.h"
#include "PeakMemory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;

namespace {

// The most the peak memory may rise during a request, 50 MiB in KiB. It leaves room for ordinary
// buffers but not for a body that is being collected.
constexpr long flatKiB = 50 * 1024;
// Widened before the shift, since 8 << 30 does not fit in a 32-bit int.
constexpr qint64 eightGiB = qint64(8) << 30;

// Sends one status request and waits up to 60 s for its outcome. The client and the context live
// only in this call, so the result is copied out before they go.
Result<ADPStatus, NimbaryAPIError> askStatus(const HostileServer &server, NimbaryAPIClient::Limits limits = {})
{
    NimbaryAPIClient client(server.url(QStringLiteral("/v1/")), NimbaryAPIClient::sharedSession());
    client.setLimits(limits);
    QObject context;
    Outcome<Result<ADPStatus, NimbaryAPIError>> outcome;
    client.adpStatus("42", &context, outcome.callback());
    EXPECT_TRUE(outcome.wait(60000));
    return *outcome.result;
}

// Lists hidden entries and folders too, so a leftover partial file shows up whatever its name.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

class HostileDownloadTest : public ::testing::Test {
protected:
    // Downloads to destination and waits for the end. duringProgress, if given, runs inside each
    // progress report and may act on the downloader, for example to cancel it.
    Result<Done, FileDownloadError> fetch(const QUrl &url, const QString &destination,
                                          FileDownloader::Limits limits = {},
                                          std::function<void(FileDownloader &)> duringProgress = {})
    {
        Outcome<Result<Done, FileDownloadError>> outcome;
        // Declared before the download starts because the progress lambda captures it. It stays
        // null until download returns, hence the check before it is used.
        QPointer<FileDownloader> downloader;
        downloader = FileDownloader::download(
            QNetworkRequest(url), destination,
            [&](double) {
                // Stays true once the partial file has been seen without the destination. Where an
                // old file already sits at the destination, it remains false.
                sawPartial |= QFile::exists(FileDownloader::partialPath(destination)) && !QFile::exists(destination);
                if (duringProgress && downloader) duringProgress(*downloader);
            },
            &context, outcome.callback(), limits);
        EXPECT_TRUE(outcome.wait(60000));
        return *outcome.result;
    }

    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }

    QTemporaryDir dir;
    QObject context;
    bool sawPartial = false;
};

} // namespace

TEST(HostileApiAnswerTest, AnAnswerPastOneMebibyteEndsTheRequestWithoutHoldingIt)
{
    const struct {
        const char *name;
        qint64 announced; // < 0: no Content-Length
    } cases[] = {{"announces 8 GiB and sends fast", eightGiB}, {"announces nothing and never ends", -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        HostileServer server([&](QTcpSocket *socket, const QByteArray &) {
            // A negative length stands for no end, both in the header and in the body; otherwise
            // the server sends as much as it announced.
            HostileServer::flood(socket, HostileServer::head(200, c.announced), c.announced < 0 ? -1 : c.announced);
        });
        // Empty until the request is done, so that it can be assigned inside the measured call and
        // read after it.
        std::optional<Result<ADPStatus, NimbaryAPIError>> answer;
        EXPECT_LT(peakRiseKiB([&] { answer = askStatus(server); }), flatKiB);
        ASSERT_FALSE(answer->ok());
        EXPECT_EQ(answer->error().message(), "Network error: the answer is larger than 1 MiB");
    }
}

TEST(HostileApiAnswerTest, AnErrorAnswerShowsTheFirst300CharactersOfItsBody)
{
    HostileServer server([](QTcpSocket *socket, const QByteArray &) {
        // The 60 MB are well past the 1 MiB allowed for an answer, yet the status must be reported
        // and not the size: what was read by then is enough for the excerpt.
        HostileServer::flood(socket, HostileServer::head(500, 60 * 1000 * 1000), 60 * 1000 * 1000);
    });
    std::optional<Result<ADPStatus, NimbaryAPIError>> answer;
    EXPECT_LT(peakRiseKiB([&] { answer = askStatus(server); }), flatKiB);
    ASSERT_FALSE(answer->ok());
    EXPECT_EQ(answer->error().statusCode(), 500);
    EXPECT_EQ(QString::fromStdString(answer->error().message()),
              "Nimbary API returned HTTP 500: " + QString(300, 'x') + "…");

    // A short body is shown whole, and a character is never cut in half.
    HostileServer emoji([](QTcpSocket *socket, const QByteArray &) {
        // Each emoji takes two UTF-16 units, so units 300 and 301 are the halves of the first one.
        // A plain cut at 300 would split it; the excerpt has to stop at 299 and add the ellipsis.
        const QByteArray body = QString(299, 'x').append(QString::fromUtf8("😀😀")).toUtf8();
        socket->write(HostileServer::head(503, body.size()) + body);
        // Closes only after the pending bytes are written, so the short body arrives whole.
        socket->disconnectFromHost();
    });
    answer = askStatus(emoji);
    ASSERT_FALSE(answer->ok());
    EXPECT_EQ(QString::fromStdString(answer->error().message()),
              "Nimbary API returned HTTP 503: " + QString(299, 'x') + "…");
}

TEST(HostileApiAnswerTest, ABodyThatTricklesEndsAtTheTotalDeadline)
{
    HostileServer server([](QTcpSocket *socket, const QByteArray &) {
        // The 1000 announced bytes would take about 100 s at this pace, a hundred times the
        // deadline set below.
        HostileServer::trickle(socket, HostileServer::head(200, 1000), 100);
    });
    NimbaryAPIClient::Limits limits;
    limits.deadlineMs = 1000; // the idle timeout never fires: a byte comes every 100 ms
    const auto answer = askStatus(server, limits);
    ASSERT_FALSE(answer.ok());
    EXPECT_EQ(answer.error().kind(), NimbaryAPIError::Kind::Transport);
    EXPECT_EQ(answer.error().message(), "Network error: the server did not answer within 1 second(s)");
}

TEST_F(HostileDownloadTest, ABodyPastTheLimitStopsAndLeavesNothingBehind)
{
    // A body without end, and one that announces more than a package may hold.
    HostileServer endless([](QTcpSocket *socket, const QByteArray &) {
        HostileServer::flood(socket, HostileServer::head(200, -1), -1);
    });
    FileDownloader::Limits small;
    // 4 MiB, reached quickly by an endless body. With no announced length, only counting the bytes
    // as they arrive can stop it.
    small.maxBytes = 4 << 20;
    auto result = fetch(endless.url("/a.zip"), path("a.zip"), small);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().message(), "Download stopped: the file is larger than 4 MiB.");
    EXPECT_TRUE(entries(dir.path()).isEmpty()) << entries(dir.path()).join(", ").toStdString();

    HostileServer huge([](QTcpSocket *socket, const QByteArray &) {
        // 17 GiB is one more than the default limit, which this second fetch uses. The cast keeps
        // the shift from overflowing an int.
        HostileServer::flood(socket, HostileServer::head(200, qint64(17) << 30), -1);
    });
    result = fetch(huge.url("/b.zip"), path("b.zip"));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().message(), "Download stopped: the file is larger than 16 GiB.");
    EXPECT_TRUE(entries(dir.path()).isEmpty());
}

TEST_F(HostileDownloadTest, TheBodyGrowsInAVisiblePartialFileThatBecomesTheDownload)
{
    HostileServer server([](QTcpSocket *socket, const QByteArray &) {
        HostileServer::flood(socket, HostileServer::head(200, 3 << 20), 3 << 20);
    });
    const auto result = fetch(server.url("/a.zip"), path("a.zip"));
    ASSERT_TRUE(result.ok()) << result.error().message();
    // At least one progress report came while the partial file existed and the destination did
    // not, so the body was not written straight to its final name.
    EXPECT_TRUE(sawPartial);
    EXPECT_EQ(entries(dir.path()), QStringList{"a.zip"});
    EXPECT_EQ(QFileInfo(path("a.zip")).size(), 3 << 20);
}

TEST_F(HostileDownloadTest, CancelStopsTheTransferRemovesThePartialFileAndKeepsTheOldFile)
{
    {
        // The inner block closes the file, so the old bytes are on disk before the download
        // starts.
        QFile old(path("a.zip"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the previous download");
    }
    HostileServer endless([](QTcpSocket *socket, const QByteArray &) {
        HostileServer::flood(socket, HostileServer::head(200, eightGiB), -1);
    });
    qint64 partialSize = 0;
    // Cancels from within the downloader's own progress callback, which it has to withstand. The
    // size is read from the file on disk, so the body must be written as it arrives and not held
    // back.
    const auto result = fetch(endless.url("/a.zip"), path("a.zip"), {}, [&](FileDownloader &downloader) {
        partialSize = QFileInfo(FileDownloader::partialPath(path("a.zip"))).size();
        if (partialSize > (1 << 20)) downloader.cancel();
    });
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind(), FileDownloadError::Kind::Cancelled);
    // Shows that the transfer was stopped with more than 1 MiB written, so there really was a
    // partial file to remove.
    EXPECT_GT(partialSize, 1 << 20);
    EXPECT_EQ(entries(dir.path()), QStringList{"a.zip"});
    QFile old(path("a.zip"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "the previous download");
}

TEST_F(HostileDownloadTest, ADownloadStopsBeforeTheDiskIsFull)
{
    FullDisk disk;
    // Without the rights to set up its own file system the test is skipped, not failed.
    if (!disk.isValid()) GTEST_SKIP() << "needs root for a small file system of its own";
    ASSERT_TRUE(disk.fill(6 << 20));
    HostileServer endless([](QTcpSocket *socket, const QByteArray &) {
        HostileServer::flood(socket, HostileServer::head(200, -1), -1);
    });
    // Lies on the small file system and not in dir, so the target and its partial file are checked
    // by name below.
    const QString target = disk.filePath("a.zip");
    auto result = fetch(endless.url("/a.zip"), target);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().message(), "Download stopped: there is not enough space on the disk.");
    EXPECT_FALSE(QFile::exists(target));
    // The partial file must go too, or it would keep the space it had taken.
    EXPECT_FALSE(QFile::exists(FileDownloader::partialPath(target)));

    // An announced length that does not fit is refused before its body comes.
    HostileServer announced([](QTcpSocket *socket, const QByteArray &) {
        HostileServer::flood(socket, HostileServer::head(200, 64 << 20), 64 << 20);
    });
    result = fetch(announced.url("/b.zip"), disk.filePath("b.zip"));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind(), FileDownloadError::Kind::DiskFull);
}

TEST_F(HostileDownloadTest, RedirectsAreFollowedFiveTimesToTheWebOnly)
{
    // /hop/N redirects to /hop/N-1; /hop/0 is the file. /to/X redirects to X.
    RecordingServer server([](const HttpRequest &request) {
        const QByteArray target = request.path;
        if (target.startsWith("/hop/")) {
            // "/hop/5" gives 5 and takes five redirects to reach 0, the most that are followed;
            // "/hop/6" needs a sixth and fails.
            const int n = target.mid(5).toInt();
            if (n == 0) return HttpResponse::json(200, "files");
            HttpResponse hop = HttpResponse::empty(302);
            hop.headers.push_back({"Location", "/hop/" + QByteArray::number(n - 1)});
            return hop;
        }
        HttpResponse away = HttpResponse::empty(302);
        // What follows "/to/" is the address to redirect to. It is decoded because the client may
        // have percent-encoded it in the request path.
        away.headers.push_back({"Location", QByteArray::fromPercentEncoding(target.mid(4))});
        return away;
    });
    const struct {
        const char *path;
        const char *error; // empty: the download lands
    } cases[] = {
        {"/hop/5", ""},
        {"/hop/6", "Download failed: too many redirects."},
        {"/to/file:///etc/passwd", "Download failed: the server redirected to “file:///etc/passwd”, which is not followed."},
        {"/to/ftp://127.0.0.1/a.zip", "Download failed: the server redirected to “ftp://127.0.0.1/a.zip”, which is not followed."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        // A case that lands leaves its file behind, and the failing ones expect an empty folder.
        QFile::remove(path("a.zip"));
        const auto result = fetch(server.url(QString::fromLatin1(c.path)), path("a.zip"));
        if (*c.error) {
            ASSERT_FALSE(result.ok());
            EXPECT_EQ(result.error().message(), c.error);
            EXPECT_TRUE(entries(dir.path()).isEmpty());
        } else {
            ASSERT_TRUE(result.ok()) << result.error().message();
            QFile file(path("a.zip"));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), "files");
        }
    }
}
