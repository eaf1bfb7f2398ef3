#include "app/script_ui/beat_menu.hpp"

#include <imgui.h>

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "app/context_ui/menu_item.hpp"
#include "app/dialogue_ui/open_dialogue_setup.hpp"
#include "app/ui/text_labels.hpp"
#include "base/trim.hpp"

namespace app::script_ui {

namespace {

constexpr float drag_speed = 1.0f;  // one pixel per point of pointer movement
constexpr float min_beat_height = 1.0f;
constexpr float max_beat_height = 10'000.0f;
constexpr float drag_width = 160.0f;

// A drag value in pixels; a stored value outside the range is shown as it is
// and changes only when the user drags or types.
void pixel_drag(const char* label, const char* id, float& value, float min, float max) {
    ui::label(label);
    ImGui::SetNextItemWidth(drag_width);
    ImGui::DragFloat(id, &value, drag_speed, min, max, "%.0f px", ImGuiSliderFlags_AlwaysClamp);
}

}  // namespace

void beat_menu(const context_ui::MenuPaint& paint, BeatCardContext& card) {
    AppState& state = card.state;
    model::Panel& beat = card.beat;
    if (context_ui::menu_item(paint.motion, "Make bubbles…", !base::is_blank(beat.script)).clicked) {
        dialogue_ui::open_dialogue_setup(state, beat.id);
    }
    ui::separator();
    const model::Chapter* chapter = canvas::active_chapter(state);
    const float chapter_height = chapter != nullptr ? static_cast<float>(chapter->height) : 0.0f;
    pixel_drag("Position on canvas", "##position", beat.y, 0.0f, chapter_height);
    pixel_drag("Beat height", "##height", beat.height, min_beat_height, max_beat_height);
    if (context_ui::menu_item(paint.motion, "Remove beat").clicked) card.remove = true;
}

}  // namespace app::script_ui
