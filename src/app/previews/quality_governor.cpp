/*
 * Steps a preview quality level down and up from frame timings and pointer activity, keeping all
 * its memory in the PreviewState it is handed: a slow-frame count, an idle-tick count, the times
 * of the last activity and tick, and a time before which no raise may happen. It expects one call
 * per frame, since each call with a fast previous frame takes one off the slow-frame count. The
 * lower and raise helpers stop at Low and Full.
 */
#include "app/previews/quality_governor.hpp"

#include <algorithm>
#include <cmath>

#include "app/previews/preview_state.hpp"

namespace app::previews {

namespace {

constexpr float slow_frame_seconds = 0.024f;
constexpr float very_slow_frame_seconds = 0.05f;
constexpr std::uint8_t counts_to_lower = 3;
constexpr double hold_after_slow_frame = 1.5;
constexpr double hold_after_raise = 0.8;
constexpr double idle_before_raise = 0.6;
constexpr double settle_tick_seconds = 0.7;
constexpr std::uint8_t wake_up_ticks = 3;  // wake-ups stop once four ticks were counted

// Stops at 255 so a run of slow frames cannot wrap the 8-bit counter back to zero.
void saturating_add(std::uint8_t& counter, std::uint8_t amount) {
    counter = static_cast<std::uint8_t>(std::min(255, counter + amount));
}

PreviewQuality lower(PreviewQuality quality) {
    return quality == PreviewQuality::Full ? PreviewQuality::Reduced : PreviewQuality::Low;
}

PreviewQuality raise(PreviewQuality quality) {
    return quality == PreviewQuality::Low ? PreviewQuality::Reduced : PreviewQuality::Full;
}

}  // namespace

bool govern_quality(PreviewState& p, const FrameActivity& frame) {
    const double now = frame.now;
    if (frame.active) {
        p.last_activity = now;
        p.settle_ticks = 0;
        p.last_tick = now;
    } else if (p.quality != PreviewQuality::Full && now - p.last_tick >= settle_tick_seconds) {
        saturating_add(p.settle_ticks, 1);
        p.last_tick = now;
    }

    // A missing or non-finite frame time counts as fast, so the first frame only decays the count.
    const float t = frame.previous_frame_seconds.value_or(0.0f);
    if (std::isfinite(t) && t > slow_frame_seconds) {
        saturating_add(p.slow_frames, t > very_slow_frame_seconds ? 2 : 1);
        p.quality_hold_until = now + hold_after_slow_frame;
        // Example: a 0.03 s frame adds 1 and a 0.06 s frame adds 2, reaching 3, so Full drops to
        // Reduced and the count restarts at 0.
        if (p.slow_frames >= counts_to_lower) {
            p.quality = lower(p.quality);
            p.slow_frames = 0;
        }
    } else if (p.slow_frames > 0) {
        --p.slow_frames;
    }

    if (p.quality != PreviewQuality::Full && now >= p.quality_hold_until &&
        now - p.last_activity >= idle_before_raise) {
        p.quality = raise(p.quality);
        p.quality_hold_until = now + hold_after_raise;
    }
    // Example: after 2.8 s idle at a lowered quality, settle_ticks is 4 and this returns false.
    return p.quality != PreviewQuality::Full && p.settle_ticks <= wake_up_ticks;
}

}  // namespace app::previews
