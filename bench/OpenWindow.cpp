// Opens a source the way the editor does, offscreen, and reports how long it
// took from the store's load to the panes shown and painted, and the peak
// resident memory of the whole process against the file's size:
//   open-window FILE
#include "DocumentText.h"
#include "SourceStore.h"
#include "WendModeViewController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSplitter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <cstdio>

using namespace vantor;

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: open-window FILE\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);

    QElapsedTimer clock;
    clock.start();
    SourceStore store;
    if (auto loaded = store.load(QUrl::fromLocalFile(path)); !loaded) {
        std::fprintf(stderr, "open-window: %s\n", loaded.error().message().c_str());
        return 1;
    }
    const qint64 loadedAt = clock.elapsed();
    QSplitter window;
    new WendModeViewController(store, &window);
    const qint64 formAt = clock.elapsed();
    DocumentText text(store);
    const qint64 textAt = clock.elapsed();
    window.resize(1280, 860);
    window.show();
    QTest::qWaitForWindowExposed(&window);
    window.repaint();
    const qint64 shownAt = clock.elapsed();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peak = double(usage.ru_maxrss) * 1024.0, size = double(QFileInfo(path).size());
    std::printf("form %lld ms, text %lld ms\n", formAt - loadedAt, textAt - formAt);
    std::printf("load %lld ms, shown and painted %lld ms; peak memory %.0f MB, %.1fx the file's %.1f MB\n",
                loadedAt, shownAt, peak / 1e6, peak / size, size / 1e6);
    return 0;
}
