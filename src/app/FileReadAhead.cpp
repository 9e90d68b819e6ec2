/*
 * Reads candidate files one by one on a worker thread and hands each result to whoever opens the
 * file. Owner and worker share a block guarded by one mutex: the worker stores a result, marks its
 * entry done, wakes a take() that is blocked and queues callWaiting() to the owner's thread, where
 * the callbacks given to whenDone() run. The list of entries is filled before the thread starts
 * and does not grow after that, so indexes and pointers into it stay good while the mutex is
 * released.
 */
#include "FileReadAhead.h"

#include <QFileInfo>
#include <QMetaObject>

#include <condition_variable>
#include <cstring>
#include <mutex>

namespace vantor {

struct FileReadAhead::Shared {
    struct Entry {
        QUrl fileURL;
        bool done = false;
        bool taken = false;
        std::optional<SourceStore::FileRead> read;
    };
    // The caller must hold the mutex. Taken entries are passed over, so a file named twice still
    // has its second read left after the first take().
    Entry *find(const QUrl &fileURL)
    {
        for (Entry &entry : entries) {
            if (entry.fileURL == fileURL && !entry.taken)
                return &entry;
        }
        return nullptr;
    }

    std::mutex mutex;
    std::condition_variable finished;
    std::vector<Entry> entries;
    // Until the owner goes; guarded by the mutex.
    QObject *receiver = nullptr;
    std::function<void()> arrived;
};

FileReadAhead::FileReadAhead(const QStringList &candidates, Read read) : m_shared(std::make_shared<Shared>())
{
    for (const QString &candidate : candidates) {
        const QFileInfo file(candidate);
        if (!file.isFile())
            continue;
        m_shared->entries.push_back({QUrl::fromLocalFile(file.absoluteFilePath()), false, false, std::nullopt});
    }
    if (m_shared->entries.empty())
        return;
    m_shared->receiver = &m_receiver;
    m_shared->arrived = [this] { callWaiting(); };
    m_worker = std::thread([shared = m_shared, read = std::move(read)] {
        std::unique_lock lock(shared->mutex);
        for (size_t i = 0; i < shared->entries.size(); ++i) {
            const QUrl fileURL = shared->entries[i].fileURL;
            // The mutex is free during the read, so has() and isDone() on the owner's thread do
            // not wait for the disk.
            lock.unlock();
            auto result = read(fileURL);
            lock.lock();
            // A failed read leaves the entry without a result but it still becomes done; otherwise
            // take() would wait without end.
            if (result)
                shared->entries[i].read = std::move(result).value();
            shared->entries[i].done = true;
            shared->finished.notify_all();
            if (shared->receiver)
                QMetaObject::invokeMethod(shared->receiver, shared->arrived, Qt::QueuedConnection);
        }
    });
}

FileReadAhead::~FileReadAhead()
{
    {
        std::lock_guard lock(m_shared->mutex);
        // Cleared under the mutex, so the worker either posts before this or sees null. The lock
        // must be released before join(), as the worker needs it to finish.
        m_shared->receiver = nullptr;
    }
    // A read still going on is not left running into the end of the
    // process, which takes down what it uses.
    if (m_worker.joinable())
        m_worker.join();
}

QStringList FileReadAhead::candidates(int argc, char **argv)
{
    // Qt's own options that take a value, as QGuiApplication and
    // QApplication read them.
    static constexpr const char *withValue[] = {
        "-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qmljsdebugger", "-qwindowgeometry",
        "-geometry", "-qwindowtitle", "-title", "-qwindowicon", "-icon", "-display", "-name", "-session",
        "-style", "-stylesheet", "-qwindowscreen", "-screen", "-dialogs", "-fontengine"};
    QStringList found;
    // For "-style x a.json -- -b.json" the option skips x, a.json is kept, and -b.json is kept
    // because it follows "--".
    for (int i = 1; i < argc; ++i) {
        const char *argument = argv[i];
        if (std::strcmp(argument, "--") == 0) {
            for (++i; i < argc; ++i)
                found << QString::fromLocal8Bit(argv[i]);
            break;
        }
        if (argument[0] != '-') {
            found << QString::fromLocal8Bit(argument);
            continue;
        }
        // "--style x" is read as "-style x" too.
        const char *name = argument[1] == '-' ? argument + 1 : argument;
        for (const char *option : withValue) {
            if (std::strcmp(name, option) == 0) {
                ++i;
                break;
            }
        }
    }
    return found;
}

bool FileReadAhead::has(const QUrl &fileURL) const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->find(fileURL) != nullptr;
}

bool FileReadAhead::isDone(const QUrl &fileURL) const
{
    std::lock_guard lock(m_shared->mutex);
    const Shared::Entry *entry = m_shared->find(fileURL);
    return entry && entry->done;
}

void FileReadAhead::whenDone(const QUrl &fileURL, std::function<void()> done)
{
    m_waiting.emplace_back(fileURL, std::move(done));
    // Also when the read is over already, or there is none.
    QMetaObject::invokeMethod(&m_receiver, [this] { callWaiting(); }, Qt::QueuedConnection);
}

void FileReadAhead::callWaiting()
{
    // Callbacks are gathered first and run after the unlock: one that calls take() would lock the
    // same mutex again, and one that calls whenDone() would change m_waiting during the loop.
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(m_shared->mutex);
        for (auto waiting = m_waiting.begin(); waiting != m_waiting.end();) {
            const Shared::Entry *entry = m_shared->find(waiting->first);
            if (!entry || entry->done) {
                due.push_back(std::move(waiting->second));
                waiting = m_waiting.erase(waiting);
            } else {
                ++waiting;
            }
        }
    }
    for (const auto &done : due)
        done();
}

std::optional<SourceStore::FileRead> FileReadAhead::take(const QUrl &fileURL)
{
    std::unique_lock lock(m_shared->mutex);
    Shared::Entry *entry = m_shared->find(fileURL);
    if (!entry)
        return std::nullopt;
    // Waiting releases the mutex, which lets the worker store the result and set done.
    m_shared->finished.wait(lock, [entry] { return entry->done; });
    entry->taken = true;
    std::optional<SourceStore::FileRead> read = std::move(entry->read);
    entry->read.reset();
    // Changed since it was read: what opens is what the file holds now.
    if (read && !(FileStamp::of(fileURL.toLocalFile()) == read->disk.stamp))
        read.reset();
    return read;
}

} // namespace vantor
