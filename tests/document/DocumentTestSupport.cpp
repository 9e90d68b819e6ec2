/*
 * Helpers for the document tests: they clear stored preferences, record signals, read and write
 * files as plain bytes and build small sources. SignalRecorder listens to its store directly and
 * also to the relay, a single instance that names the sending store with each signal, which is how
 * the recorder picks out its own.
 */
#include "DocumentTestSupport.h"

#include "AppIdentity.h"
#include "Preferences.h"
#include "SourceStoreRelay.h"

#include <QFile>

namespace vantor::test {

void PreferencesTest::clearPreferences()
{
    auto settings = Preferences::open();
    // Just these three keys are removed, so a test that stores another preference has to clear it
    // itself.
    for (const char *suffix : {"recentSources", "mode", "suppressGuidedSetup"}) settings->remove(identityKey(suffix));
    settings->sync();
}

SignalRecorder::SignalRecorder(SourceStore &store)
{
    // Each signal adds one entry to both lists, so the same index in names and dirtyAtSignal
    // belongs to the same signal. The pointer to the name is kept, which works because the names
    // are string literals.
    auto record = [this, &store](const char *name) {
        return [this, &store, name] {
            names.push_back(name);
            dirtyAtSignal.push_back(store.isDirty());
        };
    };
    QObject::connect(&store, &SourceStore::documentDidLoad, &m_context, record("documentDidLoad"));
    QObject::connect(&store, &SourceStore::sourceDidChange, &m_context, record("sourceDidChange"));
    QObject::connect(&store, &SourceStore::selectionDidChange, &m_context, record("selectionDidChange"));
    QObject::connect(&store, &SourceStore::modeDidChange, &m_context, record("modeDidChange"));
    QObject::connect(&store, &SourceStore::documentStateDidChange, &m_context, record("documentStateDidChange"));

    auto &relay = SourceStoreRelay::instance();
    auto relayed = [this, &store](const char *name) {
        return [this, &store, name](SourceStore *sender) {
            // The member needs this-> because the lambda around it has the same name.
            if (sender == &store) this->relayed.push_back(name);
        };
    };
    QObject::connect(&relay, &SourceStoreRelay::documentDidLoad, &m_context, relayed("documentDidLoad"));
    QObject::connect(&relay, &SourceStoreRelay::sourceDidChange, &m_context, relayed("sourceDidChange"));
    QObject::connect(&relay, &SourceStoreRelay::selectionDidChange, &m_context, relayed("selectionDidChange"));
    QObject::connect(&relay, &SourceStoreRelay::modeDidChange, &m_context, relayed("modeDidChange"));
    QObject::connect(&relay, &SourceStoreRelay::documentStateDidChange, &m_context, relayed("documentStateDidChange"));
}

void TempFolder::write(const QString &name, const std::string &bytes) const
{
    QFile file(path(name));
    // A failed ASSERT leaves only this function; the calling test is marked as failed but goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
}

std::string readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives this marker, so a comparison in the test fails with a
    // readable text.
    if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
    return file.readAll().toStdString();
}

StoreApp makeApp(const std::string &name, const std::string &bundleIdentifier)
{
    StoreApp app = StoreApp::makeNew();
    app.name = name;
    app.bundleIdentifier = bundleIdentifier;
    return app;
}

Source sourceWithApps(const std::vector<std::string> &bundleIdentifiers)
{
    Source source = Source::makeDefault();
    // The identifier "p" gives an app named "App p"; tests rely on this pattern for names.
    for (const std::string &id : bundleIdentifiers) source.apps.push_back(makeApp("App " + id, id));
    return source;
}

std::vector<std::string> bundleIdentifiers(const Source &source)
{
    std::vector<std::string> ids;
    for (const StoreApp &app : source.apps) ids.push_back(app.bundleIdentifier);
    return ids;
}

} // namespace vantor::test
