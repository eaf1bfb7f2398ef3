/*
 * Per-frame link between the GUI and the preview state. One call feeds frame timing and pointer
 * activity to the quality governor; the other turns worker replies into textures. Each one asks
 * the repaint scheduler for another frame when its step reports more to do.
 */
#include "app/previews/preview_service.hpp"

#include <imgui.h>

#include <chrono>

#include "app/app_state.hpp"
#include "app/previews/quality_governor.hpp"
#include "app/previews/take_replies.hpp"

namespace app::previews {

namespace {

bool pointer_active(const ImGuiIO& io) {
    // MouseDown holds five buttons; any held button or any wheel turn counts as activity.
    for (int button = 0; button < 5; ++button) {
        if (io.MouseDown[button]) return true;
    }
    return io.MouseWheel != 0.0f || io.MouseWheelH != 0.0f;
}

}  // namespace

void govern_preview_quality(AppState& state, platform::GuiContext& gui, const platform::FrameInfo& frame) {
    const FrameActivity activity{ImGui::GetTime(), frame.previous_frame_seconds, pointer_active(ImGui::GetIO())};
    if (govern_quality(state.previews, activity) && gui.repaint) {
        gui.repaint->request_after(std::chrono::milliseconds(800));
    }
}

void take_preview_replies(AppState& state, platform::GuiContext& gui) {
    // Without a texture service, replies stay waiting in their queue.
    if (!state.textures) return;
    if (take_replies(state.previews, *state.textures) && gui.repaint) gui.repaint->request_now();
}

}  // namespace app::previews
