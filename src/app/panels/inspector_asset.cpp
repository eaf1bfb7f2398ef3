/*
 * Edits the selected library asset in the inspector. asset_section clones the stored asset twice.
 * The fields and text areas edit one copy, which is compared with the other at the end. If they
 * differ, an undo step is recorded, the asset with the same id in the story is overwritten, and
 * the story is marked edited. The chosen detail tab is kept in ui_memory per story generation and
 * asset id, and is read and stored again every frame. The picture is scaled to the panel width and
 * a height cap, and a secondary click on it opens the library image menu.
 */
#include "app/panels/inspector_asset.hpp"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "app/app_state.hpp"
#include "app/panels/record_id.hpp"
#include "app/canvas/place_asset_image.hpp"
#include "app/context_ui/context_menu.hpp"
#include "app/context_ui/library_image_menu.hpp"
#include "app/gfx/premultiplied.hpp"
#include "app/history/history.hpp"
#include "app/location_workspace/move_to_location_menu.hpp"
#include "app/motion/copy_button.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"
#include "app/motion/section_tab.hpp"
#include "app/panels/asset_image_import.hpp"
#include "app/panels/secondary_click.hpp"
#include "app/previews/request_previews.hpp"
#include "app/ui/text_field.hpp"
#include "app/ui/text_labels.hpp"
#include "characters/prompt_text.hpp"
#include "model/copies.hpp"
#include "model/validate_story.hpp"

