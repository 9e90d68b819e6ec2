// The editor's start, whole process: vantor's own start-up (the application
// set up as main() does, then the delegate launching with no files, which
// shows the welcome window), ended without tearing down as soon as the
// welcome window has painted: its first paint event, and with it the paint
// of everything in it (the rows of the recent list and their icons too), is
// over. bench/start-time.sh times it from the shell against a bare Qt window.
#include "AppDelegate.h"
#include "ApplicationSetup.h"
#include "WelcomeWindow.h"

#include <QApplication>
#include <QEvent>
#include <QStringList>
#include <QTimer>

#include <unistd.h>

namespace {

class WelcomePaintExit : public QObject {
    bool m_painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The window paints before its children in one pass; the exit waits
        // until the pass is done and on the screen.
        if (event->type() == QEvent::Paint && qobject_cast<vantor::WelcomeWindow *>(watched) && !m_painted) {
            m_painted = true;
            QTimer::singleShot(0, [] { _exit(0); });
        }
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
