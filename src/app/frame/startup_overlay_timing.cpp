#include "app/frame/startup_overlay_timing.hpp"

#include <algorithm>
#include <ranges>

namespace app::frame {

namespace {

// With motion on the overlay holds until 0.55 s and fades out by 0.85 s; with
// motion off it shows for 0.35 s and vanishes.
constexpr float fade_start = 0.55f;
constexpr float fade_seconds = 0.3f;
constexpr float fade_end = 0.85f;
constexpr float still_seconds = 0.35f;

}  // namespace

bool dismisses_overlay(const platform::InputRecord& input) {
    if (std::ranges::any_of(input.buttons, &platform::ButtonEvent::pressed)) return true;
    return std::ranges::any_of(input.keys, [](const platform::KeyEvent& key) {
        return key.action == platform::KeyAction::Press &&
               (key.key == GLFW_KEY_ESCAPE || key.key == GLFW_KEY_ENTER || key.key == GLFW_KEY_KP_ENTER);
    });
}

OverlayStep overlay_step(float age_seconds, motion::MotionLevel motion, bool dismissed) {
    // An overlay that has run its time is gone: a press in that frame dismisses nothing.
    if (age_seconds >= (motion == motion::MotionLevel::Off ? still_seconds : fade_end)) {
        return {OverlayPhase::Expired, 0.0f};
    }
    if (dismissed) return {OverlayPhase::Dismissed, 0.0f};
    if (motion == motion::MotionLevel::Off) return {OverlayPhase::Showing, 1.0f};
    const float fade = 1.0f - std::clamp((age_seconds - fade_start) / fade_seconds, 0.0f, 1.0f);
    return {OverlayPhase::Showing, fade * fade};
}

}  // namespace app::frame
