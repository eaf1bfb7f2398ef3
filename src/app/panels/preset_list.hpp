#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "app/context_ui/glass_menu.hpp"
#include "app/ui_memory/ui_memory.hpp"

namespace app {
struct AppState;
}

namespace app::panels {

// One bubble preset as the list shows it.
struct PresetRow {
    std::string name;
    std::uint64_t id = 0;
    std::size_t uses = 0;
};

// The preset the list highlights: the chosen one while it exists, else the
// first; none without presets.
[[nodiscard]] std::optional<std::uint64_t> highlighted_preset(const AppState& state);

// The row's label: the name, "  ·  " and the use count.
[[nodiscard]] std::string preset_row_label(const PresetRow& row);

// The Bubbles tab: "+ Preset" and the presets, nothing while the story has none.
void bubbles_tab(AppState& state, const context_ui::MenuPaint& paint);

// One preset row of `list` with the preset menu.
void preset_row(ui_memory::Key list, const PresetRow& row, std::uint64_t highlighted, AppState& state,
                const context_ui::MenuPaint& paint);

}  // namespace app::panels
