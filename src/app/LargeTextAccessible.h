#pragma once

namespace vantor {

// Lets assistive tools read and select in every LargeTextView through Qt's
// text interface, over the view's whole text without copying it. Installed
// once for the application; later calls do nothing.
void installLargeTextAccessible();

} // namespace vantor
