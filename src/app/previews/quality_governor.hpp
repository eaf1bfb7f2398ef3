#pragma once

#include <optional>

namespace app::previews {

struct PreviewState;

// What the governor sees of one frame.
struct FrameActivity {
    double now = 0.0;                             // the GUI's input time, seconds
    std::optional<float> previous_frame_seconds;  // none on the first frame
    bool active = false;                          // a pointer button held or the wheel turned this frame
};

// Lowers the preview quality one step after three slow-frame counts (a frame
// over 0.024 s counts one, over 0.05 s two) and holds it for 1.5 s; raises it
// one step at a time, at least 0.8 s apart, once the hold has passed and 0.6 s
// went by without activity. Returns true when the frame should ask for
// another one 0.8 s later: the quality is lowered and fewer than four idle
// ticks of 0.7 s were counted.
[[nodiscard]] bool govern_quality(PreviewState& previews, const FrameActivity& frame);

}  // namespace app::previews
