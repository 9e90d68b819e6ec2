// What `cmake --install` puts in place, as the desktop, the software centre
// and a shell then find it.
#include "PackageTestSupport.h"

#include "AboutDialog.h"
#include "ApplicationSetup.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace packagetest;

namespace {

const QString version = QStringLiteral(VANTOR_VERSION);

// The path is relative to the prefix. Were the install to fail, the empty prefix would turn
// bin/vantor into /bin/vantor, a path of the system itself, so each test asserts the prefix before
// calling this.
QString installed(const char *path)
{
    return installedPrefix() + QLatin1Char('/') + QString::fromLatin1(path);
}

} // namespace

TEST(Install, PutsTheProgramsAndTheirFilesWhereTheDesktopLooksForThem)
{
    ASSERT_FALSE(installedPrefix().isEmpty()) << "cmake --install failed";
    for (const char *path : {"bin/vantor", "bin/vantor-cli", "bin/vantor-marketplace"})
        EXPECT_TRUE(QFileInfo(installed(path)).isExecutable()) << path;
    for (const char *path : {"share/applications/org.vantor.Vantor.desktop",
                             "share/metainfo/org.vantor.Vantor.metainfo.xml",
                             "share/icons/hicolor/scalable/apps/org.vantor.Vantor.svg",
                             "share/man/man1/vantor.1.gz", "share/man/man1/vantor-cli.1.gz",
                             "share/man/man1/vantor-marketplace.1.gz",
                             "share/bash-completion/completions/vantor-cli",
                             "share/doc/vantor/copyright", "share/doc/vantor/changelog.gz"})
        EXPECT_TRUE(QFileInfo(installed(path)).isFile()) << path;
    // Each bitmap icon is the size its folder says.
    for (int size : {48, 256}) {
        // The single argument fills both places, so 48 gives 48x48. A missing or unreadable file
        // loads as a null image of size 0 by 0 and fails the comparison too.
        const QImage icon(installed("share/icons/hicolor/") + QStringLiteral("%1x%1/apps/org.vantor.Vantor.png").arg(size));
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
    }
    // Nothing makes Vantor the default program for JSON files.
    QDirIterator it(installedPrefix(), QDir::Files, QDirIterator::Subdirectories);
    // Desktops read default programs from files of these two names. The search covers the whole
    // tree, so one put in any folder is found.
    while (it.hasNext()) {
        const QString name = QFileInfo(it.next()).fileName();
        EXPECT_NE(name, QStringLiteral("mimeapps.list"));
        EXPECT_NE(name, QStringLiteral("defaults.list"));
    }
}

TEST(Install, EveryProgramAndTheAboutBoxShowTheProjectsVersion)
{
    ASSERT_FALSE(installedPrefix().isEmpty());
    // vantor answers --version without a display to connect to.
    const std::pair<const char *, QString> programs[] = {
        {"bin/vantor", QStringLiteral("Vantor ")},
        {"bin/vantor-cli", QStringLiteral("vantor-cli ")},
        {"bin/vantor-marketplace", QStringLiteral("vantor-marketplace ")},
    };
    for (const auto &[program, name] : programs) {
        // The variable run hides the function of that name even in its own initializer, so the
        // call has to be qualified. The two settings are emptied, not removed, so a display or
        // platform the test itself runs with cannot help the program start.
        const CommandRun run = packagetest::run(installed(program), {QStringLiteral("--version")},
                                                {QStringLiteral("DISPLAY="), QStringLiteral("QT_QPA_PLATFORM=")});
        EXPECT_EQ(run.status, 0) << program << run.err;
        EXPECT_EQ(run.out, (name + version + QLatin1Char('\n')).toStdString()) << program;
    }

    vantor::setUpApplication();
    vantor::AboutDialog about;
    QStringList texts;
    // The labels exist once the dialog is built, so it need not be shown.
    for (const QLabel *label : about.findChildren<QLabel *>()) texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Version ") + version)) << texts.join(QLatin1Char('|')).toStdString();
}

TEST(DesktopEntry, ValidatesAndOffersToOpenJsonWithoutAskingToBeTheDefault)
{
    ASSERT_FALSE(installedPrefix().isEmpty());
    const QString entry = installed("share/applications/org.vantor.Vantor.desktop");
    const CommandRun validate = run(QStringLiteral("desktop-file-validate"), {entry});
    EXPECT_EQ(validate.status, 0);
    // The validator can print warnings or hints and still exit with 0, so its output must be empty
    // as well.
    EXPECT_EQ(validate.out + validate.err, "");

    const std::string text = readText(entry);
    // The newlines at both ends pin the whole line: a second type after application/json would
    // make the search fail.
    EXPECT_NE(text.find("\nMimeType=application/json;\n"), std::string::npos);
    EXPECT_NE(text.find("\nExec=vantor %F\n"), std::string::npos);
    EXPECT_EQ(text.find("InitialPreference"), std::string::npos);
    // The icon it names is the one installed.
    EXPECT_NE(text.find("\nIcon=org.vantor.Vantor\n"), std::string::npos);
}

TEST(Metainfo, ValidatesAndNamesTheReleaseTheEntryTheProgramsAndTheReadmesScreenshots)
{
    ASSERT_FALSE(installedPrefix().isEmpty());
    const QString metainfo = installed("share/metainfo/org.vantor.Vantor.metainfo.xml");
    // --no-net keeps the validator from fetching what the file links to, so the result does not
    // depend on a connection.
    const CommandRun validate = run(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo});
    EXPECT_EQ(validate.status, 0) << validate.out << validate.err;

    const QString text = QString::fromStdString(readText(metainfo));
    // The tag is left open because further attributes may follow the version.
    EXPECT_TRUE(text.contains(QStringLiteral("<release version=\"%1\"").arg(version)));
    EXPECT_TRUE(text.contains(QStringLiteral("<launchable type=\"desktop-id\">org.vantor.Vantor.desktop</launchable>")));
    for (const char *program : {"vantor", "vantor-cli", "vantor-marketplace"})
        EXPECT_TRUE(text.contains(QStringLiteral("<binary>%1</binary>").arg(QLatin1String(program)))) << program;

    // Each screenshot is one of the README's pictures.
    const QString readme = QString::fromStdString(readText(QStringLiteral(VANTOR_SOURCE_DIR "/README.md")));
    // Captures the part after the host name, such as docs/screenshots/main.png, which is then
    // looked up as a file in the source tree and as a Markdown link target in the README.
    const QRegularExpression image(QStringLiteral("<image>https://[^/]+/(docs/screenshots/[^<]+)</image>"));
    int screenshots = 0;
    for (const QRegularExpressionMatch &match : image.globalMatch(text)) {
        ++screenshots;
        const QString path = match.captured(1);
        EXPECT_TRUE(QFileInfo::exists(QStringLiteral(VANTOR_SOURCE_DIR "/") + path)) << path.toStdString();
        EXPECT_TRUE(readme.contains(QStringLiteral("](%1)").arg(path))) << path.toStdString();
    }
    // Had the pattern matched nothing, the loop would have checked nothing and the test would
    // still pass.
    EXPECT_GE(screenshots, 1);
}
