#pragma once

// Shared by the editor tests: a document with one selected app, packages built
// on disk, and the marketplace stand-in as the configured API.
#include "SourceStore.h"

#include <QTemporaryDir>

#include <filesystem>
#include <map>
#include <string>

namespace vantor::test {

// A store whose only app is selected.
struct StoreWithApp {
    StoreWithApp();
    StoreApp app() const { return *store.selectedApp(); }

    SourceStore store;
};

// A scratch folder, as std::filesystem paths.
class ScratchFolder {
public:
    std::filesystem::path path(const std::string &name = {}) const;
    bool isValid() const { return m_dir.isValid(); }
    // Names of the entries directly inside, hidden ones too.
    std::vector<std::string> entries() const;

private:
    QTemporaryDir m_dir;
};

// An .ipa zipped by the real zip tool from Payload/<app>.app/Info.plist;
// `strings` become the plist's text entries.
std::filesystem::path buildIPA(const ScratchFolder &folder, const std::string &fileName,
                               const std::map<std::string, std::string> &strings);

// Makes the API client talk to `baseURL` (the preference a user would set).
void useMarketplace(const QUrl &baseURL);

} // namespace vantor::test
