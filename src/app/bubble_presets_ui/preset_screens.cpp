/*
 * Draws the preset inspector's header and the Bubbles tab's phone-sized preview page. The
 * inspector finds the shown preset, draws its name and "…" menu, and then acts on the menu's
 * flags: it duplicates by selecting the preset and creating a new one, or it deletes the preset by
 * id. The preview puts the sample text editor above a white 360 by 640 page centred in a child
 * frame.
 */
#include "app/bubble_presets_ui/preset_screens.hpp"

#include <imgui.h>
#include <imgui_internal.h>


#include "app/app_state.hpp"
#include "app/bubble_presets_ui/new_bubble_preset.hpp"
#include "app/bubble_presets_ui/preset_menu.hpp"
#include "app/bubble_presets_ui/preset_use_count.hpp"
#include "app/bubble_presets_ui/preview_page.hpp"
#include "app/context_ui/menu_button.hpp"
#include "app/bubble_presets_ui/shown_preset.hpp"
#include "app/ui/frame_motion.hpp"
#include "app/ui/text_labels.hpp"

namespace app::bubble_presets_ui {

namespace {

const ImVec2 phone_page{360.0f, 640.0f};

}  // namespace

void preset_inspector(AppState& state, platform::GuiContext& gui) {
    const model::BubblePreset* preset = shown_preset(state);
    if (preset == nullptr) return;
    // Copied so the requests below work from the id alone, not through the pointer into the
    // story's presets.
    const std::uint64_t id = preset->id;
    motion::MotionContext motion = ui::frame_motion(state, gui);
    const context_ui::MenuPaint paint{motion, state.glass_arena};
    ui::label(preset->name, 16.0f);
    ImGui::SameLine();
    bool duplicate = false;
    bool remove = false;
    const bool in_use = preset_use_count(state.story, id) > 0;
    ImGui::PushID("preset_menu");
    context_ui::menu_button(paint, "…", std::nullopt,
                            [&] { preset_menu(motion, duplicate, in_use, state.story.bubble_presets, remove); });
    ImGui::PopID();
    // The menu only set flags; acting here, after the menu has drawn, keeps the story unchanged
    // while the menu is on screen.
    if (duplicate) {
        state.selected_preset = id;
        new_bubble_preset(state, true);
    } else if (remove) {
        delete_preset(state, id);
    }
}

void bubble_preview(AppState& state, platform::GuiContext&) {
    sample_text_editor(state.preset_preview.sample_text);
    ui::space(8.0f);
    ImGui::BeginChild("preview_frame", {0.0f, 0.0f}, false, ImGuiWindowFlags_NoBackground);
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const ImRect frame(ImGui::GetWindowPos(),
                       {ImGui::GetWindowPos().x + ImGui::GetWindowSize().x,
                        ImGui::GetWindowPos().y + ImGui::GetWindowSize().y});
    // Centres the page: with 500 points of room, left = (500 - 360) / 2 = 70; a pane narrower than
    // 360 clamps to 0, so the page starts at the left edge.
    const float left = std::max((ImGui::GetContentRegionAvail().x - phone_page.x) * 0.5f, 0.0f);
    ImGui::SetCursorScreenPos({origin.x + left, origin.y});
    paint_preview_image(phone_page, ImRect({24.0f, 24.0f}, {phone_page.x - 24.0f, 200.0f}), frame, std::nullopt);
    ImGui::EndChild();
}

}  // namespace app::bubble_presets_ui
