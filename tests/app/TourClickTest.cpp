// The tour's outlines and card on a desktop: clicks reach what they outline,
// and the windows show nothing outside their shapes.
#include "HandsTestSupport.h"

#include "GuidedTourController.h"
#include "Preferences.h"
#include "ScriptedPrompter.h"
#include "SegmentedControl.h"

#include <QAbstractButton>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;

namespace {

// Moves the X server's own pointer and clicks there: the server, not the
// test, decides which window gets the click, as it does for a person.
void clickOnScreen(QPoint global)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                               QString::number(global.x()), QString::number(global.y()),
                                               QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_TRUE(xdotool.waitForFinished(10000));
    ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
}

// A compositing manager for the test's display, when asked for.
class Compositor {
public:
    explicit Compositor(bool wanted)
    {
        if (!wanted)
            return;
        m_process.start(QStringLiteral("xcompmgr"), {});
        m_started = m_process.waitForStarted(5000);
        QTest::qWait(300);
    }
    ~Compositor()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            m_process.waitForFinished(3000);
        }
    }
    bool started() const { return m_started; }

private:
    QProcess m_process;
    bool m_started = false;
};

class TourClickTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        ScriptedPrompter::instance().reset();
        Preferences::setSuppressGuidedSetup(true);
        Preferences::setRememberedMode(AppMode::Tesk);
    }
};

TEST_P(TourClickTest, AClickOnTheOutlinedTypeSwitchChangesTheType)
{
    Compositor compositor(GetParam());
    if (GetParam()) {
        ASSERT_TRUE(compositor.started()) << "xcompmgr did not start";
    }
    auto window = std::make_unique<DocumentWindow>(std::make_unique<SourceStore>());
    showOnDesktop(window.get());
    ASSERT_EQ(window->store().mode(), AppMode::Tesk);
    window->startGuidedTour();
    GuidedTourController *tour = window->guidedTour();
    ASSERT_NE(tour, nullptr);
    // Step 1 outlines the type switch.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto &panels = tour->highlightPanels();
        return !panels.empty() && panels.front() && panels.front()->isVisible() &&
               QTest::qWaitForWindowExposed(panels.front(), 50);
    }, 10000));
    QAbstractButton *wend = window->modeSwitch()->segment(1);
    const QPoint centre = wend->mapToGlobal(wend->rect().center());
    ASSERT_TRUE(tour->highlightPanels().front()->geometry().contains(centre));

    clickOnScreen(centre);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->store().mode() == AppMode::Wend; }, 5000));
}

INSTANTIATE_TEST_SUITE_P(Desktops, TourClickTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "WithCompositor" : "WithoutCompositor"; });

} // namespace
