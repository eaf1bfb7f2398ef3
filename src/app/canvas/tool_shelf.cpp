/*
 * Draws the shelf row: the chapter's name on the left and, right-aligned, the Snap toggle, its
 * settings menu, the Script checkbox, Read, and the Snips and Effects menus. The Effects menu sets
 * the active tool to Glint, Wind or Motion Blur, and its button shows the chosen effect's name.
 * menu_button draws each menu's contents through the callback passed to it. The Snap toggle senses
 * its own item and paints itself from the motion state of that item.
 */
#include "app/canvas/tool_shelf.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "app/canvas/right_aligned.hpp"
#include "app/context_ui/menu_button.hpp"
#include "app/icons/paint_icon.hpp"
#include "app/motion/label_text.hpp"
#include "app/motion/lerp_color.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"
#include "app/motion/widget_motion.hpp"
#include "app/reader_ui/open_reader.hpp"
#include "app/snippet_ui/begin_snippet.hpp"
#include "app/ui/text_labels.hpp"

namespace app::canvas {

namespace {

struct EffectEntry {
    const char* label;
    CanvasTool tool;
};

// The tools the Effects menu offers, in menu order.
constexpr std::array<EffectEntry, 3> effect_entries{{
    {"Glint", CanvasTool::Glint},
    {"Wind", CanvasTool::Wind},
    {"Motion Blur", CanvasTool::MotionBlur},
}};

const ImVec2 snap_toggle_size{72.0f, 28.0f};
constexpr float snap_corner_radius = 7.0f;
constexpr float snap_text_points = 13.0f;
constexpr float chapter_name_points = 14.0f;

// The Snap toggle: the Snap icon and "Snap", lit while snapping is on.
void snap_toggle(AppState& state, motion::MotionContext& motion) {
    bool& enabled = state.snap_settings.snap_enabled;
    // sense_item reserves the toggle's rectangle and reports its clicks and hover. The painting
    // below runs only while the item is visible.
    const motion::Response response = motion::sense_item(ImGui::GetID("snap_toggle"), snap_toggle_size);
    const bool changed = response.clicked;
    // The toggle flips at once, so this frame's painting already shows the new state.
    if (changed) enabled = !enabled;
    if (response.visible) {
        // The fill blends from transparent toward the hover colour, then toward the selection
        // colour. The ink blends from muted to accent as m.selection rises.
        const motion::WidgetMotion m = motion::widget_motion(motion, response, enabled);
        const ImRect rect = motion::scaled_rect(response.rect, m.scale);
        appearance::Color fill = motion::lerp_color(appearance::transparent, motion::look::row_hover_fill, m.hover);
        fill = motion::lerp_color(fill, motion::look::selection_fill, m.selection);
        const appearance::Color ink = motion::lerp_color(motion::look::muted_text, motion::look::accent, m.selection);
        ImDrawList& painter = *ImGui::GetWindowDrawList();
        painter.AddRectFilled(rect.Min, rect.Max, appearance::to_imgui_color(fill), snap_corner_radius);
        const ImVec2 icon_min{rect.Min.x + 5.0f, rect.Min.y + 4.0f};
        // The icon is 20 by 20, inset 5 from the left and 4 from the top; the text starts 30 in,
        // past it, centred vertically.
        icons::paint_icon(painter, {icon_min, {icon_min.x + 20.0f, icon_min.y + 20.0f}}, icons::Icon::Snap, ink);
        const motion::LaidOutText text =
            motion::lay_out_text("Snap", snap_text_points, motion::TextWrap::Extend, 0.0f);
        motion::paint_text(painter, {rect.Min.x + 30.0f, rect.GetCenter().y - text.size.y * 0.5f}, text, ink);
    }
    if (response.hovered) ImGui::SetTooltip("Snap · S\nHold Alt to move freely");
    // Any guides shown from earlier snapping are dropped whenever snapping is toggled.
    if (changed) state.snap_guides.clear();
}

// The chapter's name, shortened to its box; hovering shows it whole.
void chapter_name(const AppState& state) {
    const model::Chapter* chapter = active_chapter(state);
    // The box leaves 390 pixels for the right-aligned shelf but is never narrower than 40: with
    // 500 available it is 110 wide, with 400 it is 40.
    const ImVec2 box{std::max(ImGui::GetContentRegionAvail().x - 390.0f, 40.0f), 22.0f};
    const ImVec2 at = ImGui::GetCursorScreenPos();
    // The Dummy reserves the box even without a chapter, so the shelf's place does not depend on
    // one.
    ImGui::Dummy(box);
    if (!chapter) return;
    const motion::LaidOutText text =
        motion::lay_out_text(chapter->name, chapter_name_points, motion::TextWrap::Truncate, box.x);
    motion::paint_text(*ImGui::GetWindowDrawList(), {at.x, at.y + (box.y - text.size.y) * 0.5f}, text,
                       motion::look::text);
    // IsItemHovered refers to the Dummy. The full name shows as a tooltip only when it was cut
    // short.
    if (text.ellipsis && ImGui::IsItemHovered()) {
        // %.* with the size prints exactly the name's characters, without needing a terminating
        // null.
        ImGui::SetTooltip("%.*s", static_cast<int>(chapter->name.size()), chapter->name.data());
    }
}

void snap_settings_button(AppState& state, const context_ui::MenuPaint& paint) {
    // The label is only spaces; the chevron is painted over the button's rectangle, inset 5
    // pixels.
    const motion::Response response =
        context_ui::menu_button(paint, "  ", std::nullopt, [&] { snap_settings_menu(state.snap_settings); });
    if (response.visible) {
        ImRect icon = response.rect;
        icon.Expand(-5.0f);
        icons::paint_icon(*ImGui::GetWindowDrawList(), icon, icons::Icon::ChevronDown, motion::look::text);
    }
    if (response.hovered) ImGui::SetTooltip("Snap settings");
}

}  // namespace

const char* effects_label(CanvasTool tool) {
    switch (tool) {
        // Motion Blur is shortened to Blur on the button; any tool that is not an effect shows
        // Effects.
        case CanvasTool::MotionBlur: return "Blur";
        case CanvasTool::Glint: return "Glint";
        case CanvasTool::Wind: return "Wind";
        default: return "Effects";
    }
}

void effects_menu(AppState& state) {
    for (const EffectEntry& entry : effect_entries) {
        // Selectable is true on the click that picks an entry; the entry of the active tool is
        // drawn selected.
        if (ImGui::Selectable(entry.label, state.active_tool == entry.tool)) state.active_tool = entry.tool;
    }
}

void snap_settings_menu(geometry::SnapSettings& settings) {
    ImGui::Checkbox("Canvas", &settings.snap_canvas);
    ImGui::Checkbox("Objects", &settings.snap_objects);
    ImGui::Checkbox("Equal spacing", &settings.snap_spacing);
    ui::separator();
    // AlwaysClamp also keeps typed values within 3..16.
    ImGui::SliderFloat("Strength", &settings.snap_threshold_px, 3.0f, 16.0f, "%.0f", ImGuiSliderFlags_AlwaysClamp);
}

void snips_menu(AppState& state, motion::MotionContext& motion) {
    if (motion::show(motion::motion_button("Background snippet"), motion).clicked) {
        // Each choice starts its snippet with the display height and then closes the Snips popup.
        snippet_ui::begin_snippet(state, ImGui::GetIO().DisplaySize.y, snippet_ui::SnippetKind::Background);
        ImGui::CloseCurrentPopup();
    }
    if (motion::show(motion::motion_button("Character snippet"), motion).clicked) {
        snippet_ui::begin_snippet(state, ImGui::GetIO().DisplaySize.y, snippet_ui::SnippetKind::Character);
        ImGui::CloseCurrentPopup();
    }
}

void shelf_row(AppState& state, const context_ui::MenuPaint& paint) {
    // A 16-pixel indent comes before the chapter name.
    ImGui::Dummy({16.0f, 0.0f});
    ImGui::SameLine();
    chapter_name(state);
    // chapter_name leaves 390 pixels for this group; right_aligned keeps the group from starting
    // over the name when it needs more.
    right_aligned(paint.motion.memory, "tool_shelf", [&] { tool_shelf(state, paint); });
}

void tool_shelf(AppState& state, const context_ui::MenuPaint& paint) {
    snap_toggle(state, paint.motion);
    ImGui::SameLine();
    snap_settings_button(state, paint);
    ImGui::SameLine();
    ImGui::Checkbox("Script", &state.script_column_shown);
    ImGui::SameLine();
    // In the shelf's text colour, as the menu buttons beside it: the button's
    // own grey reads as disabled there.
    motion::MotionButton read = motion::motion_button("Read");
    read.label.color = motion::look::text;
    if (motion::show(read, paint.motion).clicked) reader_ui::open_reader(state);
    ImGui::SameLine();
    context_ui::menu_button(paint, "Snips", std::nullopt, [&] { snips_menu(state, paint.motion); });
    ImGui::SameLine();
    // The button's label follows the active tool, so picking an effect renames the menu.
    context_ui::menu_button(paint, effects_label(state.active_tool), std::nullopt, [&] { effects_menu(state); });
}

}  // namespace app::canvas
