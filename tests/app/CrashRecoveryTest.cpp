// The real program killed while a document has unsaved changes, and started
// again: typed with real keys on the test's own X server, ended with SIGKILL,
// answered and saved with real keys.
#include "AppTestSupport.h"

#include "RecoveryFiles.h"
#include "SourceStore.h"

#include <QDir>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;

namespace {

// Runs xdotool to its end; its output, or nothing when it failed.
std::optional<QString> xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "xdotool " << arguments.join(QLatin1Char(' ')).toStdString() << " did not finish";
        return std::nullopt;
    }
    if (process.exitCode() != 0) {
        ADD_FAILURE() << "xdotool " << arguments.join(QLatin1Char(' ')).toStdString() << ": "
                      << process.readAllStandardError().toStdString();
        return std::nullopt;
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// The windows whose title matches the pattern, newest last; none when there
// are none yet or when a window went away while xdotool looked at it (an X
// error that ends it).
QStringList windowsNamed(const QString &titlePattern, bool onlyVisible)
{
    QStringList arguments{QStringLiteral("search")};
    if (onlyVisible) arguments << QStringLiteral("--onlyvisible");
    QProcess search;
    search.start(QStringLiteral("xdotool"), arguments << QStringLiteral("--name") << titlePattern);
    if (!search.waitForFinished(10000) || search.exitCode() != 0) return {};
    return QString::fromLocal8Bit(search.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString waitForWindow(const QString &titlePattern, bool onlyVisible = true)
{
    QStringList found;
    // The caller is told by an empty name when none came.
    (void)QTest::qWaitFor([&] { return !(found = windowsNamed(titlePattern, onlyVisible)).isEmpty(); }, 20000);
    if (found.isEmpty()) ADD_FAILURE() << "no window named " << titlePattern.toStdString();
    return found.isEmpty() ? QString() : found.constLast();
}

// Waits for a shown window whose title matches the pattern and gives it the
// focus, as the window manager does for a click on it.
bool activateWindow(const QString &titlePattern)
{
    const QString window = waitForWindow(titlePattern);
    return !window.isEmpty() && xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
}

bool keys(const QStringList &names)
{
    QStringList arguments{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("80")};
    return xdotool(arguments + names).has_value();
}

QStringList entries(const QString &pattern)
{
    return QDir(recoveryFolderPath()).entryList({pattern}, QDir::Files);
}

void startVantor(QProcess &process, const QStringList &arguments)
{
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral(VANTOR_GUI), arguments);
    ASSERT_TRUE(process.waitForStarted(10000)) << process.errorString().toStdString();
}

void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning) return;
    process.kill();
    process.waitForFinished(10000);
}

TEST(CrashRecoveryTest, AKilledVantorsUnsavedTextIsRecoveredExactlyOnTheNextStart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = writeFile(dir, QStringLiteral("my.json"), lumenSource);
    // What saving the edit would write.
    SourceStore expected;
    ASSERT_TRUE(expected.load(QUrl::fromLocalFile(path)));
    expected.setSourceField(QStringLiteral("Change Name"), &Source::name, std::string("Zed Apps"));
    const std::string expectedText = expected.jsonText();

    QProcess first;
    startVantor(first, {path});
    ASSERT_TRUE(activateWindow(QStringLiteral("my\\.json")));
    // The source's name field is the first Tab stop from where the focus
    // starts. Tab again ends the editing, which makes the change.
    ASSERT_TRUE(keys({QStringLiteral("Tab"), QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("Zed Apps")}));
    ASSERT_TRUE(keys({QStringLiteral("Tab")}));
    QTest::qWait(3000);
    first.kill();
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(first.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(readFile(path), lumenSource) << "nothing was saved";

    const QStringList left = entries(QStringLiteral("*.recovery"));
    ASSERT_EQ(left.size(), 1) << "the edit was not kept within three seconds";
    auto kept = RecoveryFiles::read(QDir(recoveryFolderPath()).filePath(left[0]));
    ASSERT_TRUE(kept) << kept.error().message().toStdString();
    EXPECT_EQ(kept->text, expectedText);
    EXPECT_EQ(kept->header.path, path);

    QProcess second;
    startVantor(second, {});
    // The question is a sheet over the welcome window, which the window
    // manager focuses; Return recovers. (A message box is not viewable for
    // xdotool, so it cannot be waited for as the windows are: Return is
    // pressed until the recovered window shows.)
    ASSERT_FALSE(waitForWindow(QStringLiteral("^Vantor$"), false).isEmpty());
    bool recovered = false;
    for (int attempt = 0; attempt < 10 && !recovered; ++attempt) {
        ASSERT_TRUE(keys({QStringLiteral("Return")}));
        recovered = QTest::qWaitFor([] { return !windowsNamed(QStringLiteral("my\\.json"), true).isEmpty(); }, 2000);
    }
    ASSERT_TRUE(recovered) << "no window of the recovered document";
    ASSERT_TRUE(activateWindow(QStringLiteral("my\\.json")));
    ASSERT_TRUE(keys({QStringLiteral("ctrl+s")}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return readFile(path) == expectedText; }, 10000))
        << "saved:\n" << readFile(path);
    EXPECT_TRUE(QTest::qWaitFor([&] { return entries(QStringLiteral("*.recovery")).isEmpty(); }, 10000))
        << "saving removes the recovery file";

    // Quit: nothing is left behind, not even a lock.
    ASSERT_TRUE(keys({QStringLiteral("ctrl+q")}));
    EXPECT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(entries(QStringLiteral("*")), QStringList());
    stop(second);
}

} // namespace
