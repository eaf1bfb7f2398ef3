#pragma once

#include <system_error>

#include "base/error.hpp"

namespace recovery {

// The platform's own words for a failed file-system call.
[[nodiscard]] inline base::Error platform_error(const std::error_code& error) { return base::Error(error.message()); }

}  // namespace recovery
