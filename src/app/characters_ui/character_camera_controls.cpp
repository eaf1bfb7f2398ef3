/*
 * Turns pointer drags, wheel steps and preset buttons into changes to a CharacterCamera, and
 * projects figure points through that camera for the preview. start_camera_drag picks a ring from
 * how far the pointer is from the centre and stores it in grabbed_ring. drag_camera reads
 * grabbed_ring on each later frame, so start_camera_drag has to run first. After every change,
 * orbit and roll are wrapped into -180..180 and tilt is clamped to -90..90.
 */
#include "app/characters_ui/character_camera_controls.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app::characters_ui {

namespace {

// The ring radii are 138, 124 and 110, so 14 points apart. With a strict 7-point window, a pointer
// exactly midway between two rings, such as at 131, grabs neither.
constexpr float ring_grab_points = 7.0f;
// A plain drag of 100 points turns the camera by 60 degrees.
constexpr float plain_drag_degrees_per_point = 0.6f;
// At zoom 1, a Shift drag of 110 points moves the centre by one figure unit. At zoom 2 the same
// move takes 220 points.
constexpr float reframe_points_per_unit = 110.0f;
constexpr float figure_height = 1.9f;
constexpr float radians_per_degree = 0.017453292f;
constexpr float degrees_per_radian = 57.29578f;
constexpr float pi = std::numbers::pi_v<float>;

// x mod m in 0..m.
float positive_mod(float x, float m) {
    // fmod keeps the sign of x, so -30 mod 360 comes back as -30 and is shifted to 330.
    const float r = std::fmod(x, m);
    return r < 0.0f ? r + m : r;
}

float clamp_tilt(float tilt) { return std::clamp(tilt, -90.0f, 90.0f); }

}  // namespace

// For example, 190 becomes 370 mod 360 = 10, then -170. 180 becomes 0, then -180.
float wrap_camera_degrees(float degrees) { return positive_mod(degrees + 180.0f, 360.0f) - 180.0f; }

void start_camera_drag(CharacterCamera& camera, ImVec2 centre, ImVec2 start) {
    const float distance = std::hypot(start.x - centre.x, start.y - centre.y);
    // Cleared first, so a drag that starts away from every ring falls back to plain orbit and tilt
    // in drag_camera.
    camera.grabbed_ring.reset();
    for (std::uint32_t ring = 0; ring < camera_ring_count; ++ring) {
        if (std::abs(distance - camera_ring_radius(ring)) < ring_grab_points) {
            camera.grabbed_ring = ring;
            return;
        }
    }
}

void drag_camera(CharacterCamera& camera, ImVec2 centre, std::optional<ImVec2> pointer, ImVec2 delta, bool shift) {
    // Shift takes priority over a grabbed ring.
    if (shift) {
        camera.center_height =
            std::clamp(camera.center_height + delta.y / (camera.zoom * reframe_points_per_unit), 0.0f, figure_height);
        return;
    }
    // Turning a ring needs the pointer's position. Without it, even a grabbed ring falls through
    // to the plain orbit-and-tilt drag.
    if (camera.grabbed_ring && pointer) {
        const ImVec2 p = *pointer;
        const float now = std::atan2(p.y - centre.y, p.x - centre.x);
        // The pointer's position on the previous frame, recovered by subtracting delta.
        const float before = std::atan2(p.y - delta.y - centre.y, p.x - delta.x - centre.x);
        // The angle change is wrapped into -pi..pi, so crossing atan2's seam gives a small turn.
        // From 179 to -179 degrees this gives 2, not -358.
        const float turn = (positive_mod(now - before + pi, 2.0f * pi) - pi) * degrees_per_radian;
        switch (*camera.grabbed_ring) {
            case 0:
                camera.orbit = wrap_camera_degrees(camera.orbit + turn);
                break;
            case 1:
                camera.tilt = clamp_tilt(camera.tilt + turn);
                break;
            // Covers ring 2, the last index start_camera_drag can store.
            default:
                camera.roll = wrap_camera_degrees(camera.roll + turn);
                break;
        }
        return;
    }
    camera.orbit = wrap_camera_degrees(camera.orbit + delta.x * plain_drag_degrees_per_point);
    camera.tilt = clamp_tilt(camera.tilt + delta.y * plain_drag_degrees_per_point);
}

void wheel_camera(CharacterCamera& camera, float points) {
    // Returning here matters: the next lines would otherwise overwrite a Shift-adjusted centre
    // height even with no wheel movement.
    if (points == 0.0f) return;
    // The step is exponential: 100 points multiplies zoom by about 1.82.
    camera.zoom = std::clamp(camera.zoom * std::exp(points * 0.006f), 0.65f, 4.2f);
    // The centre follows zoom and replaces any Shift reframing. Zoom 1 gives 0.95 and 2.7 gives
    // 1.375; 4.2 gives 1.75, which is clamped to 1.65.
    camera.center_height = std::clamp((camera.zoom - 1.0f) * 0.25f + 0.95f, 0.7f, 1.65f);
}

void apply_framing(CharacterCamera& camera, const FramingPreset& preset) {
    camera.zoom = preset.zoom;
    camera.center_height = preset.center_height;
}

bool framing_selected(const CharacterCamera& camera, const FramingPreset& preset) {
    // Only zoom is compared. The preset zooms are at least 0.7 apart, so at most one framing shows
    // as selected.
    return std::abs(camera.zoom - preset.zoom) < 0.15f;
}

ProjectedPoint project_camera_point(const CharacterCamera& camera, const std::array<float, 3>& point,
                                    const ImRect& preview) {
    // The point is rotated by orbit about the vertical axis and shifted so center_height is at 0.
    // It is then tilted about the side axis and rolled in the view plane.
    const auto [x, y, z] = point;
    const float o = camera.orbit * radians_per_degree;
    const float x1 = x * std::cos(o) + z * std::sin(o);
    const float z1 = z * std::cos(o) - x * std::sin(o);
    const float y1 = y - camera.center_height;
    const float t = camera.tilt * radians_per_degree;
    const float y2 = y1 * std::cos(t) - z1 * std::sin(t);
    const float z2 = z1 * std::cos(t) + y1 * std::sin(t);
    const float r = camera.roll * radians_per_degree;
    const float x3 = x1 * std::cos(r) - y2 * std::sin(r);
    const float y3 = y2 * std::cos(r) + x1 * std::sin(r);
    // At depth 0, k is preview height × 0.39 × zoom: 156 points per unit for a 400-point preview
    // at zoom 1. The 3.8/(3.8 - depth) factor enlarges nearer points, and its denominator is
    // floored at 0.5.
    const float k = preview.GetHeight() * 0.39f * camera.zoom * 3.8f / std::max(3.8f - z2, 0.5f);
    const ImVec2 centre = preview.GetCenter();
    // Screen y grows downward while figure y grows upward, hence the subtraction.
    return {{centre.x + x3 * k, centre.y - y3 * k}, z2};
}

}  // namespace app::characters_ui
