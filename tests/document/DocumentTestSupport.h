#pragma once

#include "Source.h"
#include "SourceStore.h"

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantor::test {

// Clears every preference before and after each test, so cases that share
// one process see nothing of each other.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { clearPreferences(); }
    void TearDown() override { clearPreferences(); }
    static void clearPreferences();
};

// Records the signals of one store, and those the relay forwards for it, in
// the order they arrive.
class SignalRecorder {
public:
    explicit SignalRecorder(SourceStore &store);
    std::vector<std::string> names;
    std::vector<std::string> relayed;
    // isDirty as each signal saw it.
    std::vector<bool> dirtyAtSignal;

private:
    QObject m_context; // ends the connections with the recorder
};

// A folder for one test's files.
class TempFolder {
public:
    TempFolder() { EXPECT_TRUE(m_dir.isValid()); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QUrl url(const QString &name) const { return QUrl::fromLocalFile(path(name)); }
    QString root() const { return m_dir.path(); }
    void write(const QString &name, const std::string &bytes) const;

private:
    QTemporaryDir m_dir;
};

std::string readFile(const QString &path);

StoreApp makeApp(const std::string &name, const std::string &bundleIdentifier);
// The default source with one new app per bundle identifier, in order.
Source sourceWithApps(const std::vector<std::string> &bundleIdentifiers);
std::vector<std::string> bundleIdentifiers(const Source &source);

} // namespace vantor::test
