#pragma once

#include "SourceStore.h"

#include <QObject>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace vantor {

// Files named on the command line, read and decoded on a worker thread while
// the application is still starting (before and while the platform, the fonts
// and the first windows are set up), for the delegate to take once it opens
// them. It may be started before the command line has been parsed: a
// candidate that is not opened in the end is read for nothing.
//
// Only what read well and still stands is handed over: a file that failed, or
// that changed on disk since it was read, is read again where it is opened,
// so that its alert comes in the user's language and what opens is what the
// file holds then. Anything but a regular file is not read ahead at all.
class FileReadAhead {
public:
    using Read = std::function<Result<SourceStore::FileRead, SourceLoadError>(const QUrl &)>;

    // Starts reading, in order, each of `candidates` that names a regular
    // file (relative to the current folder), with `read` (tests hold it up).
    explicit FileReadAhead(const QStringList &candidates, Read read = &SourceStore::readFile);
    // Waits for a read still going on; what was not taken goes.
    ~FileReadAhead();
    FileReadAhead(const FileReadAhead &) = delete;
    FileReadAhead &operator=(const FileReadAhead &) = delete;

    // The candidates in `argv` (after the program's name): every argument
    // that is no option and no value of one of Qt's options, and everything
    // after "--".
    static QStringList candidates(int argc, char **argv);

    // Whether `fileURL` is being read ahead and was not taken yet.
    bool has(const QUrl &fileURL) const;
    bool isDone(const QUrl &fileURL) const;
    // Calls `done` on this object's thread, from its event loop, once the
    // read of `fileURL` is over (soon, when it is already).
    void whenDone(const QUrl &fileURL, std::function<void()> done);
    // The read of `fileURL`, waiting for it when it is still going on; none
    // when it was not read ahead, failed or the file changed since. Each read
    // is handed over once.
    std::optional<SourceStore::FileRead> take(const QUrl &fileURL);

private:
    struct Shared;
    void callWaiting();

    std::shared_ptr<Shared> m_shared;
    std::thread m_worker;
    // Where the worker says that a read is over.
    QObject m_receiver;
    std::vector<std::pair<QUrl, std::function<void()>>> m_waiting;
};

} // namespace vantor
