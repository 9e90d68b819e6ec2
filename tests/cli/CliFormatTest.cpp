// vantor-cli format, run as a real process on real files.
#include "CliTestSupport.h"

#include "BigSource.h"
#include "FullDisk.h"
#include "SourceSerializer.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace clitest;

namespace {

const QString samples = QStringLiteral(VANTOR_SOURCE_DIR "/samples/");
const QString data = QStringLiteral(VANTOR_SOURCE_DIR "/tests/data/");

} // namespace

TEST(CliFormat, WritesTheGoldenTextForEachTypeAndMode)
{
    struct Case {
        QStringList args;
        QString golden;
    } cases[] = {
        {{"format", samples + "sample-source.json"}, "sample-source.canonical.json"},
        {{"format", samples + "sample-tesk-source.json"}, "sample-tesk-source.canonical.json"},
        {{"format", "--mode", "wend", samples + "sample-tesk-source.json"}, "sample-tesk-source.as-wend.json"},
        {{"format", data + "sample-tesk-source.canonical.json"}, "sample-tesk-source.canonical.json"},
    };
    for (const Case &c : cases) {
        CliRun r = cli(c.args);
        EXPECT_EQ(r.status, 0) << r.err.constData();
        EXPECT_EQ(r.out, readAll(data + c.golden)) << c.golden.toStdString();
    }
}

// A byte-order mark before the text is read past, from a file and from a
// pipe alike, and the canonical text is written without it.
TEST(CliFormat, SkipsAByteOrderMark)
{
    QTemporaryDir dir;
    const QByteArray marked = "\xEF\xBB\xBF" + readAll(samples + "sample-source.json");
    const QString file = dir.filePath("marked.json");
    writeFile(file, marked);
    for (const CliRun &r : {cli({"format", file}), cli({"format", "-"}, marked)}) {
        EXPECT_EQ(r.status, 0) << r.err.constData();
        EXPECT_EQ(r.out, readAll(data + "sample-source.canonical.json"));
    }
    CliRun check = cli({"format", "--check", file});
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.out, (file + "\n").toUtf8());
}

// -o onto a disk that fills up: the old file stays, and the error says why,
// with no room at all or with room for part of the text.
TEST(CliFormat, AFullDiskIsNamedAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString input = dir.filePath("in.json");
    writeFile(input, QByteArray::fromStdString(vantor::SourceSerializer::encodeString(
                         vantor::bench::makeBigSource(10, 3), vantor::AppMode::Wend)));
    for (qint64 spare : {0, 4096}) {
        SCOPED_TRACE(spare);
        FullDisk disk;
        if (!disk.isValid()) GTEST_SKIP() << "mounting a small file system needs root";
        const QString output = disk.filePath("out.json");
        writeFile(output, "old");
        ASSERT_TRUE(disk.fill(spare));

        CliRun r = cli({"format", input, "-o", output});

        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, ("vantor-cli: " + output + ": There is not enough space on the disk.\n").toUtf8());
        EXPECT_EQ(readAll(output), "old");
        EXPECT_EQ(QDir(QFileInfo(output).path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{"filler", "out.json"}));
    }
}

// Files whose last page leaves less room than the parser reads past the end
// (a large source often is one) come out as they went in.
TEST(CliFormat, CanonicalFilesEndingNearAPageBoundaryStayTheSame)
{
    QTemporaryDir dir;
    const qsizetype page = qsizetype(sysconf(_SC_PAGESIZE));
    vantor::Source source = vantor::bench::makeBigSource(3, 2);
    source.description = "";
    const qsizetype base = qsizetype(vantor::SourceSerializer::encode(source, vantor::AppMode::Wend)->size());
    const qsizetype end = (base / page + 2) * page;
    for (qsizetype spare : {0, 1, 40, 63}) {
        source.description = std::string(size_t(end - spare - base), 'd');
        const QByteArray text = QByteArray::fromStdString(*vantor::SourceSerializer::encode(source, vantor::AppMode::Wend));
        ASSERT_EQ(text.size(), end - spare);
        const QString file = dir.filePath("source.json");
        writeFile(file, text);
        CliRun r = cli({"format", file});
        EXPECT_EQ(r.status, 0) << r.err.constData();
        EXPECT_EQ(r.out, text) << spare;
    }
}

