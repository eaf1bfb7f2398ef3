#include "app/script_ui/beat_context_area.hpp"

#include <imgui.h>

#include <algorithm>

#include "app/app_state.hpp"
#include "app/context_ui/beat_context_menu.hpp"
#include "app/context_ui/context_menu.hpp"
#include "app/panels/record_id.hpp"
#include "app/script_ui/beat_card.hpp"
#include "app/script_ui/beat_editor.hpp"

namespace app::script_ui {

namespace {

constexpr float margin = 9.0f;
constexpr float content_width = 234.0f;
constexpr float header_height = 38.0f;  // the header row and the space under it
constexpr float fields_room = 66.0f;    // the card's height less this is the most the fields take
constexpr float corner_radius = 14.0f;
constexpr ImU32 current_fill = IM_COL32(52, 55, 60, 255);
constexpr ImU32 current_stroke = IM_COL32(122, 184, 245, 166);
constexpr ImU32 other_fill = IM_COL32(41, 43, 47, 255);
constexpr ImU32 other_stroke = IM_COL32(52, 55, 60, 255);

void paint_frame(const BeatCardContext& card) {
    const ScreenRect& r = card.card.rect;
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    painter.AddRectFilled({r.min_x, r.min_y}, {r.max_x, r.max_y}, card.current ? current_fill : other_fill,
                          corner_radius);
    painter.AddRect({r.min_x + 0.5f, r.min_y + 0.5f}, {r.max_x - 0.5f, r.max_y - 0.5f},
                    card.current ? current_stroke : other_stroke, corner_radius, 0, 1.0f);
}

// A right click released anywhere on the card, its fields' scroll area and
// the labels, buttons and section headers on it included; a text field keeps
// the right click for its text menu. Like every context menu, also while
// another menu is open, which then moves here.
bool right_click_on_card(const motion::Response& area) {
    if (!ImGui::IsMouseReleased(ImGuiMouseButton_Right)) return false;
    if (ImGui::GetCurrentContext()->MouseCursor == ImGuiMouseCursor_TextInput) return false;
    return ImGui::IsMouseHoveringRect(area.rect.Min, area.rect.Max) &&
           ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows | ImGuiHoveredFlags_AllowWhenBlockedByPopup);
}

}  // namespace

void beat_row(const context_ui::MenuPaint& paint, BeatCardContext& card) {
    const ScreenRect& r = card.card.rect;
    const float left = r.min_x + (r.width() - content_width) * 0.5f;
    ImGui::SetCursorScreenPos({left, r.min_y + margin});
    ImGui::PushItemWidth(content_width);
    beat_card(paint, card, left + content_width);
    ImGui::PopItemWidth();

    ImGui::SetCursorScreenPos({left, r.min_y + margin + header_height});
    ImGui::PushID("beat");
    panels::push_record_id(card.beat.id);
    ImGui::BeginChild("fields", {content_width, std::max(r.height() - fields_room, 1.0f)}, false,
                      ImGuiWindowFlags_NoBackground);
    ImGui::PushItemWidth(-1.0f);
    beat_editor(paint.motion, card);
    ImGui::PopItemWidth();
    ImGui::EndChild();
    ImGui::PopID();
    ImGui::PopID();
}

void beat_context_area(const context_ui::MenuPaint& paint, BeatCardContext& card) {
    const ScreenRect& r = card.card.rect;
    paint_frame(card);

    // The whole card answers the secondary button; the widgets on it keep the primary one.
    ImGui::SetCursorScreenPos({r.min_x, r.min_y});
    const motion::Response area = motion::sense_item(ImGui::GetID("beat_context"), {r.width(), r.height()});
    ImGui::SetItemAllowOverlap();

    beat_row(paint, card);
    if (right_click_on_card(area)) {
        // The card is the widget under the pointer: the blank-area menu finds
        // the card's click area, which owns a menu, and stays away.
        ImGui::SetHoveredID(area.id);
        ImGui::OpenPopupEx(area.id);
    }

    AppState& state = card.state;
    const std::uint64_t beat_id = card.beat.id;
    context_ui::context_menu(state, paint, area, [&] { context_ui::beat_context_menu(state, beat_id, paint); });
}

}  // namespace app::script_ui
