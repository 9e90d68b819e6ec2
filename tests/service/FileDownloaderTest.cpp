/*
 * Runs FileDownloader against a local server and compares the file on disk, the progress fractions
 * and the error with what the server was told to send. A test sets answer and then calls fetch,
 * which starts a download, runs the event loop until the outcome arrives and returns the result.
 * The server reads answer when a request comes in, so it has to be set before the fetch and can be
 * changed between two. Tests that must act or measure during a transfer call
 * FileDownloader::download themselves. Listing the temporary folder afterwards shows whether a
 * partial file was left.
 */
#include "ServiceTestSupport.h"

#include "SyntheticPayload.h"
#include "FileDownloader.h"
#include "NetworkSession.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace vantor;
using namespace vantor::test;

namespace {

using DownloadOutcome = Outcome<Result<Done, FileDownloadError>>;

// A file that cannot be opened yields a marker instead of an empty array, so a missing download
// cannot pass for an empty one in a comparison.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A failed ASSERT returns from this helper only; the calling test goes on. The bytes are flushed
// when the QFile is destroyed on return.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Describes a body of the given length that is made piece by piece while it is sent. Its bytes
// depend only on their offset, so a test can build the expected file with
// SyntheticPayload::piece(0, length).
HttpResponse payload(qint64 length)
{
    HttpResponse r;
    r.contentType = "application/zip";
    r.produce = [](qint64 offset, qint64 n) { return SyntheticPayload::piece(offset, n); };
    r.streamLength = length;
    return r;
}

class FileDownloaderTest : public ::testing::Test {
protected:
    // The handler returns a copy of answer as it stands when the request arrives, not as it was
    // when the server was built.
    FileDownloaderTest() : server([this](const HttpRequest &) { return answer; }) {}

    // Downloads /file to `destination`, collecting progress fractions.
    Result<Done, FileDownloadError> fetch(const QString &destination, const QUrl &url = {})
    {
        DownloadOutcome outcome;
        QNetworkRequest request(url.isEmpty() ? server.url(QStringLiteral("/file")) : url);
        FileDownloader::download(
            request, destination, [this](double f) { fractions.push_back(f); }, &context, outcome.callback());
        EXPECT_TRUE(outcome.wait());
        // Nothing arrives after the outcome.
        QCoreApplication::processEvents();
        EXPECT_EQ(outcome.calls, 1);
        return *outcome.result;
    }

    // Only the destination may be left in the folder, never a temporary file.
    QStringList folderEntries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }

    QTemporaryDir dir;
    HttpResponse answer;
    RecordingServer server;
    QObject context;
    // Collects over the whole test: a second fetch appends to the fractions of the first.
    std::vector<double> fractions;
};

TEST_F(FileDownloaderTest, StreamsTheBodyToTheDestinationWithProgress)
{
    // The odd 17 bytes keep the size from being a multiple of a buffer size, so the last piece is
    // a short one.
    const qint64 size = 3 * 1024 * 1024 + 17;
    answer = payload(size);
    auto result = fetch(path("a.zip"));
    ASSERT_TRUE(result.ok()) << result.error().message();
    EXPECT_EQ(readAll(path("a.zip")), SyntheticPayload::piece(0, size));
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("a.zip")});

    ASSERT_FALSE(fractions.empty());
    // Strictly rising, so a fraction reported twice fails as well.
    for (size_t i = 1; i < fractions.size(); ++i) EXPECT_LT(fractions[i - 1], fractions[i]);
    EXPECT_GT(fractions.front(), 0.0);
    EXPECT_DOUBLE_EQ(fractions.back(), 1.0);
    EXPECT_EQ(std::count(fractions.begin(), fractions.end(), 1.0), 1); // no extra final 1.0
}

