#include "ApplicationSetup.h"

#include "AppIdentity.h"
#include "Translations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFontDatabase>
#include <QIcon>
#include <QThreadPool>

namespace vantor {

void setUpApplication()
{
    // Reading the system's font configuration is most of what the first text
    // on the screen costs. It goes on beside the rest of the start (the icons
    // of the first window above all); the first text waits for it only if it
    // is not done by then. The font database is safe to use from any thread.
    QThreadPool::globalInstance()->start([] { QFontDatabase::families(); });
    QApplication::setOrganizationName(QString::fromLatin1(organizationName));
    QApplication::setApplicationName(QString::fromLatin1(applicationName));
    // No display name: Qt would append it to every title, the document
    // windows' own "name — Vantor" and the dialogs' alike.
    QApplication::setApplicationVersion(QStringLiteral(VANTOR_VERSION));
    QApplication::setDesktopFileName(QString::fromLatin1(bundleIdentifier));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/vantor.svg")));
    installTranslations();
}

QStringList filesToOpen(const QApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QApplication::translate("vantor", "Edits marketplace source files."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("files"),
                                 QApplication::translate("vantor", "Source files to open, each in its own window."),
                                 QApplication::translate("vantor", "[FILE...]"));
    parser.process(app);
    return parser.positionalArguments();
}

} // namespace vantor
