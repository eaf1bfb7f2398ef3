/*
 * Lays out the body of the spacing review modal row by row on each frame: the mode buttons and the
 * Options menu, the amount and cut drags, the before and after previews, a summary of what the
 * change moves, and the Cancel and Apply row. Every row reads and writes the same SpacingReview.
 * Edits made higher up in the frame therefore reach refresh_spacing_preview before the previews
 * and the summary draw. Apply and Cancel only raise flags for the caller to act on. options_button
 * stores whether its popup is open in review.options_open on each frame.
 */
#include "app/spacing_ui/spacing_review_window.hpp"

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "app/context_ui/menu_button.hpp"
#include "app/motion/label_text.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"
#include "app/spacing_ui/crossing_objects_menu.hpp"
#include "app/spacing_ui/open_spacing_review.hpp"
#include "app/spacing_ui/refresh_spacing_preview.hpp"
#include "app/spacing_ui/spacing_previews.hpp"
#include "app/ui/text_labels.hpp"

namespace app::spacing_ui {

namespace {

// The window width is the screen width less screen_room, clamped to min_width..max_width. A screen
// 900 points wide gives 804, one 1200 wide gives 860, and one 700 wide gives 640.
constexpr float min_width = 640.0f;
constexpr float max_width = 860.0f;
constexpr float screen_room = 96.0f;
constexpr float min_preview_height = 220.0f;
constexpr float max_preview_height = 380.0f;
// The preview height is the screen height less preview_room, clamped to 220..380. For example, 560
// gives 280 and 1000 gives 380.
constexpr float preview_room = 280.0f;
constexpr float summary_height = 24.0f;
// This is the upper bound of the amount drag. Its lower bound is 1, so no amount of zero can be
// chosen.
constexpr std::uint32_t max_amount = 200'000;
constexpr float drag_speed = 10.0f;
constexpr float drag_width = 120.0f;
constexpr appearance::Color clipped_text{243, 183, 108, 255};
constexpr std::string_view options_label = "Options";

// Measures a button before it is drawn: the label laid out in the button text style, plus padding
// on both sides. The right-aligned buttons use it to place themselves.
float button_width(std::string_view label) {
    const motion::LaidOutText text =
        motion::lay_out_text(label, motion::text_points(motion::TextStyle::Button), motion::TextWrap::Extend, 0.0f);
    return text.size.x + 2.0f * motion::look::button_padding_x;
}

// A drag value in whole pixels with the suffix " px".
bool pixel_drag(const char* id, std::uint32_t& value, std::uint32_t min, std::uint32_t max) {
    // ImGuiSliderFlags_AlwaysClamp keeps typed values inside min..max, not just dragged ones.
    // drag_speed changes the value by 10 pixels per mouse pixel.
    ImGui::SetNextItemWidth(drag_width);
    return ImGui::DragScalar(id, ImGuiDataType_U32, &value, drag_speed, &min, &max, "%u px",
                             ImGuiSliderFlags_AlwaysClamp);
}

// A piece of the summary on the same line as the piece before it.
void summary_piece(const std::string& text, appearance::Color colour) {
    // The gap between pieces is the width of one space in the current font.
    ImGui::SameLine(0.0f, ImGui::CalcTextSize(" ").x);
    ui::label(text, motion::text_points(motion::TextStyle::Body), colour);
}

}  // namespace

float spacing_review_width(float screen_width) { return std::clamp(screen_width - screen_room, min_width, max_width); }

void options_button(SpacingReview& review, const context_ui::MenuPaint& paint) {
    context_ui::menu_button(paint, options_label, std::nullopt, [&] { crossing_objects_menu(review.crossing); });
    // Checks the popup ID hashed from the same label in the current ID stack, so the open state is
    // known before the next frame.
    review.options_open = ImGui::IsPopupOpen(
        ImGui::GetID(options_label.data(), options_label.data() + options_label.size()), ImGuiPopupFlags_None);
}

void mode_row(SpacingReview& review, const context_ui::MenuPaint& paint) {
    ui::heading("Spacing");
    constexpr std::array modes{std::pair{SpacingMode::Insert, "Insert"}, std::pair{SpacingMode::Remove, "Remove"}};
    // The first button sits 12 points after the heading. After that the gap is -1, which ImGui
    // treats as its default item spacing.
    float gap = 12.0f;
    for (const auto& [mode, label] : modes) {
        ImGui::SameLine(0.0f, gap);
        gap = -1.0f;
        motion::MotionButton button = motion::motion_button(label);
        button.selected = review.mode == mode;
        if (motion::show(button, paint.motion).clicked) review.mode = mode;
    }
    // Right-aligns Options by starting it at the content edge minus the button's measured size.
    ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - context_ui::menu_button_size(options_label).x);
    options_button(review, paint);
}

