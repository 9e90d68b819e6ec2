/*
 * Checks which help text FieldHelp picks and how long its callout lives. The fixture shows a small
 * window of line edits, and the tests move the focus, ask for help and compare the callout's title
 * with the entry the tour steps give for the same anchor ID. Object names tie the two sides
 * together: two fields are named after anchor IDs, which are also the keys of the help table.
 * Released callouts go away by deferred deletion, so it has to be flushed before checking that one
 * is gone.
 */
#include "FieldHelp.h"
#include "FieldHelpTable.h"
#include "GuideTestSupport.h"
#include "GuidedTourController.h"
#include "SourceStore.h"
#include "TourAnchorID.h"
#include "TourCardView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace vantor;

namespace {

// A plain window with a field that has no help (focused first), two that
// have help and a help button: no document window needed.
class FieldHelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        for (QLineEdit **field : {&plain, &name, &website}) {
            *field = new QLineEdit(&window);
            layout->addWidget(*field);
        }
        name->setObjectName(QLatin1String(TourAnchorID::sourceName));
        website->setObjectName(QLatin1String(TourAnchorID::sourceWebsite));
        helpButton = new QPushButton(QStringLiteral("?"), &window);
        layout->addWidget(helpButton);
        window.resize(400, 300);
        window.show();
        QApplication::setActiveWindow(&window);
        // setFocus() gives a widget the keyboard focus only while its window is active, so every
        // later focus change depends on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        help.setHelpButton(helpButton);
    }
    void TearDown() override { flushDeletions(); }

    QString shownTitle() const
    {
        return help.callout() ? help.callout()->card()->titleLabel()->text() : QString();
    }
    QString stepTitle(const char *anchorID)
    {
        // An ID without an entry yields a default-constructed value, hence an empty title.
        return fieldHelpTable(GuidedTourController::makeSteps(&store)).value(QLatin1String(anchorID)).title;
    }

    SourceStore store;
    QWidget window;
    QLineEdit *name = nullptr;
    QLineEdit *website = nullptr;
    QLineEdit *plain = nullptr;
    QPushButton *helpButton = nullptr;
    // Declared after the window and the store it points to, so it is destroyed before both.
    FieldHelp help{&window, &store};
};

TEST_F(FieldHelpTest, ExplainsTheFocusedFieldElseTheLastOneElseHowToAsk)
{
    // Without these two checks the comparisons below could pass on two empty titles, or on one
    // title shared by both fields.
    ASSERT_FALSE(stepTitle(TourAnchorID::sourceName).isEmpty());
    ASSERT_NE(stepTitle(TourAnchorID::sourceName), stepTitle(TourAnchorID::sourceWebsite));

    help.showFieldHelp();
    EXPECT_EQ(shownTitle(), QStringLiteral("Field help"));

    name->setFocus(Qt::OtherFocusReason);
    help.showFieldHelp();
    EXPECT_EQ(shownTitle(), stepTitle(TourAnchorID::sourceName));

    website->setFocus(Qt::OtherFocusReason);
    help.showFieldHelp();
    EXPECT_EQ(shownTitle(), stepTitle(TourAnchorID::sourceWebsite));

    // The focus on something without help (as on a button that takes it)
    // keeps the last field's help.
    plain->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(help.lastFocusedID(), QLatin1String(TourAnchorID::sourceWebsite));
    help.showFieldHelp();
    EXPECT_EQ(shownTitle(), stepTitle(TourAnchorID::sourceWebsite));

    // A remembered field that is no longer shown has no callout beside it.
    website->hide();
    help.showFieldHelp();
    EXPECT_EQ(shownTitle(), QStringLiteral("Field help"));
}

TEST_F(FieldHelpTest, ShowsOneCalloutAtATimeAndForgetsADismissedOne)
{
    name->setFocus(Qt::OtherFocusReason);
    help.showFieldHelp();
    QPointer<CalloutTooltipController> first = help.callout();
    ASSERT_NE(first, nullptr);
    help.showFieldHelp();
    // The QPointer turns null only once the object is destroyed, which a deferred deletion does
    // not do until it is flushed.
    flushDeletions();
    EXPECT_EQ(first, nullptr);
    ASSERT_NE(help.callout(), nullptr);
    EXPECT_EQ(floatingPanels().size(), 1u);

    help.callout()->dismiss();
    flushDeletions();
    EXPECT_EQ(help.callout(), nullptr);
    EXPECT_TRUE(floatingPanels().empty());
}

TEST_F(FieldHelpTest, IgnoresTheFocusInOtherWindows)
{
    name->setFocus(Qt::OtherFocusReason);
    QWidget other;
    auto *elsewhere = new QLineEdit(&other);
    elsewhere->setObjectName(QLatin1String(TourAnchorID::sourceWebsite));
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    elsewhere->setFocus(Qt::OtherFocusReason);
    // The other window's field carries the website ID, so a focus recorded from there would show
    // up here in place of the name ID.
    EXPECT_EQ(help.lastFocusedID(), QLatin1String(TourAnchorID::sourceName));
}

} // namespace