TEST_F(FileDownloaderTest, TransfersGoThroughTheSharedSessionAndLeaveNoReplyBehind)
{
    answer = payload(2 * 1024 * 1024);
    // Replies are children of the network session that made them, so counting children shows how
    // many are alive. Others may exist already, hence the comparison with the count taken before.
    const auto replies = [] { return sharedNetworkSession()->findChildren<QNetworkReply *>().size(); };
    const qsizetype before = replies();
    qsizetype during = 0;
    DownloadOutcome outcome;
    FileDownloader::download(
        QNetworkRequest(server.url(QStringLiteral("/file"))), path("a.zip"),
        [&](double) { during = std::max(during, replies()); }, &context, outcome.callback());
    ASSERT_TRUE(outcome.wait());
    ASSERT_TRUE(outcome.result->ok()) << outcome.result->error().message();
    EXPECT_EQ(during, before + 1);
    // deleteLater takes effect only once its event is delivered; sending these events here removes
    // the finished reply before it is counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(replies(), before);
}

TEST_F(FileDownloaderTest, NoContentLengthMeansNoProgressButStillCompletes)
{
    answer = payload(700 * 1024);
    // Without a total there is nothing to divide the received bytes by, so not even a final 1.0 is
    // expected.
    answer.announceLength = false;
    auto result = fetch(path("a.zip"));
    ASSERT_TRUE(result.ok()) << result.error().message();
    EXPECT_EQ(readAll(path("a.zip")), SyntheticPayload::piece(0, 700 * 1024));
    EXPECT_TRUE(fractions.empty());
}

TEST_F(FileDownloaderTest, HttpErrorLeavesTheDestinationAsItWas)
{
    writeFile(path("a.zip"), "previous download");
    answer = HttpResponse::json(404, R"({"error": "no such package"})");
    auto result = fetch(path("a.zip"));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind(), FileDownloadError::Kind::Http);
    EXPECT_EQ(result.error().statusCode(), 404);
    EXPECT_EQ(result.error().message(), "Download failed: HTTP 404.");
    EXPECT_EQ(readAll(path("a.zip")), "previous download");
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("a.zip")});

    answer = HttpResponse::empty(500);
    result = fetch(path("b.zip"));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().message(), "Download failed: HTTP 500.");
    EXPECT_FALSE(QFile::exists(path("b.zip")));
}

TEST_F(FileDownloaderTest, AGoodDownloadReplacesAnExistingFile)
{
    // If the new 100 KiB were written over the old 5 MiB without truncating, a tail of x bytes
    // would remain and the comparison would fail.
    writeFile(path("a.zip"), QByteArray(5 * 1024 * 1024, 'x')); // longer than the new file
    answer = payload(100 * 1024);
    auto result = fetch(path("a.zip"));
    ASSERT_TRUE(result.ok()) << result.error().message();
    EXPECT_EQ(readAll(path("a.zip")), SyntheticPayload::piece(0, 100 * 1024));
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("a.zip")});

    // Even an empty folder in the way is replaced.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("b.zip")));
    result = fetch(path("b.zip"));
    ASSERT_TRUE(result.ok()) << result.error().message();
    EXPECT_EQ(readAll(path("b.zip")), SyntheticPayload::piece(0, 100 * 1024));
}

TEST_F(FileDownloaderTest, ConnectionLostMidBodyIsATransportErrorAfterProgress)
{
    writeFile(path("a.zip"), "previous download");
    answer = payload(4 * 1024 * 1024);
    // The server announces 4 MiB but hangs up after 2 MiB, so progress gets to about 0.5 and the
    // missing half has to be noticed.
    answer.closeAfterBytes = 2 * 1024 * 1024;
    auto result = fetch(path("a.zip"));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind(), FileDownloadError::Kind::Transport);
    EXPECT_EQ(result.error().message(), "Download error: " + result.error().underlyingDescription() + ".");
    EXPECT_FALSE(fractions.empty());
    EXPECT_LT(fractions.back(), 1.0);
    EXPECT_EQ(readAll(path("a.zip")), "previous download");
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("a.zip")});
}