namespace app::panels {

namespace {

// The cap on the drawn picture's height; its width is capped by the panel width.
constexpr float max_picture_height = 160.0f;
constexpr float max_text_area = 180.0f;
constexpr int text_rows = 6;
// The order must match AssetDetailTab's values, because asset_image_tabs casts the index to the
// enum.
constexpr std::array<std::string_view, 3> tab_labels{"Image", "Notes", "Prompt"};

// Keyed by story_generation and asset id, so a tab stored under one generation is not found under
// another.
ui_memory::Key detail_tab_key(const AppState& state, std::uint64_t asset_id) {
    return ui_memory::key("asset_details", state.story_generation, asset_id);
}

void picture(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
             const model::Asset& asset) {
    // A zero dimension would make the scale below divide by zero.
    if (asset.width == 0 || asset.height == 0) return;
    const auto texture = previews::asset_thumbnail(state, gui, asset.id);
    if (!texture) return;
    // Kept at least 1 so the scale stays positive when the region has no width.
    const float width = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
    // The smaller of the width fit and the height fit keeps the aspect ratio. Example: a 1000×500
    // image in a 250-wide panel gives min(0.25, 0.32) = 0.25 and is drawn at 250×125; a 400×800
    // image gives min(0.625, 0.2) = 0.2 and is drawn at 80×160.
    const float scale = std::min(width / static_cast<float>(asset.width),
                                 max_picture_height / static_cast<float>(asset.height));
    const ImVec2 size{static_cast<float>(asset.width) * scale, static_cast<float>(asset.height) * scale};
    const motion::Response response = motion::sense_item(ImGui::GetID("asset_picture"), size);
    if (response.visible) {
        ImDrawList& draw_list = *ImGui::GetWindowDrawList();
        // The image draw is bracketed by begin_premultiplied and end_premultiplied, so that mode
        // covers only this image.
        gfx::begin_premultiplied(draw_list);
        gfx::add_premultiplied_image(draw_list, texture->imgui_id(), response.rect.Min, response.rect.Max);
        gfx::end_premultiplied(draw_list);
    }
    // A secondary click selects this asset and clears any layer selection, alongside opening the
    // context menu below.
    if (secondary_clicked(response)) {
        state.selected_asset = asset.id;
        state.selected_layer.reset();
    }
    context_ui::context_menu(state, paint, response, [&] { context_ui::library_image_menu(state, paint, asset.id); });
}

// The id pushed from id_name and asset_id gives each asset's text area its own child window and
// field state. The child's height is six rows, capped at max_text_area.
void text_area(const char* id_name, std::uint64_t asset_id, std::string& text, const char* hint) {
    const ui_memory::Key key = ui_memory::key(id_name, asset_id);
    panels::push_record_id(key);
    ImGui::BeginChild("area", {0.0f, std::min(ui::field_rows_height(text_rows), max_text_area)}, false);
    asset_text_fields(text, hint);
    ImGui::EndChild();
    // Pops the id pushed by push_record_id.
    ImGui::PopID();
}

}  // namespace

AssetDetailTab asset_detail_tab(const AppState& state, std::uint64_t asset_id) {
    const auto* stored = ui_memory::find<AssetDetailTab>(state.ui_memory, detail_tab_key(state, asset_id));
    // Image is the default when nothing is stored.
    return stored ? *stored : AssetDetailTab::Image;
}

void set_asset_detail_tab(AppState& state, std::uint64_t asset_id, AssetDetailTab tab) {
    ui_memory::store(state.ui_memory, detail_tab_key(state, asset_id), tab);
}

void asset_image_tabs(AssetDetailTab& tab, motion::MotionContext& motion) {
    // SameLine before every label but the first puts the tabs in one row.
    for (std::size_t i = 0; i < tab_labels.size(); ++i) {
        if (i > 0) ImGui::SameLine();
        const auto value = static_cast<AssetDetailTab>(i);
        if (motion::section_tab(motion, tab_labels[i], tab == value).clicked) tab = value;
    }
}

bool asset_text_fields(std::string& text, const char* hint) {
    return ui::text_field(
        "text", text,
        {.hint = hint, .rows = text_rows, .multiline = true, .max_bytes = model::max_text_bytes});
}

std::string asset_prompt_text(const AppState& state, const model::Asset& asset) {
    return characters::with_visual_style(state.story.visual_style, asset.prompt);
}

void asset_section(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                   const model::Asset& stored) {
    // before stays unchanged and serves as the reference for the comparison and the id; working
    // receives the edits.
    const model::Asset before = model::clone_asset(stored);
    model::Asset working = model::clone_asset(stored);
    motion::MotionContext& motion = paint.motion;
    // Scopes the section's ImGui ids to this asset; popped near the end.
    panels::push_record_id(before.id);

    ui::text_field("asset_name", working.name, {.max_bytes = model::max_name_bytes});
    if (before.kind == model::AssetKind::Background) {
        location_workspace::move_to_location_menu(state, paint, before.id);
    }
    picture(state, gui, paint, before);

    // The tab is read, possibly changed by a click, and stored back within the same frame.
    AssetDetailTab tab = asset_detail_tab(state, before.id);
    asset_image_tabs(tab, motion);
    set_asset_detail_tab(state, before.id, tab);
    if (tab == AssetDetailTab::Notes) text_area("asset_notes", before.id, working.notes, "Notes");
    if (tab == AssetDetailTab::Prompt) {
        text_area("asset_prompt", before.id, working.prompt, "Prompt");
        const ui_memory::Key copy_key = ui_memory::key("copy_background", state.story_generation, before.id);
        // The click is taken first, so the following IsItemHovered refers to the copy button as
        // the last item.
        const bool copy = motion::copy_prompt_button(motion, copy_key, false).clicked;
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", "Includes story style");
        if (copy) {
            // Uses working, so the clipboard gets the prompt as edited this frame.
            ImGui::SetClipboardText(asset_prompt_text(state, working).c_str());
            state.status = "Prompt copied";
        }
    }

    if (model::assets_differ(working, before)) {
        auto& assets = state.story.assets;
        // If no asset with this id is in the story, the edits are dropped and no undo step is
        // recorded.
        const auto target = std::ranges::find(assets, before.id, &model::Asset::id);
        if (target != assets.end()) {
            history::record_undo_step(state);
            *target = std::move(working);
            state.dirty = true;
            ++state.edit_generation;
        }
    }

    if (tab == AssetDetailTab::Image) {
        // An asset with zero width is offered "+ Image", and any other asset "+ Version"; both
        // call add_asset_image.
        const char* label = before.width == 0 ? "+ Image" : "+ Version";
        if (motion::show(motion::motion_button(label), motion).clicked) add_asset_image(state, before.id);
        ImGui::SameLine();
    }
    motion::MotionButton place = motion::motion_button("Place");
    place.fill = motion::look::accent;
    place.label.color = motion::look::text_on_accent;
    place.frame = true;
    // Place is enabled only when library_asset_has_image reports an image for this asset.
    if (motion::add_enabled_button(motion, context_ui::library_asset_has_image(state, before.id), place).clicked) {
        place_asset_image(state, before.id, std::nullopt);
    }
    // Matches the push_record_id at the top.
    ImGui::PopID();
    ui::space(15.0f);
    ui::separator();
}

}  // namespace app::panels
