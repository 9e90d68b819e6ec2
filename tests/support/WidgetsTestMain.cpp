// GoogleTest entry point for tests of windows and views: a QApplication on the
// offscreen platform unless another is asked for, with settings and standard
// paths in a throw-away folder, and the scripted prompter installed so that no
// test ever waits at a real dialog.
#include "ScriptedPrompter.h"
#include "ThrowAwayHome.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    vantor::ThrowAwayHome home;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName("VantorTests");
    QApplication::setApplicationName("VantorTests");
    vantor::ScriptedPrompter prompter;
    vantor::Prompter::setCurrent(&prompter);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    vantor::Prompter::setCurrent(nullptr);
    return result;
}
