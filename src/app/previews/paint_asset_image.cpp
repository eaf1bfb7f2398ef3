/*
 * Paints one library tile. It draws a rounded dark fill, then either an icon for an asset with no
 * usable pixels, or the image fitted and centred inside a margin over a checkerboard. When no
 * texture is ready, a waiting ring is drawn instead. tile_picture chooses between the thumbnail
 * and a preview sized in physical pixels to the drawn image, and has_pixels gates the image path
 * on nonzero dimensions and stored bytes.
 */
#include "app/previews/paint_asset_image.hpp"

#include <algorithm>
#include <optional>

#include "app/app_state.hpp"
#include "app/gfx/premultiplied.hpp"
#include "app/icons/paint_icon.hpp"
#include "app/motion/look.hpp"
#include "app/previews/paint_checkerboard.hpp"
#include "app/previews/request_previews.hpp"

namespace app::previews {

namespace {

constexpr float inner_margin = 6.0f;
constexpr float waiting_radius = 8.0f;
constexpr float no_pixels_icon = 32.0f;

std::optional<gfx::Texture> tile_picture(AppState& state, const platform::GuiContext& gui,
                                         const model::Asset& asset, ImVec2 size, bool use_thumbnail) {
    if (use_thumbnail) return asset_thumbnail(state, gui, asset.id);
    const auto bytes = state.image_store.find(asset.id);
    if (bytes == state.image_store.end() || !bytes->second) return std::nullopt;
    // Framebuffer scale turns the longer drawn side from points into physical pixels; a 150-point
    // side at scale 2 asks for a 300-pixel preview.
    const float shown = ImGui::GetIO().DisplayFramebufferScale.x * std::max(size.x, size.y);
    return image_preview_for_view(state.previews, gui, asset.id, bytes->second, shown);
}

bool has_pixels(const AppState& state, const model::Asset& asset) {
    const auto bytes = state.image_store.find(asset.id);
    // A zero width or height would divide by zero in the fit below, so such assets take the icon
    // path instead.
    return asset.width != 0 && asset.height != 0 && bytes != state.image_store.end() && bytes->second;
}

}  // namespace

void paint_asset_image(AppState& state, ImDrawList& painter, const platform::GuiContext& gui,
                       std::uint64_t asset_id, ImVec2 min, ImVec2 max, bool use_thumbnail) {
    painter.AddRectFilled(min, max, IM_COL32(32, 33, 36, 255), 3.0f);
    const auto asset = std::ranges::find(state.story.assets, asset_id, &model::Asset::id);
    // An unknown id leaves just the fill.
    if (asset == state.story.assets.end()) return;
    if (!has_pixels(state, *asset)) {
        // An asset without pixels (a background still to be made) shows what it is.
        const ImVec2 centre{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
        // The icon is at most 32 points and shrinks to fit a smaller tile.
        const float side = std::min({no_pixels_icon, max.x - min.x, max.y - min.y});
        painter.PushClipRect(min, max, true);
        icons::paint_icon(
            painter,
            ImRect({centre.x - side * 0.5f, centre.y - side * 0.5f}, {centre.x + side * 0.5f, centre.y + side * 0.5f}),
            icons::Icon::Images, motion::look::muted_text);
        painter.PopClipRect();
        return;
    }

    const ImVec2 inner_min{min.x + inner_margin, min.y + inner_margin};
    const ImVec2 inner_max{max.x - inner_margin, max.y - inner_margin};
    // The fit keeps the aspect ratio: a 1000×500 asset in a 188×188 inner box gets min(0.188,
    // 0.376) = 0.188 and is drawn 188×94.
    const float scale = std::min((inner_max.x - inner_min.x) / static_cast<float>(asset->width),
                                 (inner_max.y - inner_min.y) / static_cast<float>(asset->height));
    const ImVec2 size{static_cast<float>(asset->width) * scale, static_cast<float>(asset->height) * scale};
    const ImVec2 centre{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
    const ImVec2 image_min{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f};
    const ImVec2 image_max{centre.x + size.x * 0.5f, centre.y + size.y * 0.5f};

    // Clipping to the inner box keeps both the image and the waiting ring inside the margin.
    painter.PushClipRect(inner_min, inner_max, true);
    if (const auto picture = tile_picture(state, gui, *asset, size, use_thumbnail)) {
        paint_checkerboard(painter, image_min, image_max);
        gfx::begin_premultiplied(painter);
        gfx::add_premultiplied_image(painter, picture->imgui_id(), image_min, image_max);
        gfx::end_premultiplied(painter);
    } else {
        painter.AddCircle(centre, waiting_radius, IM_COL32(157, 163, 173, 255), 0, 1.5f);
    }
    painter.PopClipRect();
}

}  // namespace app::previews