TEST(CliFormat, ReadsStandardInputAndWritesAtomicallyToAFile)
{
    QTemporaryDir dir;
    QString out = dir.filePath("out.json");
    writeFile(out, "old contents");
    CliRun r = cli({"format", "-", "-o", out}, readAll(samples + "sample-source.json"));
    EXPECT_EQ(r.status, 0) << r.err.constData();
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(readAll(out), readAll(data + "sample-source.canonical.json"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.json"}); // no stray temporary file
}

TEST(CliFormat, CheckNamesFilesThatAreNotCanonical)
{
    QTemporaryDir dir;
    QString canonical = dir.filePath("good.json"), messy = dir.filePath("messy.json");
    writeFile(canonical, readAll(data + "sample-source.canonical.json"));
    writeFile(messy, readAll(samples + "sample-source.json"));

    CliRun clean = cli({"format", "--check", canonical});
    EXPECT_EQ(clean.status, 0);
    EXPECT_TRUE(clean.out.isEmpty());

    CliRun mixed = cli({"format", "--check", canonical, messy});
    EXPECT_EQ(mixed.status, 1);
    EXPECT_EQ(mixed.out, (messy + "\n").toUtf8());
    EXPECT_EQ(readAll(messy), readAll(samples + "sample-source.json")); // --check never writes
}

TEST(CliFormat, ErrorsAndUsage)
{
    QTemporaryDir dir;
    QString broken = dir.filePath("broken.json");
    writeFile(broken, "{\n  \"name\": \"S\",\n  \"apps\": [\n");
    QString missing = dir.filePath("missing.json");
    QString out = dir.filePath("untouched.json");
    writeFile(out, "keep me");

    CliRun bad = cli({"format", broken, "-o", out});
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.err.startsWith(("vantor-cli: " + broken + ": JSON syntax error at line 4").toUtf8()))
        << bad.err.constData();
    EXPECT_EQ(readAll(out), "keep me");

    CliRun gone = cli({"format", missing});
    EXPECT_EQ(gone.status, 1);
    EXPECT_EQ(gone.err, ("vantor-cli: " + missing + ": No such file or directory\n").toUtf8());

    CliRun record = cli({"format", "-"}, R"({"name":"S","apps":[{"name":1}]})");
    EXPECT_EQ(record.err, "vantor-cli: -: apps[0].name: expected a string, found a number\n");

    for (const QStringList &args : {QStringList{}, QStringList{"frobnicate"}, QStringList{"format"},
                                    QStringList{"format", "--mode", "ios", "x.json"}, QStringList{"format", "a", "b"}}) {
        CliRun usage = cli(args);
        EXPECT_EQ(usage.status, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(usage.err.contains("usage: vantor-cli")) << args.join(' ').toStdString();
    }
    CliRun help = cli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains("format FILE"));
}

// -o onto something that is not a regular file: a pipe or a device is
// written into and stays what it was; a folder or a socket is refused and
// left alone; a link to a file keeps being a link.
TEST(CliFormat, OutputThatIsNotARegularFile)
{
    namespace fs = std::filesystem;
    QTemporaryDir dir;
    const QByteArray canonical = readAll(data + "sample-source.canonical.json");
    const QString input = samples + "sample-source.json";

    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    // Opened for reading first, so the writer does not wait; the text fits
    // into the pipe's buffer.
    const int reader = ::open(fifo.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    CliRun piped = cli({"format", input, "-o", fifo});
    EXPECT_EQ(piped.status, 0) << piped.err.constData();
    QByteArray received(64 * 1024, '\0');
    const ssize_t n = ::read(reader, received.data(), received.size());
    ::close(reader);
    EXPECT_EQ(received.left(n > 0 ? n : 0), canonical);
    EXPECT_TRUE(fs::is_fifo(fifo.toStdString()));

    // Device nodes of the null and the full device, where the system lets us
    // make them (the real ones are never the test's to risk).
    const auto makeDevice = [&](const char *name, unsigned minor) {
        const QString node = dir.filePath(QLatin1String(name));
        const bool made = ::mknod(node.toLocal8Bit().constData(), S_IFCHR | 0600, makedev(1, minor)) == 0
                       && QFile(node).open(QIODevice::WriteOnly);
        return made ? node : QString();
    };
    if (const QString null = makeDevice("null", 3); !null.isEmpty()) {
        CliRun nulled = cli({"format", input, "-o", null});
        EXPECT_EQ(nulled.status, 0) << nulled.err.constData();
        EXPECT_TRUE(fs::is_character_file(null.toStdString()));
    }
    if (const QString full = makeDevice("full", 7); !full.isEmpty()) {
        CliRun filled = cli({"format", input, "-o", full});
        EXPECT_EQ(filled.status, 1);
        EXPECT_EQ(filled.err, ("vantor-cli: " + full + ": There is not enough space on the disk.\n").toUtf8());
        EXPECT_TRUE(fs::is_character_file(full.toStdString()));
    }

    QLocalServer socketServer;
    const QString socket = dir.filePath("socket");
    ASSERT_TRUE(socketServer.listen(socket));
    CliRun refused = cli({"format", input, "-o", socket});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, ("vantor-cli: " + socket
                            + ": is neither a regular file, a character device nor a pipe; nothing was written\n")
                               .toUtf8());
    EXPECT_TRUE(fs::is_socket(socket.toStdString()));

    const QString folder = dir.filePath("folder");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    CliRun intoFolder = cli({"format", input, "-o", folder});
    EXPECT_EQ(intoFolder.status, 1);
    EXPECT_EQ(intoFolder.err, ("vantor-cli: " + folder + ": is a folder; give the name of a file to write\n").toUtf8());
    EXPECT_TRUE(QDir(folder).isEmpty());

    const QString target = dir.filePath("target.json"), link = dir.filePath("link.json");
    writeFile(target, "old");
    fs::create_symlink("target.json", link.toStdString());
    CliRun linked = cli({"format", input, "-o", link});
    EXPECT_EQ(linked.status, 0) << linked.err.constData();
    EXPECT_TRUE(fs::is_symlink(link.toStdString()));
    EXPECT_EQ(readAll(target), canonical);
}

// A large file's pages are let go as its apps are read; a source that then
// has to be read again as a whole reads the file's own bytes once more: the
// later app's key changes the type of all, and an error's line and column
// are counted in the text.
TEST(CliFormat, ALargeFileReadAgainGivesItsOwnTextAndPlaces)
{
    QTemporaryDir dir;
    const std::string text = *vantor::SourceSerializer::encode(vantor::bench::makeBigSource(1000, 12), vantor::AppMode::Wend);
    ASSERT_GT(text.size(), size_t(4) << 20); // more than a megabyte for each thread
    const std::string last = "\"bundleIdentifier\": \"org.example.bench.app999\"";
    const size_t lastApp = text.find(last);
    ASSERT_NE(lastApp, std::string::npos);
    std::string tesk = text, wide = text;
    tesk.insert(lastApp + last.size(), ", \"marketplaceID\": \"9\"");
    wide.insert(wide.find("\"size\": ", lastApp) + 8, "123456789012345678901234567890");
    const QString file = dir.filePath("source.json");

    writeFile(file, QByteArray::fromStdString(tesk));
    CliRun read = cli({"format", file});
    EXPECT_EQ(read.status, 0) << read.err.constData();
    auto decoded = vantor::SourceSerializer::decode(tesk);
    ASSERT_TRUE(decoded.ok());
    ASSERT_EQ(decoded->mode, vantor::AppMode::Tesk);
    EXPECT_EQ(read.out.toStdString(), *vantor::SourceSerializer::encode(decoded->source, vantor::AppMode::Tesk));

    writeFile(file, QByteArray::fromStdString(wide));
    CliRun failed = cli({"format", file});
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(failed.out.isEmpty());
    const std::string message = vantor::SourceSerializer::decode(wide).error().message();
    EXPECT_NE(message.find(" at line "), std::string::npos) << message;
    EXPECT_EQ(failed.err.toStdString(), "vantor-cli: " + file.toStdString() + ": " + message + "\n");
}
