#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "app/characters_ui/character_camera.hpp"

namespace app::characters_ui {

// The standard framings and views of the dialog's buttons.
enum class CameraFraming : std::uint8_t { Full, Waist, Portrait, Close };
enum class CameraView : std::uint8_t { Front, ThreeQuarter, Side, Back };

struct FramingPreset {
    CameraFraming framing;
    std::string_view label;
    float zoom;
    float center_height;
};

struct ViewPreset {
    CameraView view;
    std::string_view label;
    float orbit;
};

inline constexpr std::array<FramingPreset, 4> framing_presets{{
    {CameraFraming::Full, "Full", 1.0f, 0.95f},
    {CameraFraming::Waist, "Waist", 1.7f, 1.25f},
    {CameraFraming::Portrait, "Portrait", 2.7f, 1.55f},
    {CameraFraming::Close, "Close", 3.7f, 1.65f},
}};

inline constexpr std::array<ViewPreset, 4> view_presets{{
    {CameraView::Front, "Front", 0.0f},
    {CameraView::ThreeQuarter, "¾", 45.0f},
    {CameraView::Side, "Side", 90.0f},
    {CameraView::Back, "Back", 180.0f},
}};

// The preview's rings: radius 138 - 14 x index points around its centre.
inline constexpr std::uint32_t camera_ring_count = 3;
[[nodiscard]] constexpr float camera_ring_radius(std::uint32_t ring) {
    return 138.0f - 14.0f * static_cast<float>(ring);
}

// Degrees brought into -180 <= v < 180 (so 180 becomes -180).
[[nodiscard]] float wrap_camera_degrees(float degrees);

// A drag starting at `start`: the first ring within 7 points of its distance
// from the preview's centre, else none.
void start_camera_drag(CharacterCamera& camera, ImVec2 centre, ImVec2 start);

// One frame of a drag that moved the pointer by `delta` to `pointer` (none
// when its position is unknown): Shift reframes vertically, a grabbed ring
// turns its value with the pointer's angle about the centre, else the drag
// orbits and tilts.
void drag_camera(CharacterCamera& camera, ImVec2 centre, std::optional<ImVec2> pointer, ImVec2 delta, bool shift);

// The wheel's `points` frame closer (up) or wider and re-centre the framing.
void wheel_camera(CharacterCamera& camera, float points);

// Sets zoom and centre height to the framing's.
void apply_framing(CharacterCamera& camera, const FramingPreset& preset);
// Whether the framing's button shows selected: |zoom - its zoom| < 0.15.
[[nodiscard]] bool framing_selected(const CharacterCamera& camera, const FramingPreset& preset);

// A figure point (x to the side, y up from the feet, z to the front) on
// screen in a preview rectangle, with its depth (larger is nearer).
struct ProjectedPoint {
    ImVec2 screen;
    float depth = 0.0f;
};
[[nodiscard]] ProjectedPoint project_camera_point(const CharacterCamera& camera, const std::array<float, 3>& point,
                                                  const ImRect& preview);

}  // namespace app::characters_ui
