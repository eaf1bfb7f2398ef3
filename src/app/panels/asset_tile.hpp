#pragma once

#include <imgui.h>

#include <cstdint>

#include "app/context_ui/glass_menu.hpp"
#include "app/motion/response.hpp"
#include "model/asset.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::panels {

// The drag-and-drop payload type of an asset tile; the payload is the
// asset's id (std::uint64_t). The canvas, location cards, group pages and the
// pinned reference window accept it.
inline constexpr const char* asset_payload_type = "inkvale_asset";

// The size the thumbnail takes in a card whose content is `width` wide: the
// image scaled to that width and at most 100 points tall (small images grow);
// nothing for an asset without a size.
[[nodiscard]] ImVec2 asset_thumbnail_size(const model::Asset& asset, float width);

// Selecting a tile: the asset becomes the selected one and, for a
// background, its location opens (the gallery when it is in none).
void select_asset(AppState& state, const model::Asset& asset);

// One asset card of the Images list and the location sections: a click
// selects, a double click places the image on the active chapter, a drag
// carries the asset's id, a secondary click opens the library image menu.
void asset_tile(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                const model::Asset& asset);

// The card itself, interactive under `id`: the thumbnail (asked for only when
// visible), the name cut with "…", colours by hover and selection. While the
// card is dragged it is painted centred on the pointer instead of in place.
motion::Response asset_tile_body(const model::Asset& asset, AppState& state, platform::GuiContext& gui,
                                 motion::MotionContext& motion, ImGuiID id);

}  // namespace app::panels
