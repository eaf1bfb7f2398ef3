#pragma once

#include <imgui.h>

#include <cstdint>

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::previews {

// A library asset's image fitted into a tile (min..max): the tile's fill, then
// the image centred inside a 6-point margin over the transparency pattern, or
// a waiting ring while its preview is being prepared; the Images icon for an
// asset without pixels. With `use_thumbnail` the
// 384-pixel thumbnail is drawn, else a preview sized to the tile. Only paints.
void paint_asset_image(AppState& state, ImDrawList& painter, const platform::GuiContext& gui,
                       std::uint64_t asset_id, ImVec2 min, ImVec2 max, bool use_thumbnail);

}  // namespace app::previews
