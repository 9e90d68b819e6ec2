#pragma once

#include <functional>

class QWidget;

namespace vantor {

// Runs `work` once `window` has painted for the first time, after that paint
// is on the screen; at once when the window is already shown. For what a
// window's first paint does not need. Nothing runs if the window goes first.
void afterFirstPaint(QWidget *window, std::function<void()> work);

} // namespace vantor
