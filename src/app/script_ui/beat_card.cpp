#include "app/script_ui/beat_card.hpp"

#include <fmt/format.h>
#include <imgui.h>

#include "app/context_ui/menu_button.hpp"
#include "app/icons/icon_button.hpp"
#include "app/motion/look.hpp"
#include "app/script_ui/beat_chooser_menu.hpp"
#include "app/script_ui/beat_menu.hpp"
#include "app/ui/text_labels.hpp"

namespace app::script_ui {

namespace {

constexpr float number_points = 10.0f;
constexpr float in_view_points = 9.0f;
constexpr float chooser_points = 12.0f;
constexpr float step_size = 24.0f;
constexpr float step_spacing = 3.0f;

// The height of the header row: that of the "···" button.
float row_height() { return context_ui::menu_button_size("···").y; }

// Puts the layout cursor so that an item `height` tall (a text's height is
// about its size in points) sits centred in the row.
void place(float x, float top, float height) { ImGui::SetCursorScreenPos({x, top + (row_height() - height) * 0.5f}); }

motion::Response step_tip(motion::MotionContext& motion, icons::Icon icon, const char* tooltip, bool enabled) {
    ImGui::BeginDisabled(!enabled);
    const motion::Response response = icons::icon_button(motion, icon, false, tooltip, step_size);
    ImGui::EndDisabled();
    return response;
}

}  // namespace

std::string row_place_label(const ScriptCard& card) {
    return fmt::format("{}/{}", card.shown - card.row.first_beat + 1, card.row.last_beat - card.row.first_beat + 1);
}

motion::Response previous_beat_tip(motion::MotionContext& motion, bool enabled) {
    return step_tip(motion, icons::Icon::Previous, "Previous beat", enabled);
}

motion::Response next_beat_tip(motion::MotionContext& motion, bool enabled) {
    return step_tip(motion, icons::Icon::Next, "Next beat", enabled);
}

void beat_chooser(const context_ui::MenuPaint& paint, BeatCardContext& card, float right) {
    const ScriptCard& shown = card.card;
    const float top = ImGui::GetCursorScreenPos().y;
    const ImVec2 more = context_ui::menu_button_size("···");
    float x = right - more.x;
    place(x, top, more.y);
    context_ui::menu_button(paint, "···", std::nullopt, [&] { beat_menu(paint, card); });
    if (shown.row.first_beat == shown.row.last_beat) return;

    x -= ImGui::GetStyle().ItemSpacing.x + step_size;
    place(x, top, step_size);
    if (next_beat_tip(paint.motion, shown.shown < shown.row.last_beat).clicked) card.pin_request = shown.shown + 1;

    const std::string place_label = row_place_label(shown);
    const ImVec2 chooser = context_ui::menu_button_size(place_label, chooser_points);
    x -= step_spacing + chooser.x;
    place(x, top, chooser.y);
    ImGui::PushID("chooser");
    const motion::Response response = context_ui::menu_button(
        paint, place_label, std::nullopt, [&] { beat_chooser_menu(card); }, chooser_points);
    ImGui::PopID();
    if (response.hovered) ImGui::SetTooltip("%s", "Choose beat");

    x -= step_spacing + step_size;
    place(x, top, step_size);
    if (previous_beat_tip(paint.motion, shown.shown > shown.row.first_beat).clicked) {
        card.pin_request = shown.shown - 1;
    }
}

void beat_card(const context_ui::MenuPaint& paint, BeatCardContext& card, float right) {
    const ImVec2 start = ImGui::GetCursorScreenPos();
    const appearance::Color number_colour = card.current ? motion::look::accent : motion::look::muted_text;
    const std::string number = fmt::format("BEAT {:02}", card.card.shown + 1);
    place(start.x, start.y, number_points);
    ui::label(number, number_points, number_colour);
    if (card.current && card.card.row.first_beat == card.card.row.last_beat) {
        const float after = ImGui::GetItemRectMax().x + ImGui::GetStyle().ItemSpacing.x;
        place(after, start.y, in_view_points);
        ui::label("IN VIEW", in_view_points, motion::look::accent);
    }
    ImGui::SetCursorScreenPos(start);
    beat_chooser(paint, card, right);
}

}  // namespace app::script_ui
