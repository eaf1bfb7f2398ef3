#pragma once

namespace platform {
struct GuiContext;
struct FrameInfo;
}  // namespace platform

namespace app {
struct AppState;
}

namespace app::previews {

struct PreviewState;

// Starts the long-lived preview worker and keeps its channel ends in `previews`.
void start_preview_worker(PreviewState& previews, platform::GuiContext& gui);

// Lowers the preview quality while frames are slow and raises it when idle.
void govern_preview_quality(AppState& state, platform::GuiContext& gui, const platform::FrameInfo& frame);

// Turns at most two worker replies into textures.
void take_preview_replies(AppState& state, platform::GuiContext& gui);

}  // namespace app::previews
