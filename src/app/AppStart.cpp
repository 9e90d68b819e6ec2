#include "AppStart.h"

#include "AppDelegate.h"
#include "ApplicationSetup.h"
#include "FileReadAhead.h"

#include <QApplication>
#include <QStringList>

#include <cstring>
#include <memory>

namespace vantor {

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

int runApplication(int argc, char **argv, const std::function<void(QApplication &)> &started)
{
    const bool onlyInformation = onlyAsksForInformation(argc, argv);
    if (onlyInformation && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Reading and decoding a large source takes as long as the rest of the
    // start: it goes on meanwhile, from the files the command line seems to
    // name (the parser, which knows for sure, needs the application first).
    std::unique_ptr<FileReadAhead> readAhead;
    if (!onlyInformation)
        readAhead = std::make_unique<FileReadAhead>(FileReadAhead::candidates(argc, argv));
    QApplication app(argc, argv);
    if (started)
        started(app);
    setUpApplication();
    // The program goes on without windows until Quit, or until the welcome
    // window is closed with no document open.
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList files = filesToOpen(app);

    AppDelegate delegate;
    delegate.launch(files, std::move(readAhead));
    return app.exec();
}

} // namespace vantor
