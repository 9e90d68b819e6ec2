// The floor for the editor's start: a bare Qt Widgets process that shows one
// empty window and ends, without tearing down, as soon as it has painted
// (once its first paint is over and on the screen, as the editor's probe).
// With --text the window shows one line of text instead, which is what any
// window with text pays on top (the system's font configuration read, a
// font loaded). bench/start-time.sh times both from the shell, whole process.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <cstring>
#include <unistd.h>

namespace {

void exitOnceThePaintIsOver()
{
    QTimer::singleShot(0, [] { _exit(0); });
}

class FirstPaintExit : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override { exitOnceThePaintIsOver(); }
};

class TextPaintExit : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        exitOnceThePaintIsOver();
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
        TextPaintExit window(QStringLiteral("Welcome"));
        window.resize(640, 480);
        window.show();
        return app.exec();
    }
    FirstPaintExit window;
    window.resize(640, 480);
    window.show();
    return app.exec();
}
