/*
 * Draws the inspector section for the active chapter: its name, its pixel size, a canvas height
 * drag field and a button that opens the spacing review at the current canvas top. For each change
 * the user commits, the section records an undo step, writes the chapter, and then marks the story
 * dirty and increments edit_generation through mark_edited.
 */
#include "app/panels/inspector_chapter.hpp"

#include <fmt/format.h>
#include <imgui.h>

#include <string>

#include "app/app_state.hpp"
#include "app/panels/record_id.hpp"
#include "app/history/history.hpp"
#include "app/motion/label_text.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"
#include "app/spacing_ui/open_spacing_review.hpp"
#include "app/ui/text_field.hpp"
#include "app/ui/text_labels.hpp"
#include "app/widgets/labels.hpp"
#include "model/validate_story.hpp"

namespace app::panels {

namespace {

constexpr float size_points = 13.0f;
constexpr float height_drag_speed = 100.0f;

void mark_edited(AppState& state) {
    state.dirty = true;
    ++state.edit_generation;
}

}  // namespace

bool canvas_height_field(std::uint32_t& height) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("Canvas height");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(-1.0f);
    std::uint32_t edited = height;
    // AlwaysClamp keeps the dragged value within min_canvas_height..max_canvas_height. The drag
    // edits a copy, so an out-of-range stored height is left as it is until the user drags.
    const bool changed = ImGui::DragScalar("##canvas_height", ImGuiDataType_U32, &edited, height_drag_speed,
                                           &min_canvas_height, &max_canvas_height, "%u",
                                           ImGuiSliderFlags_AlwaysClamp);
    // A drag that yields the same value, such as pushing against a clamp, returns false so that no
    // empty undo step is recorded.
    if (!changed || edited == height) return false;
    height = edited;
    return true;
}

void chapter_section(AppState& state, motion::MotionContext& motion) {
    // No section is drawn when active_chapter is past the end, which includes the case of no
    // chapters.
    if (state.active_chapter >= state.story.chapters.size()) return;
    const std::size_t index = state.active_chapter;
    // Each call indexes the chapters vector anew, so no reference to the chapter is held across
    // record_undo_step.
    const auto chapter = [&]() -> model::Chapter& { return state.story.chapters[index]; };

    const std::uint64_t chapter_id = chapter().id;
    panels::push_record_id(chapter_id);
    widgets::caption_label("CHAPTER");
    // The name is edited as a copy and written back only when text_field reports a change.
    std::string name = chapter().name;
    if (ui::text_field("chapter_name", name, {.max_bytes = model::max_name_bytes})) {
        history::record_undo_step(state);
        chapter().name = std::move(name);
        mark_edited(state);
    }
    ui::label(fmt::format("{} × {} px", chapter().width, chapter().height), size_points, motion::look::accent);

    std::uint32_t height = chapter().height;
    if (canvas_height_field(height)) {
        history::record_undo_step(state);
        chapter().height = height;
        mark_edited(state);
    }
    if (motion::show(motion::motion_button("Spacing…"), motion).clicked) {
        spacing_ui::open_spacing_review(state, chapter_id, state.canvas_view.top_y);
    }
    // Pops the chapter id pushed at the top.
    ImGui::PopID();
    ui::space(4.0f);
    ui::separator();
}

}  // namespace app::panels
