#pragma once

#include <cerrno>
#include <cstring>
#include <string>

#include "base/error.hpp"

namespace base {

// The operating system's own words for an errno value, as the cause of a failure.
inline Error os_error(int error_number = errno) {
    return Error(std::strerror(error_number));
}

}  // namespace base
