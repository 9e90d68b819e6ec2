#include "AppDelegate.h"
#include "AppIdentity.h"

#include <QApplication>
#include <QIcon>
#include <QStringList>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QString::fromLatin1(vantor::organizationName));
    QApplication::setApplicationName(QString::fromLatin1(vantor::applicationName));
    QApplication::setApplicationDisplayName(QStringLiteral("Vantor"));
    QApplication::setApplicationVersion(QStringLiteral(VANTOR_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("vantor"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/vantor.svg")));
    // The program goes on without windows until Quit, or until the welcome
    // window is closed with no document open.
    QApplication::setQuitOnLastWindowClosed(false);

    // The only command-line input: files to open, as the desktop hands them
    // over (Exec=vantor %F).
    QStringList files = QApplication::arguments();
    files.removeFirst();

    vantor::AppDelegate delegate;
    delegate.launch(files);
    return app.exec();
}