void position_row(SpacingReview& review, const model::Chapter& chapter) {
    ImGui::AlignTextToFramePadding();
    ui::label("Space");
    ImGui::SameLine();
    pixel_drag("##spacing_amount", review.amount, 1, max_amount);
    ImGui::SameLine(0.0f, 18.0f);
    ImGui::AlignTextToFramePadding();
    ui::label("At");
    ImGui::SameLine();
    // The cut can range from 0 to the chapter height. When the drag changes it, the previews' top
    // row is reset from scroll_for_cut with the new cut and the chapter width.
    if (pixel_drag("##spacing_at", review.cut_y, 0, chapter.height)) {
        review.view_scroll = scroll_for_cut(review.cut_y, chapter.width);
    }
    ImGui::SameLine(0.0f, 16.0f);
    ImGui::AlignTextToFramePadding();
    ui::one_line_label(chapter.name, motion::text_points(motion::TextStyle::Body), motion::look::muted_text);
}

void preview_summary(const spacing::SpacingChange& preview) {
    ui::label(fmt::format("{} objects · {} beats", preview.moved_layers, preview.changed_beats),
              motion::text_points(motion::TextStyle::Body));
    if (preview.crossing_layers > 0) {
        summary_piece(fmt::format("· {} crossing", preview.crossing_layers), motion::look::muted_text);
    }
    if (preview.pushed_outside > 0) {
        summary_piece(fmt::format("· {} clipped", preview.pushed_outside), clipped_text);
        // IsItemHovered refers to the last item, which is the clipped-count label.
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("Objects remain editable outside the shortened canvas");
    }
}

void summary_row(const SpacingReview& review) {
    // The row always takes summary_height. The cursor goes back to the row's top and a Dummy
    // reserves the height, so the rows below stay put whether an error, a summary or nothing is
    // shown.
    const float top = ImGui::GetCursorPosY();
    // An error takes precedence over a preview.
    if (review.error) {
        ui::one_line_label(*review.error, motion::text_points(motion::TextStyle::Body), motion::look::error_text);
    } else if (review.preview) {
        preview_summary(*review.preview);
    }
    ImGui::SetCursorPosY(top);
    ImGui::Dummy({0.0f, summary_height});
}

void apply_cancel_buttons(bool apply_enabled, bool& apply, bool& cancel, motion::MotionContext& context) {
    motion::MotionButton apply_button = motion::motion_button("Apply");
    apply_button.min_size = {96.0f, 32.0f};
    apply_button.fill = motion::look::accent;
    apply_button.label.color = motion::look::text_on_accent;
    // Apply is at least 96 points wide. Both buttons are placed so that Apply's right edge meets
    // the content edge, with one item spacing between them.
    const float apply_width = std::max(button_width("Apply"), apply_button.min_size.x);
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - apply_width - spacing - button_width("Cancel"));
    if (motion::show(motion::motion_button("Cancel"), context).clicked) cancel = true;
    ImGui::SameLine();
    if (motion::add_enabled_button(context, apply_enabled, apply_button).clicked) apply = true;
}

void action_row(SpacingReview& review, bool& apply, bool& cancel, motion::MotionContext& context) {
    // Without a preview, no locked layers are counted and the checkbox is hidden.
    const std::uint64_t locked = review.preview ? review.preview->moved_locked : 0;
    if (locked > 0) {
        // The part after "###" keeps the checkbox ID fixed while the visible count changes, so
        // ImGui's item state survives a new count.
        const std::string label = fmt::format("Include {} locked###include_locked", locked);
        ImGui::Checkbox(label.c_str(), &review.include_locked);
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("Move these objects for this change; keep them locked afterward");
    } else {
        // An empty item keeps a line for the buttons' SameLine when there is no checkbox.
        ImGui::Dummy({0.0f, 0.0f});
    }
    // Apply is enabled only with a preview, and only if no locked layer moves or the user has
    // agreed to include the locked ones.
    apply_cancel_buttons(review.preview && (locked == 0 || review.include_locked), apply, cancel, context);
}

void spacing_review_window(const platform::GuiContext& gui, SpacingReview& review, const model::Chapter& chapter,
                           AppState& state, bool& apply, bool& cancel, const context_ui::MenuPaint& paint) {
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    mode_row(review, paint);
    ui::space(8.0f);
    position_row(review, chapter);
    ui::space(10.0f);
    // The preview is refreshed after the rows that edit the settings, so this frame's edits are
    // reflected before the previews and the summary draw.
    refresh_spacing_preview(review, chapter);
    spacing_previews(review, chapter, state, gui,
                     std::clamp(screen.y - preview_room, min_preview_height, max_preview_height));
    ui::space(8.0f);
    summary_row(review);
    action_row(review, apply, cancel, paint.motion);
}

}  // namespace app::spacing_ui
