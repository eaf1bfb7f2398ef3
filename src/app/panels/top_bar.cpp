/*
 * Lays out the top bar along one row. top_bar places items left to right with Row: the File menu,
 * then either the product name alone, or the New menu, the story title and the unsaved mark.
 * top_bar_actions places the action buttons right to left from the row's right end with
 * RightToLeft, so Export, placed first, sits at the far right. The glass arena is cleared at the
 * start of each frame before any menu paints into it.
 */
#include "app/panels/top_bar.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string>

#include "app/app_state.hpp"
#include "app/context_ui/menu_button.hpp"
#include "app/motion/copy_button.hpp"
#include "app/motion/label_text.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"
#include "app/panels/top_bar_menus.hpp"
#include "app/story_file/save_story.hpp"
#include "app/ui/frame_motion.hpp"
#include "base/trim.hpp"

namespace app {

namespace {

constexpr float bar_item_gap = 8.0f;
constexpr float title_box_height = 28.0f;
constexpr float product_title_points = 18.0f;
constexpr float title_points = 14.0f;
constexpr float separator_spacing = 6.0f;
constexpr appearance::Color strong_text{255, 255, 255, 255};
constexpr ImU32 separator_color = IM_COL32(60, 60, 60, 255);

// Items of the bar sit one after another, each centred on the row's height.
struct Row {
    // x is the left edge of the next item; top and height describe the row that every item is
    // centred in.
    float x = 0.0f;
    float top = 0.0f;
    float height = 0.0f;

    // A 20-point-tall item on a 40-point row is placed 10 points below top.
    void place(ImVec2 size) const { ImGui::SetCursorScreenPos({x, top + (height - size.y) * 0.5f}); }
    // Reads the last submitted item, so it must be called right after the item it moves past.
    void advance() { x = ImGui::GetItemRectMax().x + bar_item_gap; }
};

// A one-line text as an item, so that it can be hovered.
motion::Response text_item(const Row& row, const motion::LaidOutText& text, appearance::Color color) {
    row.place(text.size);
    motion::Response response = motion::sense_item(0, text.size);
    if (response.visible) motion::paint_text(*ImGui::GetWindowDrawList(), response.rect.Min, text, color);
    return response;
}

// The title is truncated to the box width and centred in a 28-point-tall box; the clip rect keeps
// any overhang of the laid-out text inside the box.
void story_title(AppState& state, Row& row, float width) {
    const ImVec2 box{width, title_box_height};
    row.place(box);
    const motion::Response item = motion::sense_item(0, box);
    if (item.visible) {
        const motion::LaidOutText text =
            motion::lay_out_text(state.story.title, title_points, motion::TextWrap::Truncate, width);
        const ImVec2 at{item.rect.Min.x + (width - text.size.x) * 0.5f,
                        item.rect.Min.y + (title_box_height - text.size.y) * 0.5f};
        ImDrawList& draw_list = *ImGui::GetWindowDrawList();
        draw_list.PushClipRect(item.rect.Min, item.rect.Max, true);
        motion::paint_text(draw_list, at, text, strong_text);
        draw_list.PopClipRect();
    }
    row.advance();
}

// The bullet is a real item so that IsItemHovered can show its hover text.
void dirty_mark(Row& row) {
    const motion::LaidOutText mark =
        motion::lay_out_text("•", motion::text_points(motion::TextStyle::Body), motion::TextWrap::Extend, 0.0f);
    text_item(row, mark, motion::look::accent);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Unsaved changes");
    row.advance();
}

}  // namespace

void top_bar(AppState& state, platform::GuiContext& gui) {
    // The bars are the first screens of a frame that paints glass: what the
    // previous frame's glass paints needed has been rendered and can go.
    glass::clear_glass_arena(state.glass_arena);
    motion::MotionContext motion = ui::frame_motion(state, gui);
    const context_ui::MenuPaint paint{motion, state.glass_arena};
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const ImVec2 room = ImGui::GetContentRegionAvail();
    const float right_end = origin.x + room.x;
    Row row{origin.x, origin.y, room.y};

    row.place(context_ui::menu_button_size("File"));
    context_ui::menu_button(paint, "File", std::nullopt, [&] { panels::file_menu(state, gui, motion); });
    row.advance();

    // On the start screen or the settings page the bar shows only File and the product name;
    // nothing after it is drawn.
    if (state.start_screen || state.settings_open) {
        text_item(row,
                  motion::lay_out_text("Inkvale", product_title_points, motion::TextWrap::Extend, 0.0f),
                  strong_text);
        return;
    }

    row.place(context_ui::menu_button_size("+ New"));
    context_ui::menu_button(paint, "+ New", motion::look::accent, [&] { panels::new_menu(state, motion); });
    row.advance();

    // An extra gap on top of the one advance already left sets the title apart from the New menu.
    row.x += bar_item_gap;
    // With 900 points left, 900 - 348 = 552 is clamped to the 400-point maximum; with 400 left, 52
    // is raised to the 80-point minimum.
    story_title(state, row, panels::title_box_width(right_end - row.x));
    if (state.dirty) dirty_mark(row);
    panels::top_bar_actions(state, paint, right_end, row.top, row.height);
}

}  // namespace app

