/*
 * Draws a combo that picks which chapter's width the phone preview uses, leaving the active
 * chapter alone. preview_chapter_of resolves the chapter to show, preview_chapter_chooser draws
 * the closed combo with that chapter's label, and preview_chapter_items lists every chapter and
 * writes a new choice to state.preview_chapter.
 */
#include "app/bubble_presets_ui/preview_chapter_chooser.hpp"

#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>

#include "app/app_state.hpp"
#include "app/motion/label_text.hpp"
#include "app/motion/look.hpp"
#include "app/ui/text_labels.hpp"

namespace app::bubble_presets_ui {

namespace {

constexpr float chooser_width = 360.0f;
constexpr float after_chooser = 6.0f;

}  // namespace

const model::Chapter* preview_chapter_of(const AppState& state) {
    const auto& chapters = state.story.chapters;
    // A stored id that matches no chapter is ignored rather than cleared, and the lookup falls
    // through to the active chapter.
    if (state.preview_chapter) {
        const auto named = std::ranges::find(chapters, *state.preview_chapter, &model::Chapter::id);
        if (named != chapters.end()) return &*named;
    }
    if (state.active_chapter < chapters.size()) return &chapters[state.active_chapter];
    return chapters.empty() ? nullptr : &chapters.front();
}

std::string chapter_resolution_label(const model::Chapter& chapter) {
    return fmt::format("{} · {} px", chapter.name, chapter.width);
}

void preview_chapter_items(AppState& state, std::uint64_t current_id) {
    std::optional<std::uint64_t> chosen;
    const float text_points = motion::text_points(motion::TextStyle::Body);
    for (const model::Chapter& chapter : state.story.chapters) {
        const std::string label = chapter_resolution_label(chapter);
        // The chapter id is the ImGui id, so two chapters with the same name still get separate
        // items.
        ImGui::PushID(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(chapter.id)));
        const float room = ImGui::GetContentRegionAvail().x;
        const ImVec2 at = ImGui::GetCursorScreenPos();
        // The selectable has no text of its own; the label is painted over it afterwards,
        // truncated to the row's width.
        if (ImGui::Selectable("##chapter", chapter.id == current_id, ImGuiSelectableFlags_None,
                              {room, ImGui::GetTextLineHeight()})) {
            chosen = chapter.id;
        }
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", label.c_str());
        const motion::LaidOutText shown = motion::lay_out_text(label, text_points, motion::TextWrap::Truncate, room);
        motion::paint_text(*ImGui::GetWindowDrawList(), at, shown, motion::look::text);
        ImGui::PopID();
    }
    // Applied after the loop, so every item is drawn against the same current chapter; picking the
    // chapter already shown writes nothing.
    if (chosen && *chosen != current_id) state.preview_chapter = *chosen;
}

void preview_chapter_chooser(AppState& state) {
    const model::Chapter* current = preview_chapter_of(state);
    if (current == nullptr) return;
    const std::uint64_t current_id = current->id;
    const std::string closed = chapter_resolution_label(*current);
    ImGui::SetNextItemWidth(std::min(ImGui::GetContentRegionAvail().x, chooser_width));
    // The popup is at least 360 points wide even when the combo itself is narrower.
    ImGui::SetNextWindowSizeConstraints({chooser_width, 0.0f}, {FLT_MAX, FLT_MAX});
    if (ImGui::BeginCombo("##bubble_preview_chapter", closed.c_str())) {
        preview_chapter_items(state, current_id);
        ImGui::EndCombo();
    } else if (ImGui::IsItemHovered()) {
        ImGui::SetTooltip("%s", "Preview resolution only; the active chapter stays selected");
    }
    ui::space(after_chooser);
}

}  // namespace app::bubble_presets_ui
