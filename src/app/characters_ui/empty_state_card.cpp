/*
 * Paints the empty-state card that fills the place of an empty gallery or reference board. The
 * card is one sensed item, at most 260 × 228 points, centred in the free region. On it, a pile of
 * two rounded cards with an icon sits above a title and an add button. The button is only painted,
 * so a click anywhere on the card comes back as the card's response. The button's fill follows the
 * card's hover motion, and its rect follows the card's scale. The two forms differ in pile shape,
 * icon, title, button text and button colours.
 */
#include "app/characters_ui/empty_state_card.hpp"

#include <imgui_internal.h>

#include <algorithm>
#include <string_view>

#include "app/icons/paint_icon.hpp"
#include "app/motion/label_text.hpp"
#include "app/motion/lerp_color.hpp"
#include "app/motion/look.hpp"
#include "app/motion/widget_motion.hpp"

namespace app::characters_ui {

namespace {

using appearance::Color;

const ImVec2 max_card{260.0f, 228.0f};
const ImVec2 strip_size{160.0f, 120.0f};
const ImVec2 front_offset{5.0f, 4.0f};
const ImVec2 back_offset{-10.0f, -8.0f};
const ImVec2 portrait_half{39.0f, 48.0f};
const ImVec2 landscape_half{67.0f, 46.0f};
constexpr float pile_radius = 10.0f;
constexpr float empty_state_card_icon_size = 40.0f;
constexpr float title_gap = 10.0f;
constexpr float title_points = 18.0f;
constexpr float button_gap = 12.0f;
const ImVec2 button_size{148.0f, 36.0f};

constexpr ImU32 pile_outline = IM_COL32(72, 77, 85, 255);
constexpr ImU32 front_fill = IM_COL32(43, 47, 54, 255);
constexpr ImU32 back_fill = IM_COL32(41, 43, 47, 255);
constexpr Color empty_state_card_icon_color{144, 164, 186, 255};

// Fills one pile card around `centre` and then outlines it with the same corner radius.
void pile_card(ImDrawList& painter, ImVec2 centre, ImVec2 half, ImU32 fill) {
    const ImVec2 min{centre.x - half.x, centre.y - half.y};
    const ImVec2 max{centre.x + half.x, centre.y + half.y};
    painter.AddRectFilled(min, max, fill, pile_radius);
    painter.AddRect(min, max, pile_outline, pile_radius);
}

// The add button is painted as part of the card, which takes its clicks.
void paint_add_button(ImDrawList& painter, ImRect rect, EmptyStateForm form, const motion::WidgetMotion& m) {
    const bool characters = form == EmptyStateForm::Characters;
    const std::string_view text = characters ? "+ Character" : "+ Add image";
    // The Characters button starts from the accent colour and blends towards a lighter blue on
    // hover. The References button starts transparent and blends towards the hover fill.
    Color fill = characters ? motion::look::accent : appearance::transparent;
    fill = motion::lerp_color(fill, characters ? Color{140, 196, 250, 255} : motion::look::button_hover_fill, m.hover);
    painter.AddRectFilled(rect.Min, rect.Max, appearance::to_imgui_color(fill), motion::look::button_corner_radius);
    // Only the transparent References button gets a border, so its shape stays visible.
    if (!characters) {
        painter.AddRect(rect.Min, rect.Max, appearance::to_imgui_color(motion::look::button_border),
                        motion::look::button_corner_radius);
    }
    const motion::LaidOutText label =
        motion::lay_out_text(text, motion::text_points(motion::TextStyle::Button), motion::TextWrap::Extend, 0.0f);
    // The label is centred on the button rect that was passed in, so it follows the scaled rect.
    const ImVec2 at{rect.GetCenter().x - label.size.x * 0.5f, rect.GetCenter().y - label.size.y * 0.5f};
    motion::paint_text(painter, at, label, characters ? motion::look::text_on_accent : motion::look::text);
}

}  // namespace

void empty_state_strip(ImDrawList& painter, ImVec2 min, EmptyStateForm form) {
    const ImVec2 half = form == EmptyStateForm::Characters ? portrait_half : landscape_half;
    // The front card sits in the middle of the 160 × 120 strip, shifted by (5, 4); with `min` at
    // (0, 0) its centre is (85, 64).
    const ImVec2 front{min.x + strip_size.x * 0.5f + front_offset.x, min.y + strip_size.y * 0.5f + front_offset.y};
    // The back card is painted first, 10 left and 8 up from the front at (75, 56), so the front
    // card covers it.
    pile_card(painter, {front.x + back_offset.x, front.y + back_offset.y}, half, back_fill);
    pile_card(painter, front, half, front_fill);
    // A 40-point icon square centred on the front card; with the centre at (85, 64) it spans (65,
    // 44) to (105, 84).
    const ImRect icon({front.x - empty_state_card_icon_size * 0.5f, front.y - empty_state_card_icon_size * 0.5f},
                      {front.x + empty_state_card_icon_size * 0.5f, front.y + empty_state_card_icon_size * 0.5f});
    icons::paint_icon(painter, icon, form == EmptyStateForm::Characters ? icons::Icon::Characters : icons::Icon::Images,
                      empty_state_card_icon_color);
}

motion::Response empty_state_card(motion::MotionContext& motion, EmptyStateForm form) {
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const ImVec2 room = ImGui::GetContentRegionAvail();
    // Each side is clamped between 1 and the maximum; room 400 × 300 gives 260 × 228, and the
    // cursor then moves by (70, 36) to centre the card.
    const ImVec2 size{std::clamp(room.x, 1.0f, max_card.x), std::clamp(room.y, 1.0f, max_card.y)};
    ImGui::SetCursorScreenPos(
        {origin.x + std::max(room.x - size.x, 0.0f) * 0.5f, origin.y + std::max(room.y - size.y, 0.0f) * 0.5f});
    const motion::Response card = motion::sense_item(ImGui::GetID("empty_state_card"), size);
    // A card that is not visible returns its response without painting anything.
    if (!card.visible) return card;

    const motion::WidgetMotion m = motion::widget_motion(motion, card, false);
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    const float centre_x = card.rect.GetCenter().x;
    // The strip is centred horizontally at the top of the card.
    const ImVec2 strip{centre_x - strip_size.x * 0.5f, card.rect.Min.y};
    empty_state_strip(painter, strip, form);

    const std::string_view title = form == EmptyStateForm::Characters ? "Characters" : "References";
    const motion::LaidOutText heading = motion::lay_out_text(title, title_points, motion::TextWrap::Extend, 0.0f);
    // The title starts 10 points below the 120-point strip.
    const float title_top = strip.y + strip_size.y + title_gap;
    motion::paint_text(painter, {centre_x - heading.size.x * 0.5f, title_top}, heading, motion::look::text);

    // The button sits 12 points below the title's laid-out height and is 148 × 36, centred on the
    // card.
    const float button_top = title_top + heading.size.y + button_gap;
    const ImRect button({centre_x - button_size.x * 0.5f, button_top},
                        {centre_x + button_size.x * 0.5f, button_top + button_size.y});
    // The button rect is scaled by the card's motion scale, so it reacts to the card's own hover
    // and press.
    paint_add_button(painter, motion::scaled_rect(button, m.scale), form, m);
    return card;
}

}  // namespace app::characters_ui
