/*
 * Draws one beat's card in the script column: the frame, a header with the beat number, the "···"
 * menu and for shared rows the step buttons, then the title, script, notes and prompt fields in a
 * scrolling child. The fields edit the card's working copy card.beat. Removal and a step to
 * another beat are only recorded on the card, as card.remove and card.pick, for the caller to
 * apply. A sensing item spans the whole card so a right click anywhere opens the beat's context
 * menu.
 */
#include "app/script_ui/beat_card.hpp"

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string>

#include "app/app_state.hpp"
#include "app/context_ui/beat_context_menu.hpp"
#include "app/context_ui/context_menu.hpp"
#include "app/context_ui/menu_button.hpp"
#include "app/context_ui/menu_item.hpp"
#include "app/dialogue_ui/open_dialogue_setup.hpp"
#include "app/icons/icon_button.hpp"
#include "app/motion/look.hpp"
#include "app/ui/text_field.hpp"
#include "app/ui/text_labels.hpp"
#include "base/trim.hpp"
#include "model/validate_story.hpp"

namespace app::script_ui {

namespace {

constexpr float margin = 9.0f;
constexpr float corner_radius = 14.0f;
constexpr float step_button_size = 24.0f;
// The fields start this far below the card's top margin.
constexpr float header_height = 38.0f;  // the header row and the space under it
// The card of the current row gets a lighter fill and an accent outline; other cards a darker fill
// and a faint outline.
constexpr ImU32 current_fill = IM_COL32(52, 55, 60, 255);
constexpr ImU32 current_stroke = IM_COL32(122, 184, 245, 166);
constexpr ImU32 other_fill = IM_COL32(41, 43, 47, 255);
constexpr ImU32 other_stroke = IM_COL32(52, 55, 60, 255);

void paint_frame(const BeatCard& card) {
    const ScreenRect& r = card.card.rect;
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    painter.AddRectFilled({r.min_x, r.min_y}, {r.max_x, r.max_y}, card.current ? current_fill : other_fill,
                          corner_radius);
    // The outline is inset by half a pixel so the 1-point stroke falls on whole pixels.
    painter.AddRect({r.min_x + 0.5f, r.min_y + 0.5f}, {r.max_x - 0.5f, r.max_y - 0.5f},
                    card.current ? current_stroke : other_stroke, corner_radius, 0, 1.0f);
}

// The "···" menu: the beat's dialogue, and removing it.
void more_menu(AppState& state, const context_ui::MenuPaint& paint, BeatCard& card) {
    motion::MotionContext& motion = paint.motion;
    // "Make bubbles…" is offered only when the script holds more than blanks.
    if (context_ui::menu_item(motion, "Make bubbles…", !base::is_blank(card.beat.script)).clicked) {
        dialogue_ui::open_dialogue_setup(state, card.beat.id);
    }
    ui::separator();
    // Removal is only flagged; the caller acts on card.remove.
    if (context_ui::menu_item(motion, "Remove beat").clicked) card.remove = true;
}

// "BEAT 05" at the left; at the right "···", and for a shared row the steps
// through its beats around "2/3".
void header(AppState& state, const context_ui::MenuPaint& paint, BeatCard& card) {
    const ScriptCard& shown = card.card;
    const float top = ImGui::GetCursorScreenPos().y;
    const float right = shown.rect.max_x - margin;
    // Number of the shown beat among the chapter's beats, one-based.
    ui::label(fmt::format("BEAT {:02}", shown.shown + 1), 10.0f,
              card.current ? motion::look::accent : motion::look::muted_text);

    const ImVec2 more_size = context_ui::menu_button_size("···");
    float x = right - more_size.x;
    ImGui::SetCursorScreenPos({x, top});
    context_ui::menu_button(paint, "···", std::nullopt, [&] { more_menu(state, paint, card); });
    // A row of a single beat needs no step buttons or position.
    if (shown.row.first_beat == shown.row.last_beat) return;

    const std::string place =
        fmt::format("{}/{}", shown.shown - shown.row.first_beat + 1, shown.row.last_beat - shown.row.first_beat + 1);
    const float place_width = ImGui::CalcTextSize(place.c_str()).x;
    // Laid out right to left from the "···" button: next, the position text, then previous.
    x -= step_button_size + 3.0f;
    ImGui::SetCursorScreenPos({x, top});
    // Stepping past either end of the row is disabled.
    ImGui::BeginDisabled(shown.shown == shown.row.last_beat);
    if (icons::icon_button(paint.motion, icons::Icon::Next, false, "Next beat", step_button_size).clicked) {
        card.pick = shown.shown + 1;
    }
    ImGui::EndDisabled();
    x -= place_width + 6.0f;
    // Lowered 4 points to sit level with the 24-point buttons.
    ImGui::SetCursorScreenPos({x, top + 4.0f});
    ImGui::TextUnformatted(place.c_str());
    x -= step_button_size + 6.0f;
    ImGui::SetCursorScreenPos({x, top});
    ImGui::BeginDisabled(shown.shown == shown.row.first_beat);
    if (icons::icon_button(paint.motion, icons::Icon::Previous, false, "Previous beat", step_button_size).clicked) {
        card.pick = shown.shown - 1;
    }
    ImGui::EndDisabled();
}

float field_height(int rows) {
    // Height of a field with the given rows of text plus top and bottom frame padding.
    return ImGui::GetTextLineHeight() * static_cast<float>(rows) + ImGui::GetStyle().FramePadding.y * 2.0f;
}

void fields(AppState& state, BeatCard& card) {
    model::Panel& beat = card.beat;
    ui::text_field("title", beat.title, {.hint = "Title", .max_bytes = model::max_name_bytes});
    ui::space(6.0f);
    // A pending focus request is consumed once, so the script field gets the keyboard on the frame
    // it asks for and not on every frame after.
    if (state.focus_beat == beat.id) {
        ImGui::SetKeyboardFocusHere();
        state.focus_beat.reset();
    }
    ui::text_field("script", beat.script,
                   {.hint = "Dialogue or action…",
                    .height = field_height(4),
                    .multiline = true,
                    .max_bytes = model::max_text_bytes});
    ui::space(6.0f);
    ui::separator();
    ui::label("NOTES", 11.0f, motion::look::muted_text);
    ui::text_field("notes", beat.notes,
                   {.hint = "Notes…",
                    .height = field_height(2),
                    .multiline = true,
                    .max_bytes = model::max_text_bytes});
    ui::label("AI PROMPT", 11.0f, motion::look::muted_text);
    ui::text_field("prompt", beat.prompt,
                   {.hint = "Scene prompt…",
                    .height = field_height(3),
                    .multiline = true,
                    .max_bytes = model::max_text_bytes});
}

}  // namespace

void beat_context_area(AppState& state, const context_ui::MenuPaint& paint, BeatCard& card) {
    const ScreenRect& r = card.card.rect;
    paint_frame(card);

    // The whole card answers the secondary button; the fields on it keep the primary one.
    ImGui::SetCursorScreenPos({r.min_x, r.min_y});
    // Covers the whole card; SetItemAllowOverlap lets the header and fields drawn on top still
    // take their own input.
    const motion::Response area = motion::sense_item(ImGui::GetID("beat_context"), {r.width(), r.height()});
    ImGui::SetItemAllowOverlap();

    ImGui::SetCursorScreenPos({r.min_x + margin, r.min_y + margin});
    const float content_width = r.width() - 2.0f * margin;
    ImGui::PushItemWidth(content_width);
    header(state, paint, card);
    ImGui::SetCursorScreenPos({r.min_x + margin, r.min_y + margin + header_height});
    // What remains below the header and margins, never less than 1 point, since a zero size means
    // something else to BeginChild.
    const float editor_height = std::max(r.height() - margin - header_height - margin, 1.0f);
    ImGui::BeginChild("beat", {content_width, editor_height}, false, ImGuiWindowFlags_NoBackground);
    ImGui::PushItemWidth(-1.0f);
    fields(state, card);
    ImGui::PopItemWidth();
    ImGui::EndChild();
    ImGui::PopItemWidth();

    // Copied out so the menu callback uses the id rather than the card.
    const std::uint64_t beat_id = card.beat.id;
    context_ui::context_menu(state, paint, area, [&] { context_ui::beat_context_menu(state, beat_id, paint); });
}

}  // namespace app::script_ui
