#pragma once

#include "CommandRun.h"

#include <QString>
#include <QStringList>

#include <string>

namespace packagetest {

using vantor::test::CommandRun;

// Runs a program with the environment of the test, less any language
// settings (the texts compared are the English ones), plus `extra`.
CommandRun run(const QString &program, const QStringList &arguments, const QStringList &extra = {});

// The tree `cmake --install` makes of this build under a fresh prefix, made
// once for the whole test program; empty when installing failed.
QString installedPrefix();

std::string readText(const QString &path);

} // namespace packagetest
