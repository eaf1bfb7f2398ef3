/*
 * Draws the camera dialog. A preview area turns drag and wheel input into changes of a
 * CharacterCamera, then paints a stick figure projected through that camera, with one angle ring
 * per camera value. Below it come rows of readouts, preset buttons, sliders and a prompt-copy
 * button. Every control edits the same CharacterCamera by reference, and each row is drawn after
 * the rows above have changed it this frame. This file sets that order and does the painting;
 * projection, dragging, framing and presets come from the functions it calls.
 */
#include "app/characters_ui/camera_dialog.hpp"

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <compare>
#include <string_view>

#include "app/app_state.hpp"
#include "app/characters_ui/camera_prompt.hpp"
#include "app/characters_ui/character_camera_controls.hpp"
#include "app/motion/label_text.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"
#include "app/ui/text_labels.hpp"
#include "app/ui_memory/ui_memory.hpp"

namespace app::characters_ui {

namespace {

using appearance::Color;
using Point3 = std::array<float, 3>;

constexpr float preview_height = 300.0f;
constexpr float figure_margin = 20.0f;
// One wheel line becomes 50 points for wheel_camera.
constexpr float wheel_points_per_line = 50.0f;
// Indexed by ring: orbit, tilt, roll, matching ring_value.
constexpr std::array<Color, camera_ring_count> ring_colors{Color{122, 184, 245, 255}, Color{111, 194, 172, 255},
                                                           Color{208, 161, 103, 255}};
constexpr Color head_color{182, 194, 209, 255};
constexpr Color face_color{105, 119, 139, 255};

// One body segment in figure space. paint_figure scales its thickness by the preview height.
struct Limb {
    Point3 start;
    Point3 end;
    float thickness;
};

// Upper and lower arms, thighs and shins, torso and neck. The figure's y runs from about 0.05 at
// the feet to 1.69 at the head centre.
constexpr std::array<Limb, 10> limbs{{
    {{-0.24f, 1.38f, 0.0f}, {-0.35f, 1.04f, 0.0f}, 0.07f},
    {{-0.35f, 1.04f, 0.0f}, {-0.32f, 0.78f, 0.06f}, 0.055f},
    {{0.24f, 1.38f, 0.0f}, {0.35f, 1.04f, 0.0f}, 0.07f},
    {{0.35f, 1.04f, 0.0f}, {0.32f, 0.78f, 0.06f}, 0.055f},
    {{-0.12f, 0.85f, 0.0f}, {-0.14f, 0.43f, 0.02f}, 0.1f},
    {{-0.14f, 0.43f, 0.02f}, {-0.15f, 0.05f, 0.0f}, 0.065f},
    {{0.12f, 0.85f, 0.0f}, {0.14f, 0.43f, 0.02f}, 0.1f},
    {{0.14f, 0.43f, 0.02f}, {0.15f, 0.05f, 0.0f}, 0.065f},
    {{0.0f, 0.85f, 0.0f}, {0.0f, 1.36f, 0.0f}, 0.22f},
    {{0.0f, 1.38f, 0.0f}, {0.0f, 1.53f, 0.0f}, 0.07f},
}};
constexpr Point3 head_centre{0.0f, 1.69f, 0.0f};
constexpr Point3 face_centre{0.0f, 1.68f, 0.0f};
// 0.18 ahead of face_centre on z. Comparing the two depths tells whether the face is turned toward
// the viewer.
constexpr Point3 face_mark{0.0f, 1.68f, 0.18f};

ImU32 imgui_color(Color color) { return appearance::to_imgui_color(color); }

// Each channel, alpha included, scaled by 0.35 and truncated.
Color faint(Color color) {
    // The 0.5 rounds to nearest: 122 gives 42.7 + 0.5 = 43.2, which stores 43.
    const auto scale = [](std::uint8_t channel) { return static_cast<std::uint8_t>(channel * 0.35f + 0.5f); };
    return {scale(color.r), scale(color.g), scale(color.b), scale(color.a)};
}

// Ring 0 is orbit, ring 1 is tilt, and any other ring is roll.
float ring_value(const CharacterCamera& camera, std::uint32_t ring) {
    switch (ring) {
        case 0:
            return camera.orbit;
        case 1:
            return camera.tilt;
        default:
            return camera.roll;
    }
}

// The unwrapped label width at button text size, plus padding on both sides. It is used to
// right-align Reset and Done.
float button_width(std::string_view label) {
    const float points = motion::text_points(motion::TextStyle::Button);
    return motion::lay_out_text(label, points, motion::TextWrap::Extend, 0.0f).size.x +
           2.0f * motion::look::button_padding_x;
}

void preview_input(CharacterCamera& camera, const motion::Response& preview) {
    ImGuiIO& io = ImGui::GetIO();
    const ImVec2 centre = preview.rect.GetCenter();
    // The drag starts from where the press happened, MouseClickedPos, not from the current
    // pointer.
    if (ImGui::IsItemActivated()) start_camera_drag(camera, centre, io.MouseClickedPos[ImGuiMouseButton_Left]);
    if (preview.held) {
        // The pointer is nullopt when ImGui reports no valid mouse position. drag_camera still
        // gets the frame's delta and the Shift state.
        const std::optional<ImVec2> pointer =
            ImGui::IsMousePosValid() ? std::optional<ImVec2>(io.MousePos) : std::nullopt;
        drag_camera(camera, centre, pointer, io.MouseDelta, io.KeyShift);
    }
    if (preview.hovered) {
        // The wheel frames the figure; nothing behind the dialog moves.
        const float wheel = io.MouseWheel * wheel_points_per_line;
        io.MouseWheel = 0.0f;
        io.MouseWheelH = 0.0f;
        wheel_camera(camera, wheel);
        // The tooltip is set on every hovered frame, not only once.
        ImGui::SetTooltip("%s", "Drag to orbit · Scroll to frame · Shift-drag to reframe vertically");
    }
}

void paint_figure(ImDrawList& painter, const CharacterCamera& camera, const ImRect& preview) {
    const float h = preview.GetHeight();
    struct Drawn {
        ImVec2 a;
        ImVec2 b;
        float depth;
        float width;
    };
    std::array<Drawn, limbs.size()> drawn{};
    for (std::size_t i = 0; i < limbs.size(); ++i) {
        const ProjectedPoint a = project_camera_point(camera, limbs[i].start, preview);
        const ProjectedPoint b = project_camera_point(camera, limbs[i].end, preview);
        // A limb's depth is the mean of its two ends. Its width is thickness × h × 0.7 × zoom: the
        // torso, 0.22 in a 300-point preview at zoom 1, is 46.2 points.
        drawn[i] = {a.screen, b.screen, (a.depth + b.depth) * 0.5f, limbs[i].thickness * h * 0.7f * camera.zoom};
    }
    // Farther limbs first, so nearer ones cover them.
    std::ranges::stable_sort(drawn,
                             [](const Drawn& x, const Drawn& y) { return std::strong_order(x.depth, y.depth) < 0; });
    for (const Drawn& limb : drawn) {
        // Depth 0 gives shade 137 and depth 1 gives 169, clamped to 90–205, so nearer limbs are
        // lighter. At most 205 + 19 = 224, the channels stay within a byte.
        const auto shade = static_cast<int>(std::clamp(limb.depth * 32.0f + 137.0f, 90.0f, 205.0f));
        const ImU32 color = IM_COL32(shade, shade + 10, shade + 19, 255);
        painter.AddLine(limb.a, limb.b, color, limb.width);
        // The filled circles at both ends round the line's caps and joints.
        painter.AddCircleFilled(limb.a, limb.width * 0.5f, color);
        painter.AddCircleFilled(limb.b, limb.width * 0.5f, color);
    }
    const ProjectedPoint head = project_camera_point(camera, head_centre, preview);
    // Head radius 0.065 × h × zoom: 19.5 points for a 300-point preview at zoom 1.
    painter.AddCircleFilled(head.screen, h * 0.065f * camera.zoom, imgui_color(head_color));
    const ProjectedPoint face = project_camera_point(camera, face_mark, preview);
    // A greater depth is nearer, as the sort shows, so the face dot appears only when the mark is
    // in front of the head centre.
    if (face.depth > project_camera_point(camera, face_centre, preview).depth) {
        painter.AddCircleFilled(face.screen, 3.0f * camera.zoom, imgui_color(face_color));
    }
}

void paint_rings(ImDrawList& painter, const CharacterCamera& camera, ImVec2 centre) {
    // π / 180.
    constexpr float radians_per_degree = 0.017453292f;
    for (std::uint32_t ring = 0; ring < camera_ring_count; ++ring) {
        const float radius = camera_ring_radius(ring);
        // A dimmed track circle, with a full-colour dot at the ring's angle.
        painter.AddCircle(centre, radius, imgui_color(faint(ring_colors[ring])), 0, 1.0f);
        const float angle = ring_value(camera, ring) * radians_per_degree;
        // Angle 0 is at the right. Because screen y grows downward, positive angles move the dot
        // clockwise.
        painter.AddCircleFilled({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)}, 5.0f,
                                imgui_color(ring_colors[ring]));
    }
}

void orbit_preview(CharacterCamera& camera) {
    const ImVec2 size{ImGui::GetContentRegionAvail().x, preview_height};
    const motion::Response preview = motion::sense_item(ImGui::GetID("camera_preview"), size);
    // When the item is not visible, neither input nor painting happens.
    if (!preview.visible) return;
    // This frame's input first, so that the drawing shows its values.
    preview_input(camera, preview);
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    ImRect inner = preview.rect;
    // The figure is clipped 20 points inside the preview. The rings are painted after the clip is
    // popped, so they can reach the edges.
    inner.Expand(-figure_margin);
    painter.PushClipRect(inner.Min, inner.Max, true);
    // The figure is projected against the full preview rect, not the inset one.
    paint_figure(painter, camera, preview.rect);
    painter.PopClipRect();
    paint_rings(painter, camera, preview.rect.GetCenter());
}

}  // namespace

