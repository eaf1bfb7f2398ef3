#pragma once

#include <string>
#include <string_view>

#include "base/error.hpp"

namespace locations {

// The trimmed name, or "Enter a location name" / "Location name is too long".
[[nodiscard]] base::Result<std::string> check_location_name(std::string_view text);

}  // namespace locations