TEST_F(FileDownloaderTest, ConnectionRefusedIsATransportError)
{
    auto result = fetch(path("a.zip"), QUrl(QStringLiteral("http://127.0.0.1:%1/file").arg(closedPort())));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind(), FileDownloadError::Kind::Transport);
    EXPECT_EQ(result.error().networkError(), QNetworkReply::ConnectionRefusedError);
    EXPECT_TRUE(folderEntries().isEmpty());
}

TEST_F(FileDownloaderTest, DestinationFolderThatDoesNotExistIsATransportError)
{
    answer = payload(10);
    // The server must see no request at all: the destination is opened before anything is sent.
    auto result = fetch(dir.filePath(QStringLiteral("missing/a.zip")));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind(), FileDownloadError::Kind::Transport);
    EXPECT_TRUE(server.requests.empty());
}

TEST_F(FileDownloaderTest, AFileURLIsNotHttpAndCountsAsSuccess)
{
    // A local file has no HTTP status code, and that absence must not be taken for a failed
    // status.
    writeFile(path("source.bin"), "local bytes");
    auto result = fetch(path("copy.bin"), QUrl::fromLocalFile(path("source.bin")));
    ASSERT_TRUE(result.ok()) << result.error().message();
    EXPECT_EQ(readAll(path("copy.bin")), "local bytes");
}

// The server trickles the body and holds the rest back from the first
// progress report on, so the transfer is still running, however fast the
// machine, when its owner goes away.
TEST_F(FileDownloaderTest, AbandonedWithItsOwnerLeavesNothingBehind)
{
    int progressCalls = 0;
    QElapsedTimer sincePiece;
    sincePiece.start();
    answer = payload(64 * 1024 * 1024);
    // An empty piece means nothing to send for now. Before the first progress report at most 64
    // KiB go out every 5 ms, about a thousandth of the 64 MiB; after it nothing does, so the
    // download cannot finish by itself.
    answer.produce = [&](qint64 offset, qint64 n) {
        if (progressCalls > 0 || sincePiece.elapsed() < 5) return QByteArray();
        sincePiece.restart();
        return SyntheticPayload::piece(offset, std::min<qint64>(n, 64 * 1024));
    };
    auto owner = std::make_unique<QObject>();
    DownloadOutcome outcome;
    FileDownloader::download(QNetworkRequest(server.url(QStringLiteral("/file"))), path("a.zip"),
                             [&](double) { ++progressCalls; }, owner.get(), outcome.callback());
    ASSERT_TRUE(waitUntil([&] { return progressCalls > 0; }));
    EXPECT_EQ(outcome.calls, 0);
    // The owner is the context passed to download. Destroying it must end the transfer and remove
    // the partial file at once, since the folder is checked before the event loop runs again.
    owner.reset();
    const int callsAtRelease = progressCalls;
    EXPECT_TRUE(folderEntries().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(progressCalls, callsAtRelease);
    EXPECT_EQ(outcome.calls, 0);
}

TEST_F(FileDownloaderTest, HundredsOfMegabytesLandIntact)
{
    const qint64 size = 300LL * 1024 * 1024 + 5;
    QCryptographicHash sent(QCryptographicHash::Md5);
    answer = payload(size);
    // Hashing each piece as it is produced spares the test from holding 300 MiB in memory. The
    // digests agree only if the pieces were produced once each and in order.
    answer.produce = [&sent](qint64 offset, qint64 n) {
        QByteArray piece = SyntheticPayload::piece(offset, n);
        sent.addData(piece);
        return piece;
    };
    auto result = fetch(path("big.zip"));
    ASSERT_TRUE(result.ok()) << result.error().message();

    QFile file(path("big.zip"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.size(), size);
    QCryptographicHash received(QCryptographicHash::Md5);
    ASSERT_TRUE(received.addData(&file));
    EXPECT_EQ(received.result().toHex(), sent.result().toHex());
    EXPECT_DOUBLE_EQ(fractions.back(), 1.0);
}

} // namespace
