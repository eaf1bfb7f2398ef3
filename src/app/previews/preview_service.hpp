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

// Opens the request queue (4) and the reply queue (2), keeps their UI ends in
// `previews` and starts the long-lived preview worker on a detached thread.
// It ends once the state, holding the request queue's sending end, is gone.
void start_preview_worker(PreviewState& previews);

// Lowers the preview quality while frames are slow and raises it when idle;
// asks for a frame 0.8 s later while the quality is lowered and not settled.
void govern_preview_quality(AppState& state, platform::GuiContext& gui, const platform::FrameInfo& frame);

// Turns at most two worker replies into textures, fewer once the frame's
// upload budget is spent; then asks for the next frame to take the rest.
void take_preview_replies(AppState& state, platform::GuiContext& gui);

}  // namespace app::previews
