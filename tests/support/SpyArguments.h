#pragma once

#include <QSignalSpy>

#include <vector>

namespace vantor::test {

// The first argument of every emission a spy recorded, in order.
template <typename T>
std::vector<T> firstArguments(const QSignalSpy &spy)
{
    std::vector<T> values;
    for (const QList<QVariant> &arguments : spy)
        values.push_back(arguments.value(0).value<T>());
    return values;
}

} // namespace vantor::test
