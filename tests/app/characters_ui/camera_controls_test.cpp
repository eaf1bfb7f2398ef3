/*
 * Tests the camera-control functions of the character preview. A drag that starts on a ring turns
 * orbit, tilt or roll with the pointer's angle around the centre. A plain drag changes orbit and
 * tilt from its delta, and a shift drag moves only the framing height. The wheel zooms within
 * limits and recentres, framing presets set zoom and height, and project_camera_point maps figure
 * points into a preview rectangle. Angles are wrapped into [-180, 180), so 180 becomes -180 and
 * 540 does too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/characters_ui/character_camera_controls.hpp"

namespace {

using namespace app::characters_ui;

// Centre of the rings in screen points, shared by every drag test.
const ImVec2 centre{200.0f, 200.0f};

TEST(CameraControls, APlainDragOrbitsAndTiltsAndWrapsTheOrbit) {
    CharacterCamera camera;
    camera.orbit = 180.0f;
    start_camera_drag(camera, centre, {200.0f + 145.0f, 200.0f});
    EXPECT_FALSE(camera.grabbed_ring) << "145 points out: no ring";
    // A delta of 10 points adds 6 degrees, 0.6 per point, to tilt here and to orbit below. Orbit
    // is rewrapped from 180 to -180 even though it did not move.
    drag_camera(camera, centre, ImVec2{345.0f, 210.0f}, {0.0f, 10.0f}, false);
    EXPECT_EQ(camera.orbit, -180.0f) << "even a vertical drag wraps 180";
    EXPECT_FLOAT_EQ(camera.tilt, 6.0f);
    drag_camera(camera, centre, ImVec2{355.0f, 210.0f}, {10.0f, 0.0f}, false);
    EXPECT_FLOAT_EQ(camera.orbit, -174.0f);
    // 290 points down would add 174 degrees to the tilt of 6; tilt stops at 90.
    drag_camera(camera, centre, ImVec2{355.0f, 500.0f}, {0.0f, 290.0f}, false);
    EXPECT_EQ(camera.tilt, 90.0f);
    EXPECT_EQ(wrap_camera_degrees(540.0f), -180.0f);
    EXPECT_EQ(wrap_camera_degrees(-190.0f), 170.0f);
}

TEST(CameraControls, ARingTakenAtTheStartTurnsWithThePointer) {
    CharacterCamera camera;
    start_camera_drag(camera, centre, {200.0f, 200.0f + 130.0f});
    EXPECT_EQ(camera.grabbed_ring, 1u) << "8 from the orbit ring, 6 from the tilt ring";
    // The ring nearest the start point is grabbed: 130 from the centre picks the tilt ring (1),
    // 137 the orbit ring (0) and 110 the roll ring (2).
    start_camera_drag(camera, centre, {200.0f + 137.0f, 200.0f});
    EXPECT_EQ(camera.grabbed_ring, 0u);
    // A quarter turn clockwise on screen (y grows downwards) adds 90 degrees.
    drag_camera(camera, centre, ImVec2{200.0f, 337.0f}, {-137.0f, 137.0f}, false);
    // The default orbit of 30 plus a quarter turn gives 120, and tilt is untouched while a ring is
    // held.
    EXPECT_NEAR(camera.orbit, 120.0f, 1e-3f);
    EXPECT_EQ(camera.tilt, 0.0f);
    start_camera_drag(camera, centre, {200.0f + 110.0f, 200.0f});
    EXPECT_EQ(camera.grabbed_ring, 2u);
    // Moving from right of the centre to straight above it is a quarter turn anticlockwise on
    // screen, so roll drops by 90.
    drag_camera(camera, centre, ImVec2{200.0f, 90.0f}, {-110.0f, -110.0f}, false);
    EXPECT_NEAR(camera.roll, -90.0f, 1e-3f);
}

TEST(CameraControls, ShiftReframesOnlyAndStopsAtTheFigure) {
    CharacterCamera camera;
    // With shift held, the grabbed ring and the pointer are ignored: 55 points down raises the
    // centre from the default 0.95 to 1.45, and orbit stays 30.
    camera.grabbed_ring = 0;
    drag_camera(camera, centre, ImVec2{0.0f, 0.0f}, {50.0f, 55.0f}, true);
    EXPECT_FLOAT_EQ(camera.center_height, 1.45f);
    EXPECT_EQ(camera.orbit, 30.0f);
    drag_camera(camera, centre, ImVec2{0.0f, 0.0f}, {0.0f, 1000.0f}, true);
    EXPECT_EQ(camera.center_height, 1.9f);
    // Shift also works without a pointer position. The height stops at 0 below and at 1.9 above.
    drag_camera(camera, centre, std::nullopt, {0.0f, -5000.0f}, true);
    EXPECT_EQ(camera.center_height, 0.0f);
}

TEST(CameraControls, TheWheelFramesWithinItsRangeAndRecentres) {
    CharacterCamera camera;
    // Forty steps in either direction run into the zoom limits, 4.2 and 0.65. At 0.65 the height
    // is (0.65 - 1) × 0.25 + 0.95 = 0.8625, inside its clamp.
    for (int step = 0; step < 40; ++step) {
        wheel_camera(camera, 50.0f);
        EXPECT_LE(camera.zoom, 4.2f);
        EXPECT_FLOAT_EQ(camera.center_height, std::clamp((camera.zoom - 1.0f) * 0.25f + 0.95f, 0.7f, 1.65f));
    }
    EXPECT_EQ(camera.zoom, 4.2f);
    EXPECT_EQ(camera.center_height, 1.65f);
    for (int step = 0; step < 40; ++step) wheel_camera(camera, -50.0f);
    EXPECT_EQ(camera.zoom, 0.65f);
    EXPECT_FLOAT_EQ(camera.center_height, 0.8625f);
}

TEST(CameraControls, AFramingShowsSelectedNearItsZoom) {
    // framing_presets[1] is Waist, which the dialog test shows setting zoom 1.7. Both 1.6 and 1.8
    // still count as selected, while 1.86 matches no preset.
    const FramingPreset& waist = framing_presets[1];
    for (const float zoom : {1.8f, 1.6f}) {
        CharacterCamera camera;
        camera.zoom = zoom;
        EXPECT_TRUE(framing_selected(camera, waist)) << zoom;
    }
    CharacterCamera between;
    between.zoom = 1.86f;
    for (const FramingPreset& preset : framing_presets) EXPECT_FALSE(framing_selected(between, preset));
    apply_framing(between, framing_presets[3]);
    EXPECT_EQ(between.zoom, 3.7f);
    EXPECT_EQ(between.center_height, 1.65f);
}

TEST(CameraControls, ProjectionTurnsTheFigureTowardsTheViewer) {
    // The 360 by 300 preview centres on (180, 150). Figure offsets scale by 300 × 0.39 points per
    // unit, so the head top at 1.9 sits 0.95 units above the default centre height.
    const ImRect preview{{0.0f, 0.0f}, {360.0f, 300.0f}};
    CharacterCamera front;
    front.orbit = 0.0f;
    const ProjectedPoint middle = project_camera_point(front, {0.0f, 0.95f, 0.0f}, preview);
    EXPECT_FLOAT_EQ(middle.screen.x, 180.0f);
    EXPECT_FLOAT_EQ(middle.screen.y, 150.0f);
    EXPECT_FLOAT_EQ(middle.depth, 0.0f);
    const ProjectedPoint nose = project_camera_point(front, {0.0f, 0.95f, 0.18f}, preview);
    EXPECT_GT(nose.depth, 0.0f) << "the face looks at a front camera";
    const ProjectedPoint top = project_camera_point(front, {0.0f, 1.9f, 0.0f}, preview);
    EXPECT_NEAR(top.screen.y, 150.0f - 0.95f * 300.0f * 0.39f, 1e-3f);

    CharacterCamera back = front;
    back.orbit = 180.0f;
    // A positive depth faces the viewer. From behind (orbit 180) the nose goes negative, and from
    // the side (orbit 90) its forward 0.18 becomes a rightward offset.
    EXPECT_LT(project_camera_point(back, {0.0f, 0.95f, 0.18f}, preview).depth, 0.0f);
    CharacterCamera side = front;
    side.orbit = 90.0f;
    EXPECT_NEAR(project_camera_point(side, {0.0f, 0.95f, 0.18f}, preview).screen.x, 180.0f + 0.18f * 300.0f * 0.39f,
                1e-3f);
}

}  // namespace
