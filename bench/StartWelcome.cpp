// The editor's start, whole process: vantor's own start (runApplication, as
// `vantor` without files runs it, which shows the welcome window), ended
// without tearing down as soon as the welcome window has painted: its first
// paint event, and with it the paint of everything in it (the rows of the
// recent list and their icons too), is over. bench/start-time.sh times it
// from the shell against a bare Qt window.
#include "AppStart.h"
#include "WelcomeWindow.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <unistd.h>

namespace {

class WelcomePaintExit : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The window paints before its children, in one pass; the exit waits
        // until the pass is over and handed to the screen.
        if (event->type() == QEvent::Paint && !m_painted && qobject_cast<vantor::WelcomeWindow *>(watched)) {
            m_painted = true;
            QTimer::singleShot(0, [] { _exit(0); });
        }
        return false;
    }

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char **argv)
{
    WelcomePaintExit exitOnPaint;
    return vantor::runApplication(argc, argv, [&](QApplication &app) { app.installEventFilter(&exitOnPaint); });
}
