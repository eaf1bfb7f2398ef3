/*
 * Draws the Bubbles tab's centre pane each frame. Without a shown preset it shows only the empty
 * state. Otherwise it draws the header, the chapter chooser in Phone mode, the preview area and
 * the sample text editor, then runs the header's toolbar request. The preview builds a layer from
 * a copy of the preset and the sample text, and draws it in Fit or Phone mode. The area, and in
 * Phone mode the page as well, opens one context menu with the preview modes and the preset's
 * actions.
 */
#include "app/bubble_presets_ui/bubble_preview.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "app/app_state.hpp"
#include "app/bubble_presets_ui/empty_preset_state.hpp"
#include "app/bubble_presets_ui/fit_preview.hpp"
#include "app/bubble_presets_ui/phone_preview.hpp"
#include "app/bubble_presets_ui/preview_chapter_chooser.hpp"
#include "app/bubble_presets_ui/preview_geometry.hpp"
#include "app/bubble_presets_ui/preview_header.hpp"
#include "app/bubble_presets_ui/preview_layer.hpp"
#include "app/bubble_presets_ui/preview_mode_menu.hpp"
#include "app/bubble_presets_ui/preview_page.hpp"
#include "app/bubble_presets_ui/shown_preset.hpp"
#include "app/context_ui/context_menu.hpp"
#include "app/context_ui/preset_menu.hpp"
#include "app/ui/frame_motion.hpp"
#include "app/ui/text_labels.hpp"
#include "app/widgets/labels.hpp"
#include "compositor/lettering/bubble_outline.hpp"

namespace app::bubble_presets_ui {

namespace {

// Height kept free under the preview area: with 500 points available the area gets 396, but never
// less than 80.
constexpr float below_area = 104.0f;  // kept for the sample text
constexpr float min_area_height = 80.0f;
constexpr float area_radius = 6.0f;
constexpr ImU32 area_fill = IM_COL32(41, 43, 47, 255);
constexpr float area_inset = 12.0f;
constexpr float before_sample = 4.0f;
constexpr float max_sample_height = 80.0f;

// The preview area with the bubble in the current mode; it and the phone
// page open the preview's own menu.
void preview_area(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                  const model::BubblePreset& preset, const model::Layer& layer) {
    const ImVec2 room = ImGui::GetContentRegionAvail();
    motion::Response area = motion::sense_item(ImGui::GetID("bubble_preview_area"),
                                               {room.x, std::max(room.y - below_area, min_area_height)});
    // Saved so the cursor can be put back after the phone preview has moved it into its own scroll
    // area.
    const ImVec2 after = ImGui::GetCursorScreenPos();
    ImGui::GetWindowDrawList()->AddRectFilled(area.rect.Min, area.rect.Max, area_fill, area_radius);
    ImRect inner = area.rect;
    inner.Expand(-area_inset);
    // Measured once and shared by both modes, so Fit and Phone size the same bubble.
    const geometry::Rect bounds = compositor::lettering::bubble_bounds(layer);

    if (state.preview_mode == BubblePreviewMode::Fit) {
        fit_preview(state.previews, gui, layer, bounds, inner);
    } else {
        const model::Chapter* chapter = preview_chapter_of(state);
        // Without a chapter the page uses chapter id 0 and a default width, so Phone mode still
        // has a width to scale to.
        const PhoneChapter phone{.story_generation = state.story_generation,
                                 .preset_id = preset.id,
                                 .chapter_id = chapter != nullptr ? chapter->id : 0,
                                 .width = chapter != nullptr ? chapter->width : phone_width_without_chapter};
        const motion::Response page = phone_preview(state.previews, gui, layer, bounds, phone, area.rect, inner);
        // The page is a separate item over the area, so it is registered as an owner of the same
        // context menu.
        context_ui::register_context_menu_owner(state, page);
        // Counting the page's hover as the area's lets the menu open while the pointer is over the
        // page.
        area.hovered = area.hovered || page.hovered;
    }

    context_ui::context_menu(state, paint, area, [&] {
        // Picking a mode closes the menu at once; the preset actions follow below a separator.
        if (preview_mode_menu(paint.motion, state.preview_mode)) context_ui::close_context_menu();
        ui::separator();
        context_ui::preset_menu(state, paint.motion, preset.id);
    });
    // Puts the cursor under the area, where the sample text is laid out.
    ImGui::SetCursorScreenPos(after);
}

// The sample dialogue, in a scroll area of at most 80 points.
void sample_text(AppState& state) {
    ui::space(before_sample);
    // Three text lines plus top and bottom frame padding, capped at 80: a line height of 16 and
    // padding of 3 give 54.
    const float field = ImGui::GetTextLineHeight() * 3.0f + ImGui::GetStyle().FramePadding.y * 2.0f;
    // The child takes its padding when it begins, so the style is popped right after without
    // affecting it.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
    ImGui::BeginChild("preset_sample_text", {0.0f, std::min(field, max_sample_height)}, false,
                      ImGuiWindowFlags_NoBackground);
    ImGui::PopStyleVar();
    sample_text_editor(state.preview_sample_text);
    ImGui::EndChild();
}

}  // namespace

void bubble_preview(AppState& state, platform::GuiContext& gui) {
    // One motion context for the frame, shared by the empty state, the header and the menus.
    motion::MotionContext motion = ui::frame_motion(state, gui);
    const model::BubblePreset* shown = shown_preset(state);
    if (shown == nullptr) {
        empty_preset_state(state, motion);
        return;
    }
    // A copy: the menus below may add or remove presets while it is in use.
    const model::BubblePreset preset = *shown;
    const context_ui::MenuPaint paint{motion, state.glass_arena};

    const ToolbarRequest request = preview_header(state, motion);
    // The chooser only appears in Phone mode with at least two chapters; with fewer there is
    // nothing to choose.
    if (state.preview_mode == BubblePreviewMode::Phone && state.story.chapters.size() >= 2) {
        preview_chapter_chooser(state);
    }
    // Builds a layer lettering the sample text with the preset; on failure its error's headline is
    // shown instead of the area.
    const auto layer = preview_layer(preset, state.preview_sample_text);
    if (layer) {
        preview_area(state, gui, paint, preset, *layer);
    } else {
        widgets::error_label("Preview unavailable: " + layer.error().headline());
    }
    // Drawn even when the layer failed, so the text can still be edited.
    sample_text(state);
    // Runs after everything is drawn, on the copied preset, so undo, redo or "Use" cannot change
    // presets used earlier in the frame.
    run_toolbar_request(state, request, preset);
}

}  // namespace app::bubble_presets_ui
