/*
 * Turns a CharacterCamera into the paragraph that ends a character prompt. The orbit is folded
 * into 0–360 and then into its distance from the front, which picks the view phrase. Which half
 * the folded angle lies in picks the side. Tilt and zoom pick their phrases from fixed thresholds,
 * and the raw angles are printed as whole numbers.
 */
#include "app/characters_ui/camera_prompt.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace app::characters_ui {

namespace {

// distance runs from 0 (front) to 180 (back). Exactly 15 is already "front three-quarter view".
std::string_view azimuth_phrase(float distance) {
    if (distance < 15.0f) return "front view";
    if (distance < 65.0f) return "front three-quarter view";
    if (distance < 115.0f) return "side profile";
    if (distance < 165.0f) return "rear three-quarter view";
    return "back view";
}

std::string_view elevation_phrase(float tilt) {
    // Exactly 60 is "high angle" and exactly 15 is "eye level"; the same holds on the negative
    // side.
    if (tilt > 60.0f) return "overhead, looking down";
    if (tilt > 15.0f) return "high angle, looking down";
    if (tilt < -60.0f) return "extreme low angle, looking up";
    if (tilt < -15.0f) return "low angle, looking up";
    return "eye level";
}

std::string_view framing_phrase(float zoom) {
    // Zoom 1.35 itself is already "Waist up".
    if (zoom < 1.35f) return "Full body";
    if (zoom < 2.2f) return "Waist up";
    if (zoom < 3.2f) return "Portrait";
    return "Close-up";
}

}  // namespace

std::string whole_number_text(float value) {
    char text[64];
    // The largest float prints as 39 digits, so 64 characters hold any finite value.
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    return text;
}

std::string camera_framing_text(const CharacterCamera& camera) {
    // fmod keeps the sign, so -90 stays -90 and becomes 270. Its distance is 90, "side profile",
    // and 270 > 180 gives "left".
    float around = std::fmod(camera.orbit, 360.0f);
    if (around < 0.0f) around += 360.0f;
    const float distance = std::min(around, 360.0f - around);
    // Exactly 180 gives "right".
    const std::string_view side = around > 180.0f ? "left" : "right";
    return fmt::format(
        "Camera and framing: {} from the {}, {}. Orbit {} degrees around the character from the front; elevation {} "
        "degrees; camera roll {} degrees clockwise. {} composition, centered at {}% of the character’s height. "
        "Preserve the character’s proportions and design; change the camera viewpoint, not their identity. Do not "
        "include a mannequin, rig, compass, or angle guides in the generated image.",
        azimuth_phrase(distance), side, elevation_phrase(camera.tilt), whole_number_text(camera.orbit),
        whole_number_text(camera.tilt), whole_number_text(camera.roll), framing_phrase(camera.zoom),
        whole_number_text(camera.center_height / 1.9f * 100.0f));
}

}  // namespace app::characters_ui
