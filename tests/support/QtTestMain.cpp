// GoogleTest entry point for tests that need a Qt application object and an
// event loop (signals, QProcess, networking). Settings and standard paths are
// redirected to a throw-away folder so tests never touch the user's own.
#include "ThrowAwayHome.h"

#include <QCoreApplication>

#include <gtest/gtest.h>


int main(int argc, char **argv)
{
    vantor::ThrowAwayHome home;
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName("VantorTests");
    QCoreApplication::setApplicationName("VantorTests");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
