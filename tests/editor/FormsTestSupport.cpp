/*
 * Builds what the editor tests start from: a store with one new, selected app, .ipa packages
 * zipped from a folder tree written to disk, and the marketplace address stored as a preference.
 */
#include "FormsTestSupport.h"

#include "InspectFixtures.h"
#include "Preferences.h"

#include <QDir>

#include <gtest/gtest.h>

namespace vantor::test {

StoreWithApp::StoreWithApp()
{
    StoreApp app = StoreApp::makeNew();
    const QUuid id = app.id;
    store.update([&](Source &source) { source.apps = {app}; });
    // The selection names the app only by its id, so the app is put into the source first.
    store.setSelection(Selection::app(id));
}

std::filesystem::path buildIPA(const ScratchFolder &folder, const std::string &fileName,
                               const std::map<std::string, std::string> &strings)
{
    PlistBuilder plist;
    for (const auto &[key, value] : strings)
        plist.string(key, value);
    const std::filesystem::path tree = folder.path(fileName + ".tree");
    writeFile(tree / "Payload/Demo.app/Info.plist", plist.xml());
    writeFile(tree / "Payload/Demo.app/Demo", std::string(2048, 'x'));
    const std::filesystem::path ipa = folder.path(fileName);
    // A fatal ASSERT does not compile in a function that returns a value, so a failed zip is
    // recorded and the path is returned all the same.
    EXPECT_TRUE(runZip(tree, {"-r", "-q", QString::fromStdString(ipa.string()), "Payload"}));
    return ipa;
}

void useMarketplace(const QUrl &baseURL)
{
    Preferences::open()->setValue(Preferences::marketplaceBaseURLKey(), baseURL.toString());
}

} // namespace vantor::test
