// The manual pages document every command and option the programs' help
// shows, as `man` renders them from the installed tree.
#include "PackageTestSupport.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace packagetest;

namespace {

// The options and, for vantor-cli, the commands that a help text names.
QSet<QString> namedIn(const QString &help)
{
    QSet<QString> names;
    const QRegularExpression option(QStringLiteral("(?<![\\w-])(--?[A-Za-z][A-Za-z-]*)"));
    for (const QRegularExpressionMatch &match : option.globalMatch(help)) names.insert(match.captured(1));
    const QRegularExpression command(QStringLiteral("^  ([a-z][a-z-]+)(?= )"), QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch &match : command.globalMatch(help.section(QStringLiteral("Commands:"), 1)))
        names.insert(match.captured(1));
    return names;
}

} // namespace

TEST(ManPages, DocumentEveryCommandAndOptionTheHelpShows)
{
    ASSERT_FALSE(installedPrefix().isEmpty());
    for (const char *program : {"vantor", "vantor-cli", "vantor-marketplace"}) {
        const QString name = QString::fromLatin1(program);
        const CommandRun help = run(installedPrefix() + QStringLiteral("/bin/") + name, {QStringLiteral("--help")});
        ASSERT_EQ(help.status, 0) << program;
        // A width at which no option name is broken across lines.
        const CommandRun page = run(QStringLiteral("man"),
                                    {QStringLiteral("--warnings"), QStringLiteral("-l"),
                                     installedPrefix() + QStringLiteral("/share/man/man1/%1.1.gz").arg(name)},
                                    {QStringLiteral("MANWIDTH=1000")});
        ASSERT_EQ(page.status, 0) << program;
        EXPECT_EQ(page.err, "") << program;
        const QString text = QString::fromStdString(page.out);

        const QSet<QString> names = namedIn(QString::fromStdString(help.out));
        EXPECT_TRUE(names.contains(QStringLiteral("--help")) && names.contains(QStringLiteral("--version")))
            << program << help.out;
        for (const QString &option : names) {
            const QRegularExpression word(QStringLiteral("(?<![\\w-])%1(?![\\w-])").arg(QRegularExpression::escape(option)));
            EXPECT_TRUE(text.contains(word)) << program << ": " << option.toStdString();
        }
    }
}

TEST(ManPages, CommandsOfVantorCliAreAllFound)
{
    // The list the check above goes by, so that a change of the help's layout
    // cannot make it check nothing.
    const CommandRun help = run(QStringLiteral(VANTOR_CLI), {QStringLiteral("--help")});
    const QSet<QString> names = namedIn(QString::fromStdString(help.out));
    for (const char *expected : {"format", "validate", "inspect-ipa", "inspect-adp", "read-manifest", "--mode", "-o",
                                 "--repair", "--check", "--json", "--help", "--version"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(expected))) << expected;
}
