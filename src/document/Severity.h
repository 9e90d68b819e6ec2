#pragma once

namespace vantor {

// How serious a validation finding is.
enum class Severity { Error, Warning };

} // namespace vantor
