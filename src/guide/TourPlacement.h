#pragma once

namespace vantor {

// Where a card stands relative to its anchor, as the user sees it.
enum class TourPlacement { above, below, leftOf, rightOf };

} // namespace vantor