void open_camera_dialog(AppState& state, std::uint64_t character_id) {
    // The key includes story_generation and the character id, so a camera stored under another
    // generation is not found.
    const auto* remembered = ui_memory::find<CharacterCamera>(
        state.ui_memory, ui_memory::key("character_camera", state.story_generation, character_id));
    state.character_camera = CharacterCameraDialog{character_id, remembered ? *remembered : CharacterCamera{}};
}

void camera_dialog(bool& close, CharacterCamera& camera, motion::MotionContext& context, const model::Story& story,
                   const model::Asset& character, characters::CharacterPromptKind prompt_kind, const std::string& scene,
                   std::string& status) {
    camera_angle_buttons(close, camera, context);
    orbit_preview(camera);
    camera_angle_section(camera, context);
    ui::space(8.0f);
    motion::MotionButton copy = motion::motion_button("Copy prompt");
    copy.fill = motion::look::accent;
    copy.label.color = motion::look::text_on_accent;
    copy.min_size = {ImGui::GetContentRegionAvail().x, 34.0f};
    if (motion::show(copy, context).clicked) {
        // The character prompt, a blank line, then the camera paragraph.
        const std::string text =
            characters::character_prompt(story, character, prompt_kind, scene) + "\n\n" + camera_framing_text(camera);
        ImGui::SetClipboardText(text.c_str());
        status = "Character and camera prompt copied";
    }
}

