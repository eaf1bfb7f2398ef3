#pragma once

namespace app::motion {

// One animated number: it left `from` at `start` (seconds on the frame
// clock) and heads for `to`.
struct MotionTrack {
    double start = 0.0;
    float from = 0.0f;
    float to = 0.0f;

    friend bool operator==(const MotionTrack&, const MotionTrack&) = default;
};

struct EasedValue {
    float value = 0.0f;
    bool running = false;
};

// The track's value at `now`: a cubic ease-out over `duration` seconds, or a
// damped spring that overshoots slightly and settles.
[[nodiscard]] EasedValue ease_motion(const MotionTrack& track, double now, float duration, bool spring);

}  // namespace app::motion
