/*
 * Starts programs in a controlled environment and gives the package tests one shared installed
 * tree, made through the same run() on first use.
 */
#include "PackageTestSupport.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace packagetest {

CommandRun run(const QString &program, const QStringList &arguments, const QStringList &extra)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // Applied last, so a test can override the locale set above. Only the first = splits, so a
    // value may contain more of them.
    for (const QString &setting : extra)
        environment.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    vantor::test::CommandOptions options;
    options.environment = environment;
    return vantor::test::runCommand(program, arguments, options);
}

QString installedPrefix()
{
    // Declared before the install that uses it, and removed with its tree when the program ends. A
    // failed install is remembered, not tried again.
    static QTemporaryDir prefix;
    static const bool installed = [] {
        const CommandRun install =
            run(QStringLiteral("cmake"), {QStringLiteral("--install"), QStringLiteral(VANTOR_BINARY_DIR),
                                          QStringLiteral("--prefix"), prefix.path()});
        return prefix.isValid() && install.status == 0;
    }();
    return installed ? prefix.path() : QString();
}

std::string readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

} // namespace packagetest
