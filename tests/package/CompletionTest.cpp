// The bash completion of vantor-cli, sourced into a real bash and asked as
// bash asks it when Tab is pressed.
#include "PackageTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace packagetest;

// Each case starts a fresh bash, so no completion state carries over from one to the next. The
// script fills COMP_WORDS and COMP_CWORD by hand, calls the completion function and reads
// COMPREPLY.
TEST(BashCompletion, CompletesCommandsOptionsModesAndFileNames)
{
    ASSERT_FALSE(installedPrefix().isEmpty());
    QTemporaryDir folder;
    // Files of several kinds and a folder lie side by side, so that a completion that filters by
    // the wrong extension offers something the case does not list.
    for (const char *name : {"source.json", "second.json", "App.ipa", "Build.zip", "notes.txt"}) {
        QFile file(QDir(folder.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("old")));

    struct Case {
        const char *line; // what is typed before Tab; the last word is being completed
        const char *offers;
    };
    // Offers stand in byte order, as run() sets LC_ALL to C.UTF-8 for sort: App.ipa comes before
    // old, and --repair before -o.
    const Case cases[] = {
        {"vantor-cli ", "--help --version check-links format inspect-adp inspect-ipa read-manifest validate"},
        {"vantor-cli va", "validate"},
        {"vantor-cli inspect-", "inspect-adp inspect-ipa"},
        {"vantor-cli validate --", "--json --mode --repair"},
        {"vantor-cli check-links -", "--json"},
        {"vantor-cli format source.json -", "--check --mode --repair -o"},
        {"vantor-cli validate --mode ", "tesk wend"},
        {"vantor-cli format source.json --mode w", "wend"},
        {"vantor-cli validate ", "old second.json source.json"},
        {"vantor-cli format s", "second.json source.json"},
        {"vantor-cli format source.json -o n", "notes.txt"},
        {"vantor-cli inspect-ipa ", "App.ipa old"},
        {"vantor-cli inspect-adp ", "Build.zip old"},
        {"vantor-cli frobnicate ", ""},
    };
    for (const Case &c : cases) {
        // The words as bash splits the line, with an empty last word after a space.
        const QString script = QStringLiteral(
            "cd \"$3\" && source \"$1\"; read -ra COMP_WORDS <<< \"$2\"; [[ $2 == *' ' ]] && COMP_WORDS+=('');"
            " COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _vantor_cli;"
            " printf '%s\\n' \"${COMPREPLY[@]}\" | sort | paste -sd ' '");
        // The first argument after the script becomes $0, so the completion file is $1, the typed
        // line $2 and the folder $3.
        const CommandRun bash = run(QStringLiteral("bash"),
                                    {QStringLiteral("--norc"), QStringLiteral("--noprofile"), QStringLiteral("-c"), script,
                                     QStringLiteral("bash"),
                                     installedPrefix() + QStringLiteral("/share/bash-completion/completions/vantor-cli"),
                                     QString::fromLatin1(c.line), folder.path()});
        ASSERT_EQ(bash.status, 0) << c.line << bash.err;
        // With no offers printf still prints one empty line, so the expected text for frobnicate
        // is a lone newline.
        EXPECT_EQ(bash.out, std::string(c.offers) + "\n") << c.line;
    }
}
