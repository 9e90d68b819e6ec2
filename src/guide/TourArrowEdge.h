#pragma once

namespace vantor {

// The card edge that carries the pointer.
enum class TourArrowEdge { top, bottom, left, right };

} // namespace vantor
