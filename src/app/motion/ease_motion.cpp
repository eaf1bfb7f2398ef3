/*
 * Maps a track and a time to a value through progress t from 0 to 1. t is eased by a cubic
 * ease-out or by a damped spring.
 */
#include "app/motion/ease_motion.hpp"

#include <algorithm>
#include <cmath>

namespace app::motion {

namespace {

constexpr float spring_frequency = 11.0f;
constexpr float spring_damping = 5.0f;
constexpr float spring_phase = 0.45454547f;  // damping / frequency, 5/11

float eased(float t, bool spring) {
    if (!spring) {
        const float rest = 1.0f - t;
        return 1.0f - rest * rest * rest;
    }
    // At t 0 the wave is 1 and the result is 0. The sine term, weighted by damping over frequency,
    // makes the starting slope zero. At t 1 the decay exp(-5), about 0.0067, leaves the value
    // within a hair of 1.
    const float wave = std::cos(spring_frequency * t) + spring_phase * std::sin(spring_frequency * t);
    return 1.0f - wave * std::exp(-spring_damping * t);
}

}  // namespace

EasedValue ease_motion(const MotionTrack& track, double now, float duration, bool spring) {
    // Zero, negative or NaN durations, and tracks with nothing to travel, rest on the target.
    if (!(duration > 0.0f) || track.to == track.from) return {track.to, false};
    const float t = std::clamp(static_cast<float>(now - track.start) / duration, 0.0f, 1.0f);
    // At the end the exact target is returned, dropping any remaining spring offset.
    if (t >= 1.0f) return {track.to, false};
    return {track.from + (track.to - track.from) * eased(t, spring), true};
}

}  // namespace app::motion
