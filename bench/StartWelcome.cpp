// The editor's start, whole process: vantor's own start-up (the application
// set up as main() does, then the delegate launching with no files, which
// shows the welcome window), ended without tearing down as soon as the
// welcome window has painted. bench/start-time.sh times it from the shell
// against a bare Qt window.
#include "AppDelegate.h"
#include "ApplicationSetup.h"
#include "WelcomeWindow.h"

#include <QApplication>
#include <QEvent>
#include <QStringList>

#include <unistd.h>

namespace {

class WelcomePaintExit : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<vantor::WelcomeWindow *>(watched)) _exit(0);
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    vantor::setUpApplication();
    QApplication::setQuitOnLastWindowClosed(false);
    WelcomePaintExit exitOnPaint;
    app.installEventFilter(&exitOnPaint);
    vantor::AppDelegate delegate;
    delegate.launch(QStringList());
    return app.exec();
}
