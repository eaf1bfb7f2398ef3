/*
 * Puts the sheet's long multi-line text, editable or read-only, into scroll children that fill the
 * rest of the region. begin_text_area opens the child and returns the height the field should
 * take; each caller then draws its field, calls EndChild and pops the ID scopes it pushed, in that
 * order.
 */
#include "app/characters_ui/scrolled_text.hpp"

#include <imgui.h>

#include <algorithm>

#include "app/panels/record_id.hpp"
#include "app/ui/text_field.hpp"

namespace app::characters_ui {

namespace {

constexpr float min_text_height = 64.0f;
constexpr float text_bottom_room = 8.0f;

// A scroll area over the region's rest, at least 64 points high; the field
// inside it is as high as the area less the room at its bottom.
float begin_text_area(const char* id) {
    // Each side is at least 1 because BeginChild takes a zero size as "use the remaining size".
    const ImVec2 room{std::max(ImGui::GetContentRegionAvail().x, 1.0f),
                      std::max(ImGui::GetContentRegionAvail().y, 1.0f)};
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
    ImGui::BeginChild(id, {room.x, std::max(room.y, min_text_height)}, false, ImGuiWindowFlags_NoBackground);
    ImGui::PopStyleVar();
    // A child 200 points high gives a field 192 high.
    return std::max(ImGui::GetContentRegionAvail().y - text_bottom_room, 1.0f);
}

}  // namespace

bool character_text_field(std::string& text, std::string_view hint, float height) {
    return ui::text_field("character_text", text,
                          {.hint = hint, .height = height, .multiline = true, .max_chars = max_sheet_text_chars});
}

bool scrolled_text_editor(std::string_view salt, std::uint64_t number, std::string& text, std::string_view hint) {
    // The salt and the number together scope the child's ID, so one salt used for different
    // records still gives separate children.
    ImGui::PushID(salt.data(), salt.data() + salt.size());
    panels::push_record_id(number);
    const float height = begin_text_area("scrolled_text");
    const bool changed = character_text_field(text, hint, height);
    // EndChild comes before the pops so the child closes in the ID scope it was opened in.
    ImGui::EndChild();
    ImGui::PopID();
    ImGui::PopID();
    return changed;
}

void character_text_view(const std::string& text, float height) {
    ui::text_view("character_text_view", text, {.height = height, .multiline = true});
}

void scrolled_text_view(std::string_view id, const std::string& text) {
    // Only one scope is pushed here, so only one PopID follows EndChild.
    ImGui::PushID(id.data(), id.data() + id.size());
    const float height = begin_text_area("scrolled_view");
    character_text_view(text, height);
    ImGui::EndChild();
    ImGui::PopID();
}

}  // namespace app::characters_ui
