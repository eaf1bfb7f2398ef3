/*
 * Draws the scrolling list of dialogue passages. passage_list sizes a child window to fit the rows
 * up to a limit set by the display height and consumes the one-shot focus. passage_rows uses
 * ImGuiListClipper, so only visible rows are laid out, each a filled rounded box holding a
 * numbered tick and a multiline text field. Every row takes exactly one pitch, which both the
 * clipper and the scroll to the focused row depend on.
 */
#include "app/dialogue_ui/passage_rows.hpp"

#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <utility>

#include "app/panels/record_id.hpp"
#include "app/ui/text_field.hpp"

namespace app::dialogue_ui {

namespace {

constexpr float screen_room = 280.0f;  // kept for the rest of the window
constexpr float min_list_height = 120.0f;
constexpr float max_list_height = 400.0f;
constexpr float row_margin = 10.0f;
constexpr float row_corner_radius = 6.0f;
constexpr ImU32 row_fill = IM_COL32(52, 55, 60, 255);
constexpr float text_area_height = 70.0f;
constexpr float min_text_area_width = 100.0f;
constexpr int text_rows = 3;
constexpr std::size_t max_passage_chars = 16'384;

// Row n starts n pitches down the list; the clipper and the scroll to a focused passage both rely
// on this.
float row_pitch() { return passage_row_height + ImGui::GetStyle().ItemSpacing.y; }

}  // namespace

void passage_text_field(dialogue::DialoguePassage& passage, bool focus, bool& edited) {
    if (focus) ImGui::SetKeyboardFocusHere();
    if (ui::text_field("text", passage.text,
                       {.hint = "Dialogue", .rows = text_rows, .multiline = true, .max_chars = max_passage_chars})) {
        edited = true;
    }
}

void passage_row_body(dialogue::DialoguePassage& passage, std::size_t index, bool focus, bool& edited) {
    // Index 0 shows as "01"; the number is also the checkbox's id, kept apart per row by the row's
    // pushed id.
    const std::string number = fmt::format("{:02}", index + 1);
    if (ImGui::Checkbox(number.c_str(), &passage.include)) edited = true;
    ImGui::SameLine();
    // The text area takes the rest of the row less a margin, but never less than 100 points.
    const float width = std::max(ImGui::GetContentRegionAvail().x - row_margin, min_text_area_width);
    ImGui::BeginChild("passage", {width, text_area_height}, false, ImGuiWindowFlags_NoBackground);
    passage_text_field(passage, focus, edited);
    ImGui::EndChild();
}

void passage_rows(DialogueSetup& setup, std::optional<std::size_t> focus, bool& edited) {
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(setup.passages.size()), row_pitch());
    while (clipper.Step()) {
        for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) {
            const auto index = static_cast<std::size_t>(row);
            // Rows are keyed by index, so a row's widget state follows its position in the list.
            ImGui::PushID(row);
            const ImVec2 top = ImGui::GetCursorScreenPos();
            const float width = ImGui::GetContentRegionAvail().x;
            ImGui::GetWindowDrawList()->AddRectFilled(top, {top.x + width, top.y + passage_row_height}, row_fill,
                                                      row_corner_radius);
            ImGui::SetCursorScreenPos({top.x + row_margin, top.y + row_margin});
            ImGui::BeginGroup();
            passage_row_body(setup.passages[index], index, focus == index, edited);
            ImGui::EndGroup();
            // The cursor returns to the row's top and a Dummy claims the full row height, so every
            // row advances by the same pitch whatever its body drew.
            ImGui::SetCursorScreenPos(top);
            ImGui::Dummy({width, passage_row_height});
            ImGui::PopID();
        }
    }
}

void passage_list(DialogueSetup& setup, bool& edited) {
    const float pitch = row_pitch();
    const float content = pitch * static_cast<float>(setup.passages.size());
    // On an 800-point display the list may be 800 - 280 = 520 tall, capped to 400; it never drops
    // below 120.
    const float limit = std::clamp(ImGui::GetIO().DisplaySize.y - screen_room, min_list_height, max_list_height);
    // Taking the focus here makes a request last exactly one frame.
    const std::optional<std::size_t> focus = std::exchange(setup.focus, std::nullopt);
    ImGui::PushID("dialogue_blocks");
    // The story generation and beat in the id scope keep one setup's field state apart from
    // another's.
    panels::push_record_id(setup.story_generation);
    panels::push_record_id(setup.beat_id);
    // The content's height is known before the rows are laid out, so a row just
    // added can be scrolled to in this very frame.
    ImGui::SetNextWindowContentSize({0.0f, content});
    // -1 leaves the horizontal scroll alone; the vertical offset puts the focused passage at the
    // top of the list.
    if (focus) ImGui::SetNextWindowScroll({-1.0f, pitch * static_cast<float>(*focus)});
    // The smaller of content and limit, and at least 1, because a height of 0 would make ImGui
    // fill the remaining space.
    ImGui::BeginChild("list", {0.0f, std::max(std::min(content, limit), 1.0f)}, false, ImGuiWindowFlags_NoBackground);
    passage_rows(setup, focus, edited);
    ImGui::EndChild();
    ImGui::PopID();
    ImGui::PopID();
    ImGui::PopID();
}

}  // namespace app::dialogue_ui
