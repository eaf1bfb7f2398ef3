/*
 * Builds the context menu of a library asset. library_asset_has_image gates the image actions: the
 * asset must exist, have non-zero width and height, and have bytes in the image store.
 * library_image_menu copies the asset before drawing any item, so what it reads stays valid even
 * if a clicked action changes the story's assets.
 */
#include "app/context_ui/library_image_menu.hpp"

#include <imgui.h>

#include <algorithm>

#include "app/app_state.hpp"
#include "app/canvas/place_asset_image.hpp"
#include "app/clipboard/copy_image.hpp"
#include "app/context_ui/menu_item.hpp"
#include "app/location_workspace/move_to_location_menu.hpp"
#include "app/reference_ui/pinned_reference_window.hpp"
#include "app/ui/text_labels.hpp"
#include "base/trim.hpp"
#include "characters/prompt_text.hpp"
#include "model/copies.hpp"

namespace app::context_ui {

bool library_asset_has_image(const AppState& state, std::uint64_t asset_id) {
    const auto& assets = state.story.assets;
    const auto asset = std::ranges::find(assets, asset_id, &model::Asset::id);
    // An asset with a zero width or height counts as having no image even when the store holds its
    // bytes.
    return asset != assets.end() && asset->width != 0 && asset->height != 0 && state.image_store.contains(asset_id);
}

void library_image_menu(AppState& state, const MenuPaint& paint, std::uint64_t asset_id) {
    const auto& assets = state.story.assets;
    const auto found = std::ranges::find(assets, asset_id, &model::Asset::id);
    if (found == assets.end()) return;
    // A copy, because "Place", "Pin reference" and "Move to" may change state.story.assets during
    // this frame.
    const model::Asset asset = model::clone_asset(*found);
    motion::MotionContext& motion = paint.motion;

    const bool has_image = library_asset_has_image(state, asset_id);
    if (menu_item(motion, "Place", has_image).clicked) place_asset_image(state, asset_id, std::nullopt);
    if (menu_item(motion, "Copy image", has_image).clicked) clipboard::copy_asset_image(state, asset_id);
    if (menu_item(motion, "Pin reference", has_image).clicked) {
        reference_ui::pin_reference(state, asset_id, std::nullopt);
    }
    // Enabled when either the asset's prompt or the story's visual style has text; the copied text
    // combines both.
    const bool has_prompt = !base::is_blank(asset.prompt) || !base::is_blank(state.story.visual_style);
    if (menu_item(motion, "Copy prompt", has_prompt).clicked) {
        ImGui::SetClipboardText(characters::with_visual_style(state.story.visual_style, asset.prompt).c_str());
        state.status = "Prompt copied";
    }
    // Only background assets get the location submenu.
    if (asset.kind == model::AssetKind::Background) {
        ui::separator();
        location_workspace::move_to_location_menu(state, paint, asset_id);
    }
}

}  // namespace app::context_ui
