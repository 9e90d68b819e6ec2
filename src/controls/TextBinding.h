#pragma once

#include <QString>

#include <functional>

namespace vantor {

// How a bound control reads the value it shows and hands back what the user
// committed.
using Getter = std::function<QString()>;
using Setter = std::function<void(const QString &)>;

} // namespace vantor
