/*
 * Trims a location name and rejects it if the result is empty or longer than
 * max_location_name_bytes bytes; the length is counted after trimming.
 */
#include "locations/location_name.hpp"

#include "base/trim.hpp"
#include "locations/validate_locations.hpp"

namespace locations {

base::Result<std::string> check_location_name(std::string_view text) {
    const std::string_view name = base::trim(text);
    if (name.empty()) return base::fail("Enter a location name");
    if (name.size() > max_location_name_bytes) return base::fail("Location name is too long");
    return std::string(name);
}

}  // namespace locations
