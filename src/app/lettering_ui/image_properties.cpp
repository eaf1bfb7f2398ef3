/*
 * Draws an image layer's clip tools and its "Blend edges" section, editing the backing as a draft
 * kept in ui memory per story generation and layer. Each frame the shown backing is the draft if
 * the edit generation has not moved since it was stored, otherwise the clip's current backing. The
 * shown backing is applied to the working layer only while no mouse button is held, so a slider
 * drag is applied on release.
 */
#include "app/lettering_ui/image_properties.hpp"

#include <imgui.h>

#include <algorithm>
#include <variant>

#include "app/app_state.hpp"
#include "app/canvas/set_clip_edge.hpp"
#include "app/clipboard/copy_image.hpp"
#include "app/lettering_ui/backing_controls.hpp"
#include "app/lettering_ui/property_widgets.hpp"
#include "app/motion/motion_button.hpp"

namespace app::lettering_ui {

namespace {

model::BackingSettings current_backing(const model::Image& image) {
    // An image without a clip shows default backing settings.
    return image.clip ? image.clip->edge.backing : model::BackingSettings{};
}

bool pointer_held() {
    const ImGuiIO& io = ImGui::GetIO();
    // Any mouse button counts, not only the left one.
    return std::ranges::any_of(io.MouseDown, [](bool down) { return down; });
}

const model::Asset* find_asset(const model::Story& story, std::uint64_t id) {
    const auto found = std::ranges::find(story.assets, id, &model::Asset::id);
    return found == story.assets.end() ? nullptr : &*found;
}

// The one-shot request of the object menu's "Blend edges…" to open (or close) the section.
std::optional<bool> take_open_request(AppState& state, std::uint64_t layer_id) {
    const ui_memory::Key key = ui_memory::key("open_backing", state.story_generation, layer_id);
    const bool* waiting = ui_memory::find<bool>(state.ui_memory, key);
    if (waiting == nullptr) return std::nullopt;
    const bool open = *waiting;
    // The request is forgotten once read, so it affects a single frame and the user can fold the
    // section again afterwards.
    ui_memory::forget(state.ui_memory, key);
    return open;
}

}  // namespace

void image_tool_row(AppState& state, motion::MotionContext& motion, const model::Layer& before) {
    if (motion::small_button(motion, "Lasso").clicked) state.active_tool = canvas::CanvasTool::Lasso;
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", "Clip image · L");
    ImGui::SameLine();
    // Copies from `before`, the stored layer, so this frame's edits are not included.
    if (motion::small_button(motion, "Copy cutout").clicked) clipboard::copy_cutout(state, before);
}

void image_properties(model::Layer& layer, AppState& state, platform::GuiContext& gui, motion::MotionContext& motion,
                      const model::Layer& before) {
    image_tool_row(state, motion, before);
    const auto& image = std::get<model::Image>(layer.kind);
    const model::BackingSettings current = current_backing(image);
    const ui_memory::Key draft_key = ui_memory::key("backing_draft", state.story_generation, layer.id);
    const BackingDraft* draft = ui_memory::find<BackingDraft>(state.ui_memory, draft_key);
    // A draft from an older edit generation means another edit happened meanwhile, so the clip's
    // own backing wins.
    model::BackingSettings shown =
        draft != nullptr && draft->edit_generation == state.edit_generation ? draft->backing : current;

    const std::optional<bool> forced = take_open_request(state, layer.id);
    if (section("Blend edges", state.ui_memory, ui_memory::key("backing", layer.id), false, forced)) {
        backing_controls(shown, state, gui, layer.id);
    }

    // Applies only when the shown backing differs from the clip and no button is held; the working
    // copy changes, not the story.
    if (shown != current && !pointer_held()) {
        // With no matching asset the apply is skipped and the draft kept, so it is tried again
        // next frame.
        if (const model::Asset* asset = find_asset(state.story, image.asset_id)) {
            if (auto done = canvas::set_clip_edge(layer, asset->width, asset->height, shown); !done) {
                // Retrying every frame would bring the error window back as soon as it is closed.
                state.error_message = done.error().headline();
                ui_memory::forget(state.ui_memory, draft_key);
                return;
            }
        }
    }
    // Stored every frame at the current generation, so a drag carries across frames until the
    // generation moves on.
    ui_memory::store(state.ui_memory, draft_key, BackingDraft{state.edit_generation, shown});
}

}  // namespace app::lettering_ui
