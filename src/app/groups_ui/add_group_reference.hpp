#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace app {
struct AppState;
}

namespace app::groups_ui {

inline constexpr std::size_t max_group_references = 64;

// Adds the image as a reference of the world group, as a new Image asset
// named `name`. A refusal goes to the error window as its outermost message.
void add_group_reference(AppState& state, std::uint64_t group_id, std::vector<std::uint8_t> bytes, std::string name);

}  // namespace app::groups_ui
