// The floor for the editor's start: a bare Qt Widgets process that shows one
// empty window and ends, without tearing down, as soon as it has painted.
// bench/start-time.sh times it from the shell, whole process.
#include <QApplication>
#include <QWidget>

#include <unistd.h>

namespace {

class FirstPaintExit : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override { _exit(0); }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    FirstPaintExit window;
    window.resize(640, 480);
    window.show();
    return app.exec();
}
