// New document windows step down from the last one instead of covering it.
#include "HandsTestSupport.h"

#include "Preferences.h"
#include "ScriptedPrompter.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;

TEST(CascadeTest, EachNewWindowIsOffsetFromTheLast)
{
    ScriptedPrompter::instance().reset();
    Preferences::setSuppressGuidedSetup(true);
    std::vector<std::unique_ptr<DocumentWindow>> windows;
    for (int i = 0; i < 3; ++i) {
        windows.push_back(std::make_unique<DocumentWindow>(std::make_unique<SourceStore>()));
        showOnDesktop(windows.back().get());
    }
    // As the window manager placed them, frames included.
    const QPoint first = windows[0]->frameGeometry().topLeft();
    const QPoint second = windows[1]->frameGeometry().topLeft();
    const QPoint third = windows[2]->frameGeometry().topLeft();
    EXPECT_GT(second.x(), first.x());
    EXPECT_GT(second.y(), first.y());
    EXPECT_EQ(third - second, second - first);
}
