#pragma once

#include <zip.h>

#include "base/error.hpp"

namespace story_file {

// The ZIP library's own words for an error code.
inline base::Error zip_error_from_code(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    base::Error result(zip_error_strerror(&error));
    zip_error_fini(&error);
    return result;
}

inline base::Error zip_error_of(zip_error_t* error) { return base::Error(zip_error_strerror(error)); }

}  // namespace story_file
