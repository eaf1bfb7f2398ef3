#pragma once

#include <cstdint>
#include <optional>

#include "model/layer.hpp"
#include "model/story.hpp"

namespace app {
struct AppState;
}

namespace app::context_ui {
struct MenuPaint;
}

namespace app::lettering_ui {

// The "chapter_bubble_preset" list: one entry per preset of the story; sets `chosen`.
void preset_choices(const model::Story& story, std::optional<std::uint64_t>& chosen);

// The lettering controls of a text layer: preset, dialogue, pointers,
// placement and auto-fit. `start` is the layer as this frame began.
void text_properties(model::Layer& layer, AppState& state, const context_ui::MenuPaint& paint,
                     const model::Layer& start);

}  // namespace app::lettering_ui