void camera_angle_section(CharacterCamera& camera, motion::MotionContext& context) {
    camera_angle_readout(camera);
    camera_framing_buttons(camera, context);
    camera_view_buttons(camera, context);
    camera_angle_sliders(camera);
}

void camera_angle_buttons(bool& close, CharacterCamera& camera, motion::MotionContext& context) {
    ui::heading("Angle");
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const float right = ImGui::GetWindowContentRegionMax().x;
    const float done = button_width("Done");
    const float reset = button_width("Reset");
    // With the content right edge at 340, Done 60 wide, spacing 8 and Reset 62 wide, Reset starts
    // at 210 and Done at 280, flush right.
    ImGui::SameLine(right - done - spacing - reset);
    // Reset replaces the whole camera, zoom and centre height included, with the default.
    if (motion::show(motion::motion_button("Reset"), context).clicked) camera = CharacterCamera{};
    ImGui::SameLine(right - done);
    if (motion::show(motion::motion_button("Done"), context).clicked) close = true;
}

void camera_angle_readout(const CharacterCamera& camera) {
    constexpr std::array<std::string_view, camera_ring_count> names{"Orbit", "Tilt", "Roll"};
    for (std::uint32_t ring = 0; ring < camera_ring_count; ++ring) {
        if (ring > 0) ImGui::SameLine();
        // Values go through whole_number_text, so an orbit of -0.4 reads "Orbit -0°".
        ui::label(fmt::format("{} {}°", names[ring], whole_number_text(ring_value(camera, ring))), 14.0f,
                  ring_colors[ring]);
    }
}

void camera_framing_buttons(CharacterCamera& camera, motion::MotionContext& context) {
    for (std::size_t i = 0; i < framing_presets.size(); ++i) {
        if (i > 0) ImGui::SameLine();
        motion::MotionButton button = motion::motion_button(std::string(framing_presets[i].label));
        // Compared with the zoom as it is now, after a click to the left.
        button.selected = framing_selected(camera, framing_presets[i]);
        if (motion::show(button, context).clicked) apply_framing(camera, framing_presets[i]);
    }
}

void camera_view_buttons(CharacterCamera& camera, motion::MotionContext& context) {
    for (std::size_t i = 0; i < view_presets.size(); ++i) {
        if (i > 0) ImGui::SameLine();
        if (motion::show(motion::motion_button(std::string(view_presets[i].label)), context).clicked) {
            // A view preset sets only the orbit; tilt, roll and framing stay.
            camera.orbit = view_presets[i].orbit;
        }
    }
}

void camera_angle_sliders(CharacterCamera& camera) {
    if (!ImGui::CollapsingHeader("Angles")) return;
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    // Three equal sliders share the row after two gaps: 352 points with spacing 8 gives 112 each.
    const float width = (ImGui::GetContentRegionAvail().x - 2.0f * spacing) / 3.0f;
    // With AlwaysClamp, a value typed in is also kept within the range.
    constexpr ImGuiSliderFlags clamp = ImGuiSliderFlags_AlwaysClamp;
    ImGui::SetNextItemWidth(width);
    // Each slider drags 0.5 degrees per pixel.
    ImGui::DragFloat("##orbit", &camera.orbit, 0.5f, -180.0f, 180.0f, "Orbit %.0f°", clamp);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(width);
    ImGui::DragFloat("##tilt", &camera.tilt, 0.5f, -90.0f, 90.0f, "Tilt %.0f°", clamp);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(width);
    ImGui::DragFloat("##roll", &camera.roll, 0.5f, -180.0f, 180.0f, "Roll %.0f°", clamp);
}

}  // namespace app::characters_ui
