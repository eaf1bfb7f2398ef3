// The Appearance category: surface, frost and motion, with a live sample.

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "app/app_state.hpp"
#include "app/appearance/surface_style.hpp"
#include "app/glass/glass_shape.hpp"
#include "app/motion/label_text.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"
#include "app/motion/motion_level.hpp"
#include "app/settings_ui/settings_page.hpp"
#include "app/ui/text_labels.hpp"

namespace app::settings_ui {

namespace {

using appearance::Color;

constexpr float preview_height = 304.0f;
constexpr float preview_corner_radius = 16.0f;
constexpr Color preview_fill{32, 33, 36, 255};
constexpr float sample_height = 156.0f;
constexpr float sample_glass_radius = 18.0f;
constexpr Color solid_fill{41, 43, 47, 255};
constexpr Color solid_border{93, 93, 93, 28};
// Gap between the sample's edge and its text and button, on all four sides.
constexpr float sample_inset = 20.0f;

// A coloured shape behind the sample, placed by its centre relative to the card's.
struct BackdropShape {
    float offset_x = 0.0f;
    float offset_y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    Color color;
};

// Three rounded blocks drawn before the sample surface, so they lie under it; each offset runs
// from the card's centre to the block's centre.
constexpr std::array<BackdropShape, 3> backdrop_shapes{{
    {-54.0f, -48.0f, 106.0f, 190.0f, {62, 106, 159, 255}},
    {66.0f, 36.0f, 100.0f, 152.0f, {111, 80, 142, 255}},
    {12.0f, 76.0f, 144.0f, 46.0f, {59, 123, 138, 255}},
}};

struct MotionChoice {
    std::string_view label;
    motion::MotionLevel level;
    std::string_view tooltip;
};

// The order here is the left-to-right order of the motion buttons.
constexpr std::array<MotionChoice, 3> motion_choices{{
    {"Off", motion::MotionLevel::Off, "Reduce motion: instant feedback"},
    {"Calm", motion::MotionLevel::Calm, "Soft transitions"},
    {"Lively", motion::MotionLevel::Lively, "Soft transitions with a gentle spring"},
}};

ImU32 colour(Color color) { return appearance::to_imgui_color(color); }

// Builds a fresh button on each call and reports only whether it was clicked this frame; the
// caller changes the preference.
bool choice_button(motion::MotionContext& context, std::string_view label, bool selected, ImVec2 min_size) {
    motion::MotionButton button = motion::motion_button(std::string(label));
    button.selected = selected;
    button.min_size = min_size;
    return motion::show(button, context).clicked;
}

void surface_choice(appearance::Preferences& preferences, motion::MotionContext& context) {
    ui::label("Surface");
    ui::space(4.0f);
    // Glass and Solid both write glass_enabled, so exactly one of them shows as selected.
    if (choice_button(context, "Glass", preferences.glass_enabled, {88.0f, 34.0f})) preferences.glass_enabled = true;
    ImGui::SameLine();
    if (choice_button(context, "Solid", !preferences.glass_enabled, {88.0f, 34.0f})) {
        preferences.glass_enabled = false;
    }
}

void frost_slider(appearance::Preferences& preferences) {
    // With Solid chosen the slider is greyed out, but glass_strength keeps its value.
    ImGui::BeginDisabled(!preferences.glass_enabled);
    ui::label("Frost");
    ImGui::SetNextItemWidth(-FLT_MIN);
    // The empty format hides the number on the slider; the tooltip names it instead.
    if (ImGui::SliderFloat("##frost", &preferences.glass_strength, 0.0f, 1.0f, "")) {
        // Each drag snaps the value to hundredths, so 0.437 becomes 0.44.
        preferences.glass_strength = std::round(preferences.glass_strength * 100.0f) / 100.0f;
    }
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Frost strength");
    ImGui::EndDisabled();
}

void motion_choice(appearance::Preferences& preferences, motion::MotionContext& context) {
    ui::label("Motion");
    ui::space(4.0f);
    for (std::size_t index = 0; index < motion_choices.size(); ++index) {
        const MotionChoice& choice = motion_choices[index];
        if (index > 0) ImGui::SameLine();
        if (choice_button(context, choice.label, preferences.motion == choice.level, {70.0f, 34.0f})) {
            preferences.motion = choice.level;
        }
        // The view is not NUL-terminated, so its length is passed through %.*s.
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("%.*s", static_cast<int>(choice.tooltip.size()),
                                                      choice.tooltip.data());
    }
}

// Glass draws only what glass_panel_shape returns, and nothing when it returns none; it returns
// before the solid fill, so the two surfaces never stack.
void sample_surface(AppState& state, ImDrawList& draw_list, const ImRect& rect) {
    if (state.preferences.glass_enabled) {
        if (const auto shapes = glass::glass_panel_shape(state.glass_renderer, rect, sample_glass_radius,
                                                         appearance::glass_tint(),
                                                         state.preferences.glass_strength)) {
            glass::add_glass_shapes(draw_list, *shapes, state.glass_arena);
        }
        return;
    }
    draw_list.AddRectFilled(rect.Min, rect.Max, colour(solid_fill), preview_corner_radius);
    // ImGui strokes half a point inside the edge: the 1-point line lies inside.
    draw_list.AddRect(rect.Min, rect.Max, colour(solid_border), preview_corner_radius);
}

void sample_content(motion::MotionContext& context, const ImRect& rect) {
    const ImRect inner(rect.Min.x + sample_inset, rect.Min.y + sample_inset, rect.Max.x - sample_inset,
                       rect.Max.y - sample_inset);
    // Content starts 3 points below the inset top and is clipped to the inset rectangle.
    ImGui::SetCursorScreenPos({inner.Min.x, inner.Min.y + 3.0f});
    ImGui::PushClipRect(inner.Min, inner.Max, true);
    ImGui::BeginGroup();
    // The text is laid out only to measure its width, so the label can be centred before ui::label
    // draws it.
    const motion::LaidOutText text = motion::lay_out_text("Preview", 17.0f, motion::TextWrap::Extend, 0.0f);
    ImGui::SetCursorScreenPos({inner.GetCenter().x - text.size.x * 0.5f, ImGui::GetCursorScreenPos().y});
    ui::label("Preview", 17.0f);
    ui::space(17.0f);
    motion::MotionButton try_it = motion::motion_button("Try it");
    try_it.label.color = motion::look::text_on_accent;
    try_it.fill = motion::look::accent;
    try_it.frame = true;
    try_it.min_size = {120.0f, 36.0f};
    // 60 is half the button's minimum width of 120, which centres the button as long as its label
    // fits in that width.
    ImGui::SetCursorScreenPos({inner.GetCenter().x - 60.0f, ImGui::GetCursorScreenPos().y});
    // The click result is discarded; this button changes no state.
    static_cast<void>(motion::show(try_it, context));
    ImGui::EndGroup();
    ImGui::PopClipRect();
}

void appearance_preview(AppState& state, motion::MotionContext& context, float width) {
    ImGui::BeginChild("appearance_preview", {width, preview_height}, false, ImGuiWindowFlags_NoBackground);
    ImDrawList& draw_list = *ImGui::GetWindowDrawList();
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const ImRect card(origin.x, origin.y, origin.x + width, origin.y + preview_height);
    draw_list.AddRectFilled(card.Min, card.Max, colour(preview_fill), preview_corner_radius);
    const ImVec2 centre = card.GetCenter();
    for (const BackdropShape& shape : backdrop_shapes) {
        // Top-left corner from the centre offset: with centre.x 300, the first shape's left edge
        // is 300 - 54 - 53 = 193.
        const ImVec2 at{centre.x + shape.offset_x - shape.width * 0.5f, centre.y + shape.offset_y - shape.height * 0.5f};
        draw_list.AddRectFilled(at, {at.x + shape.width, at.y + shape.height}, colour(shape.color), 24.0f);
    }
    // The sample is the card width less 40, held between 160 and 280: a 300-wide card gives 260, a
    // 516-wide card 280, and a 150-wide card 160, which is wider than the card itself.
    const float sample_width = std::clamp(width - 40.0f, 160.0f, 280.0f);
    const ImRect sample(centre.x - sample_width * 0.5f, centre.y - sample_height * 0.5f, centre.x + sample_width * 0.5f,
                        centre.y + sample_height * 0.5f);
    sample_surface(state, draw_list, sample);
    sample_content(context, sample);
    ImGui::EndChild();
}

}  // namespace

void appearance_section(AppState& state, motion::MotionContext& context, float width) {
    // Each card takes half the width left after one item gap, and at least 1: with width 1040 and
    // a gap of 8, each card is 516 wide.
    const float column = std::max((width - ImGui::GetStyle().ItemSpacing.x) * 0.5f, 1.0f);
    controls_card("appearance_controls", column, [&] {
        surface_choice(state.preferences, context);
        ui::space(15.0f);
        frost_slider(state.preferences);
        ui::space(24.0f);
        motion_choice(state.preferences, context);
    });
    // The sample below moves with the level chosen in this frame.
    motion::set_motion_level(state.ui_memory, state.preferences.motion);
    ImGui::SameLine();
    // The preview is drawn after set_motion_level, beside the controls card and at the same width.
    appearance_preview(state, context, column);
}

}  // namespace app::settings_ui
