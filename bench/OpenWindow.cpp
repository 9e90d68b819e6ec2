// Opens a source the way the editor does, offscreen, and reports how long it
// took from the store's load to its document window shown and painted (the
// sidebar, the form editor and the JSON preview), the file's reading and
// decoding apart from the store taking it, and the resident memory of the
// whole process against the file's size: its peak, and what stays with the
// window open:
//   open-window FILE
#include "DocumentWindow.h"
#include "PeakMemory.h"
#include "SourceStore.h"
#include "ThrowAwayHome.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>

#include <sys/resource.h>

#include <cstdio>
#include <memory>

using namespace vantor;

int main(int argc, char **argv)
{
    ThrowAwayHome home;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: open-window FILE\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);

    QElapsedTimer clock;
    clock.start();
    auto store = std::make_unique<SourceStore>();
    auto read = SourceStore::readFile(QUrl::fromLocalFile(path));
    if (!read) {
        std::fprintf(stderr, "open-window: %s\n", read.error().message().c_str());
        return 1;
    }
    const qint64 readAt = clock.elapsed();
    store->adoptFile(std::move(read).value());
    const qint64 loadedAt = clock.elapsed();
    DocumentWindow window(std::move(store));
    const qint64 builtAt = clock.elapsed();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "open-window: the window was never shown\n");
        return 1;
    }
    window.repaint();
    const qint64 shownAt = clock.elapsed();
    std::printf("load %lld ms (read and decoded %lld, taken %lld), then the window built in %lld ms and shown and "
                "painted in %lld ms: %lld ms in all\n",
                loadedAt, readAt, loadedAt - readAt, builtAt - loadedAt, shownAt - builtAt, shownAt);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peak = double(usage.ru_maxrss) * 1024.0, size = double(QFileInfo(path).size());
    const double resident = double(test::statusKiB("VmRSS")) * 1024.0;
    std::printf("peak memory %.0f MB, %.1fx the file's %.1f MB; open %.0f MB, %.1fx\n", peak / 1e6, peak / size,
                size / 1e6, resident / 1e6, resident / size);
    return 0;
}
