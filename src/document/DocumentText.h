#pragma once

#include "AppMode.h"

#include <QObject>
#include <QUuid>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

class SourceStore;
struct StoreApp;

// The JSON text of a store's document, as SourceSerializer::encodeString
// gives it, kept current edit by edit: each app's text is kept, and a change
// writes again only the apps it touched (and the few lines around the apps),
// so that a view of a large source follows each keystroke. The text is held
// in pieces, one per app, with their line starts; views read it a line at a
// time.
//
// It follows the store's sourceDidChange and modeDidChange and is current by
// the time it emits textChanged: observe that, not the store, to read it.
//
// The pieces are shared, not copied, by a snapshot: taking one costs a
// pointer per app, and the snapshot can be read on another thread while the
// document goes on changing, since a piece that a snapshot still holds is
// never written again (a change writes a new one).
class DocumentText : public QObject {
    Q_OBJECT

    struct AppText;

public:
    // The text as it was when taken, in its pieces.
    class Snapshot {
    public:
        // False when the text could not be made (the failure text).
        bool isComplete() const { return m_complete; }
        size_t size() const;
        // Hands the whole text over piece by piece, in order.
        void write(const std::function<void(std::string_view)> &sink) const;

    private:
        friend class DocumentText;
        // The head, each app, the tail.
        std::vector<std::shared_ptr<const std::string>> m_pieces;
        bool m_complete = true;
    };

    // The texts of a source's apps, written on the threads that read the
    // source from its file (SourceStore::FileRead), which a kept text takes
    // over in place of writing them again once the store has the source.
    class AppTexts {
    public:
        AppTexts();
        AppTexts(const AppTexts &);
        AppTexts(AppTexts &&) noexcept;
        AppTexts &operator=(const AppTexts &);
        AppTexts &operator=(AppTexts &&) noexcept;
        ~AppTexts();

        // Room for `count` apps of a source of this type.
        void begin(size_t count, AppMode mode);
        // Writes app `index`; apps may be written at once on several threads.
        // `scratch` is the thread's own text to write in, kept between apps.
        void write(size_t index, const StoreApp &app, std::string &scratch);
        bool empty() const { return m_apps.empty(); }
        size_t size() const { return m_apps.size(); }

    private:
        friend class DocumentText;
        std::vector<AppText> m_apps;
        AppMode m_mode = AppMode::Wend;
    };

    explicit DocumentText(const SourceStore &store, QObject *parent = nullptr);

    Snapshot snapshot() const;

    // The whole text, joined.
    std::string text() const;
    // Its length in bytes.
    size_t size() const;
    // Lines end with a line break, which is not part of them; the text ends
    // with one, except for the failure text.
    size_t lineCount() const;
    std::string_view line(size_t index) const;
    // The length in bytes of the longest line.
    size_t maxLineLength() const;

    // What the last change did to the lines, for a view that repaints only
    // what changed: the lines before `first` are as they were, the `removed`
    // lines from there became the `added` lines now there, and the lines
    // after those are as they were, `added - removed` lines further on. A
    // change that left the text as it was removes and adds none.
    struct LineChange {
        size_t first = 0;
        size_t removed = 0;
        size_t added = 0;
        bool operator==(const LineChange &) const = default;
    };
    const LineChange &lastChange() const { return m_lastChange; }

signals:
    void textChanged();

private:
    // Text ending in a line break (or the one-line failure text), and where
    // its lines start.
    struct Lines {
        // Never null once assigned or written; shared with snapshots, and then
        // replaced rather than written again.
        std::shared_ptr<std::string> shared;
        std::vector<uint32_t> starts;
        size_t longest = 0;

        std::string_view text() const { return shared ? std::string_view(*shared) : std::string_view(); }
        // The text to write a new version into: the old one's storage when
        // nobody else holds it, else a new one.
        std::string &rewritable();
        void assign(std::string &&newText);
        void index(); // finds the lines of text
        size_t count() const { return starts.size(); }
        std::string_view line(size_t index) const;
    };
    struct AppText {
        QUuid id;
        Lines lines;  // the app as an item of the apps array, with its ",\n"
        bool failed = false; // cannot be written: the whole text is the failure text
    };

    void rebuild(bool allApps);
    // The change from the text `before` (of `linesBefore` lines) to the text
    // now, narrowed to the pieces that differ and to the lines that differ
    // within them.
    LineChange changeFrom(const Snapshot &before, size_t linesBefore) const;
    // Takes over the app texts the store read with its source, when it has
    // them for the source and type it holds now.
    bool takeAppTexts();
    void writeFrame();
    void writeApps(const std::vector<size_t> &indexes);
    void sumUp();
    std::string_view appLine(size_t app, size_t line) const;

    const SourceStore &m_store;
    Lines m_head; // up to the first app, or the whole text when there are none
    Lines m_tail; // after the last app
    std::vector<AppText> m_apps;
    std::vector<size_t> m_firstLines; // of each app, counted from the first app's; one more at the end
    size_t m_appBytes = 0;
    size_t m_longest = 0;
    size_t m_failedApps = 0;
    Lines m_failure;
    LineChange m_lastChange;
};

} // namespace vantor