namespace app::panels {

namespace {

constexpr float reserved_for_actions = 348.0f;
constexpr float min_title_width = 80.0f;
constexpr float max_title_width = 400.0f;

// A button's width is its label's width at the button text size plus horizontal padding on each
// side.
float button_width(std::string_view label) {
    return motion::lay_out_text(label, motion::text_points(motion::TextStyle::Button), motion::TextWrap::Extend,
                                0.0f)
               .size.x +
           2.0f * motion::look::button_padding_x;
}

// Every action button shares this height, taken from the "Save" label plus vertical padding; the
// minimum button height wins when that is shorter.
float button_height() {
    const float text = motion::lay_out_text("Save", motion::text_points(motion::TextStyle::Button),
                                            motion::TextWrap::Extend, 0.0f)
                           .size.y;
    return std::max(text + 2.0f * motion::look::button_padding_y, motion::look::min_button_height);
}

// Right to left: each item ends where the previous one began, less the gap.
struct RightToLeft {
    float right = 0.0f;
    float top = 0.0f;
    float height = 0.0f;

    // right moves left by the item's width before the cursor is set, so the cursor lands on the
    // item's left edge.
    void place(float width, float item_height) {
        right -= width;
        ImGui::SetCursorScreenPos({right, top + (height - item_height) * 0.5f});
    }
    void gap(float width) { right -= width; }
};

}  // namespace

float title_box_width(float remaining_width) {
    return std::clamp(remaining_width - reserved_for_actions, min_title_width, max_title_width);
}

void top_bar_actions(AppState& state, const context_ui::MenuPaint& paint, float right_end, float top, float height) {
    motion::MotionContext& motion = paint.motion;
    RightToLeft row{right_end, top, height};
    const float item_height = button_height();
    // Export and Save are disabled while a background job runs; Copy style and Style stay enabled.
    const bool slot_free = !state.background_job;

    motion::MotionButton export_button = motion::motion_button("Export");
    export_button.fill = motion::look::accent;
    export_button.label.color = motion::look::text_on_accent;
    row.place(button_width("Export"), item_height);
    if (motion::add_enabled_button(motion, slot_free, export_button).clicked) state.export_window_open = true;
    row.gap(bar_item_gap);

    row.place(button_width("Save"), item_height);
    if (motion::add_enabled_button(motion, slot_free, motion::motion_button("Save")).clicked) {
        story_file::save_story(state, false);
    }
    row.gap(bar_item_gap);

    // The separator is a dummy item of the spacing's width with a vertical line through its
    // middle, so it takes part in the layout like a button.
    row.place(separator_spacing, item_height);
    const ImVec2 line = ImGui::GetCursorScreenPos();
    ImGui::Dummy({separator_spacing, item_height});
    ImGui::GetWindowDrawList()->AddLine({line.x + separator_spacing * 0.5f, line.y},
                                        {line.x + separator_spacing * 0.5f, line.y + item_height}, separator_color);
    row.gap(bar_item_gap);

    const bool has_style = !base::is_blank(state.story.visual_style);
    // With a style, the slot is as wide as the wider of "Copy style" and "Copied", so the buttons
    // to its left stay in place when the label changes.
    const float copy_width = std::max(button_width("Copy style"), button_width("Copied"));
    row.place(has_style ? copy_width : button_width("Copy style"), item_height);
    const motion::Response copy =
        has_style ? motion::copy_style_button(motion, ui_memory::key("copy_style", state.story_generation), false)
                  : motion::show(motion::motion_button("Copy style"), motion);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Copy story style · Ctrl+Shift+C");
    // Without a style, the click opens the style window instead of copying a blank text.
    if (copy.clicked) {
        if (has_style) {
            ImGui::SetClipboardText(state.story.visual_style.c_str());
            state.status = "Style copied";
        } else {
            state.style_window_open = true;
        }
    }
    row.gap(bar_item_gap);

    row.place(button_width("Style"), item_height);
    if (motion::show(motion::motion_button("Style"), motion).clicked) state.style_window_open = true;
}

}  // namespace app::panels
