#pragma once

#include "AppMode.h"
#include "Source.h"
#include "SourceChange.h"

#include <QUuid>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vantor {

// What an edit works on: the document's content and the type it is written as.
struct EditedDocument {
    Source &source;
    AppMode &mode;
};

// One change of a document that can be taken back and made again. It keeps
// only what that needs (a field's other value, the removed app or rows, the
// order before a move), never a copy of the source. Edits are made and taken
// back in the order of the document's history, so each one always meets the
// document as it left it.
class SourceEdit {
public:
    virtual ~SourceEdit() = default;
    virtual void apply(EditedDocument &document) = 0;
    virtual void revert(EditedDocument &document) = 0;
    // Which apps it touches; none at all for a change of the type alone.
    virtual std::optional<SourceChange> change() const = 0;
    // Whether it only sets a field to a value: the apps, their versions and
    // the type stay as many and in the order they were.
    virtual bool setsFieldOnly() const { return false; }
};

using SourceEdits = std::vector<std::unique_ptr<SourceEdit>>;

StoreApp *findApp(Source &source, const QUuid &id);

// Where a field lives: in the source itself, in an app, or in one of an app's
// versions (by its row).
namespace EditPlace {

struct InSource {
    using Record = Source;
    Source *find(Source &source) const { return &source; }
    SourceChange change() const { return SourceChange::noApp(); }
};

struct InApp {
    using Record = StoreApp;
    QUuid app;
    StoreApp *find(Source &source) const { return findApp(source, app); }
    SourceChange change() const { return SourceChange::oneApp(app); }
};

struct InVersion {
    using Record = AppVersion;
    QUuid app;
    size_t row = 0;
    AppVersion *find(Source &source) const
    {
        StoreApp *found = findApp(source, app);
        return found && row < found->versions.size() ? &found->versions[row] : nullptr;
    }
    SourceChange change() const { return SourceChange::oneApp(app); }
};

} // namespace EditPlace

// A field set to a value. It holds the one value the document does not: the
// new one until it is made, the old one once it is, and trades them.
template <class Place, class T>
class FieldEdit final : public SourceEdit {
public:
    using Record = typename Place::Record;

    FieldEdit(Place place, T Record::*field, T value) : m_place(place), m_field(field), m_value(std::move(value)) {}

    void apply(EditedDocument &document) override { trade(document.source); }
    void revert(EditedDocument &document) override { trade(document.source); }
    std::optional<SourceChange> change() const override { return m_place.change(); }
    bool setsFieldOnly() const override { return true; }

private:
    void trade(Source &source)
    {
        if (Record *record = m_place.find(source)) std::swap(record->*m_field, m_value);
    }

    Place m_place;
    T Record::*m_field;
    T m_value;
};

template <class Place, class T>
std::unique_ptr<SourceEdit> makeFieldEdit(Place place, T Place::Record::*field, T value)
{
    return std::make_unique<FieldEdit<Place, T>>(place, field, std::move(value));
}

// An app put in at an index or taken out of it; the edit holds the app
// while the document does not.
class AppPresence final : public SourceEdit {
public:
    static std::unique_ptr<AppPresence> inserting(size_t index, StoreApp app);
    static std::unique_ptr<AppPresence> removing(size_t index);

    void apply(EditedDocument &document) override;
    void revert(EditedDocument &document) override;
    std::optional<SourceChange> change() const override { return SourceChange::noApp(); }

private:
    AppPresence(bool inserting, size_t index) : m_inserting(inserting), m_index(index) {}
    void put(Source &source);
    void take(Source &source);

    bool m_inserting;
    size_t m_index;
    StoreApp m_app{StoreApp::Passing{}};
};

// One app moved as SourceStore::moveApp moves it, with the featured list put
// back into the order of the apps; the list from before is kept for undo.
class AppMove final : public SourceEdit {
public:
    // `to` is an insertion position in the list before the removal.
    AppMove(size_t from, size_t to, size_t count);

    void apply(EditedDocument &document) override;
    void revert(EditedDocument &document) override;
    std::optional<SourceChange> change() const override { return SourceChange::noApp(); }

private:
    static void move(std::vector<StoreApp> &apps, size_t from, size_t to);

    size_t m_from;
    size_t m_to; // where the app ends up
    std::optional<std::vector<std::string>> m_featured;
};

// Versions of one app put in at rows or taken out of them. Rows are in
// ascending order and name the places the versions have in the list that
// holds them.
class VersionsPresence final : public SourceEdit {
public:
    static std::unique_ptr<VersionsPresence> inserting(const QUuid &app, size_t at, std::vector<AppVersion> versions);
    // Rows not in the list are left out; an edit of no rows changes nothing.
    static std::unique_ptr<VersionsPresence> removing(const QUuid &app, std::vector<size_t> rows);

    void apply(EditedDocument &document) override;
    void revert(EditedDocument &document) override;
    std::optional<SourceChange> change() const override { return SourceChange::oneApp(m_app); }

    size_t count() const { return m_rows.size(); }

private:
    VersionsPresence(bool inserting, const QUuid &app) : m_inserting(inserting), m_app(app) {}
    void put(Source &source);
    void take(Source &source);

    bool m_inserting;
    QUuid m_app;
    std::vector<std::pair<size_t, AppVersion>> m_rows;
};

// The versions of one app put in a new order: the version at row i comes
// from row order[i].
class VersionsOrder final : public SourceEdit {
public:
    VersionsOrder(const QUuid &app, std::vector<uint32_t> order) : m_app(app), m_order(std::move(order)) {}

    void apply(EditedDocument &document) override;
    void revert(EditedDocument &document) override;
    std::optional<SourceChange> change() const override { return SourceChange::oneApp(m_app); }

private:
    QUuid m_app;
    std::vector<uint32_t> m_order;
};

// The type the source is written as.
class ModeSwitch final : public SourceEdit {
public:
    explicit ModeSwitch(AppMode mode) : m_mode(mode) {}

    void apply(EditedDocument &document) override { std::swap(document.mode, m_mode); }
    void revert(EditedDocument &document) override { std::swap(document.mode, m_mode); }
    std::optional<SourceChange> change() const override { return std::nullopt; }

private:
    AppMode m_mode;
};

} // namespace vantor
