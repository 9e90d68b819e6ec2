#include "ApplicationSetup.h"

#include "AppIdentity.h"
#include "Translations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

namespace vantor {

void setUpApplication()
{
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
