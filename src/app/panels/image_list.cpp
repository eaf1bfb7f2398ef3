/*
 * Draws the Images tab: the search field, a full-width import button that opens the import dialog,
 * and a scrolling list of the image assets that match the search text, each drawn as an asset
 * tile.
 */
#include "app/panels/image_list.hpp"

#include <imgui.h>

#include <vector>

#include "app/app_state.hpp"
#include "app/import_images/import_files.hpp"
#include "app/library_search/library_search.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"
#include "app/panels/asset_tile.hpp"
#include "app/ui/text_field.hpp"
#include "app/ui/text_labels.hpp"

namespace app::panels {

namespace {

constexpr float import_height = 34.0f;
constexpr float empty_space = 20.0f;

}  // namespace

void images_tab(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint) {
    ui::text_field("library_search", state.search_text, {.hint = "Search"});
    motion::MotionButton import = motion::motion_button("+ Import");
    import.min_size = {ImGui::GetContentRegionAvail().x, import_height};
    if (motion::show(import, paint.motion).clicked) import_images::import_images_dialog(state);

    // The matches are gathered first so that emptiness is known before any tile is drawn.
    std::vector<model::Asset> images;
    for (model::Asset asset :
         library_search::matching_assets(state.story.assets, model::AssetKind::Image, state.search_text)) {
        images.push_back(std::move(asset));
    }
    // A size of 0, 0 lets the list fill the rest of the window.
    ImGui::BeginChild("asset_list", {0.0f, 0.0f}, false);
    if (images.empty()) {
        ui::space(empty_space);
        ui::label("No images", motion::text_points(motion::TextStyle::Body), motion::look::muted_text);
    }
    for (const model::Asset& asset : images) asset_tile(state, gui, paint, asset);
    ImGui::EndChild();
}

}  // namespace app::panels
