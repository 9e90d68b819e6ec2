#include "AppDelegate.h"
#include "ApplicationSetup.h"

#include <QApplication>
#include <QStringList>

#include <cstring>

namespace {

// --help and --version answer on the terminal, also where there is no
// display to connect to.
bool onlyAsksForInformation(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) return false;
        for (const char *option : {"-h", "--help", "-?", "--help-all", "-v", "--version"})
            if (std::strcmp(argv[i], option) == 0) return true;
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (onlyAsksForInformation(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vantor::setUpApplication();
    // The program goes on without windows until Quit, or until the welcome
    // window is closed with no document open.
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList files = vantor::filesToOpen(app);

    vantor::AppDelegate delegate;
    delegate.launch(files);
    return app.exec();
}
