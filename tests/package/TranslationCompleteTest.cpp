// Every text the programs show people has its German translation: lupdate,
// run over the code as it is now into a copy of the translation, leaves no
// entry unfinished.
#include "PackageTestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace packagetest;

TEST(Translation, EveryTextOfTheProgramsIsTranslated)
{
    // lupdate rewrites the .ts file it is given, so it works on a throwaway copy and the
    // translation in the source tree stays as it is.
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("vantor_de.ts"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VANTOR_TS_FILE), copy));
    // Entries whose text has left the code are dropped, so an old unfinished one does not count.
    // The @ makes lupdate read the list of sources from a file.
    const CommandRun lupdate = run(QStringLiteral(VANTOR_LUPDATE),
                                   {QStringLiteral("-no-obsolete"), QStringLiteral("-locations"), QStringLiteral("none"),
                                    QStringLiteral("-I"), QStringLiteral(VANTOR_SOURCE_DIR "/src"),
                                    QStringLiteral("@" VANTOR_TRANSLATED_SOURCES), QStringLiteral("-ts"), copy});
    ASSERT_EQ(lupdate.status, 0) << lupdate.err;

    const QString ts = QString::fromStdString(readText(copy));
    // Lazy matching ends an entry at its first closing tag, and the dot has to match line breaks
    // because an entry spans several lines.
    const QRegularExpression message(QStringLiteral("<message[^>]*>(.*?)</message>"),
                                     QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression source(QStringLiteral("<source>(.*?)</source>"), QRegularExpression::DotMatchesEverythingOption);
    QStringList untranslated;
    int messages = 0;
    for (const QRegularExpressionMatch &match : message.globalMatch(ts)) {
        ++messages;
        const QString body = match.captured(1);
        // lupdate marks a text that is new to the copy as unfinished; the second check catches an
        // entry that lost the mark but is still empty.
        if (body.contains(QStringLiteral("type=\"unfinished\"")) || body.contains(QStringLiteral("<translation></translation>")))
            untranslated << source.match(body).captured(1);
    }
    // Without this floor, a pattern that matched nothing would leave the list empty and the test
    // would pass.
    EXPECT_GT(messages, 300);
    EXPECT_TRUE(untranslated.isEmpty())
        << untranslated.size() << " text(s) without a German translation; run the update_translations target and "
        << "translate them in translations/vantor_de.ts:\n  " << untranslated.join(QStringLiteral("\n  ")).toStdString();
}
