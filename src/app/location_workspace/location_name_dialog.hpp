#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app::location_workspace {

// The name form of a new location (no id) or of a renamed one.
struct LocationNameDialog {
    std::optional<std::uint64_t> location;
    std::string name;
    std::optional<std::string> error;
    bool just_opened = true;
};

}  // namespace app::location_workspace
