#pragma once

#include <cstdint>
#include <string>

#include "app/context_ui/glass_menu.hpp"
#include "model/asset.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::panels {

// The detail tabs of the asset section, remembered per asset and story.
enum class AssetDetailTab : std::uint8_t { Image = 0, Notes = 1, Prompt = 2 };

[[nodiscard]] AssetDetailTab asset_detail_tab(const AppState& state, std::uint64_t asset_id);
void set_asset_detail_tab(AppState& state, std::uint64_t asset_id, AssetDetailTab tab);

// "Image", "Notes" and "Prompt" as selectable labels; a click changes `tab`.
void asset_image_tabs(AssetDetailTab& tab, motion::MotionContext& motion);

// The notes or prompt field: multi-line, full width, six rows. True when changed.
bool asset_text_fields(std::string& text, const char* hint);

// The text "Copy prompt" puts on the clipboard: the story's visual style
// block (when it is not blank) and the asset's prompt.
[[nodiscard]] std::string asset_prompt_text(const AppState& state, const model::Asset& asset);

// The asset section: name, "Move to" for a background, the picture, the
// detail tabs, "+ Image" / "+ Version" and "Place". The working copy is
// written back, one undo step, in every frame it differs from the asset.
void asset_section(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                   const model::Asset& stored);

}  // namespace app::panels
