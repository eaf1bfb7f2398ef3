/*
 * Checks the camera paragraph that camera_framing_text writes for a character camera: first the
 * whole text for the default camera, then the view, elevation, roll, composition and centre
 * phrases, one changed field at a time. Each case looks only for a fragment, so the rule
 * boundaries are pinned without fixing the rest of the wording.
 */
#include "app/characters_ui/camera_prompt.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

using app::characters_ui::camera_framing_text;
using app::characters_ui::CharacterCamera;

// The default camera reads as orbit 30, elevation 0, roll 0, full body, centred at 50% of the
// character's height.
TEST(CameraPrompt, TheDefaultCameraReadsInFull) {
    EXPECT_EQ(camera_framing_text(CharacterCamera{}),
              "Camera and framing: front three-quarter view from the right, eye level. Orbit 30 degrees around the "
              "character from the front; elevation 0 degrees; camera roll 0 degrees clockwise. Full body "
              "composition, centered at 50% of the character’s height. Preserve the character’s proportions and "
              "design; change the camera viewpoint, not their identity. Do not include a mannequin, rig, compass, or "
              "angle guides in the generated image.");
}

TEST(CameraPrompt, PhrasesFollowTheFirstMatchingRule) {
    struct Case {
        std::function<void(CharacterCamera&)> set;
        std::string fragment;
    };
    // Boundary pairs: orbit 14.9 is still a front view, and both 180 and -180 are a back view from
    // the right. Tilt 15 is eye level but 15.01 is high; -60 is low but -60.5 is extreme low. Zoom
    // 1.35 and 3.2 begin the waist-up and close-up bands. Printed numbers drop their fraction and
    // keep the sign, so -0.3 gives -0 and 2.5 gives 2. A centre height of 1.9 reads as 100%.
    const std::vector<Case> cases{
        {[](CharacterCamera& c) { c.orbit = -45.0f; }, "front three-quarter view from the left, eye level. Orbit -45 "},
        {[](CharacterCamera& c) { c.orbit = 180.0f; }, "back view from the right, eye level. Orbit 180 "},
        {[](CharacterCamera& c) { c.orbit = -180.0f; }, "back view from the right, eye level. Orbit -180 "},
        {[](CharacterCamera& c) { c.orbit = 0.0f; }, "front view from the right"},
        {[](CharacterCamera& c) { c.orbit = 14.9f; }, "front view from the right"},
        {[](CharacterCamera& c) { c.orbit = -90.0f; }, "side profile from the left"},
        {[](CharacterCamera& c) { c.orbit = 120.0f; }, "rear three-quarter view from the right"},
        {[](CharacterCamera& c) { c.tilt = 15.0f; }, ", eye level. "},
        {[](CharacterCamera& c) { c.tilt = 15.01f; }, ", high angle, looking down. "},
        {[](CharacterCamera& c) { c.tilt = 61.0f; }, ", overhead, looking down. "},
        {[](CharacterCamera& c) { c.tilt = -60.0f; }, ", low angle, looking up. "},
        {[](CharacterCamera& c) { c.tilt = -60.5f; }, ", extreme low angle, looking up. "},
        {[](CharacterCamera& c) { c.tilt = -0.3f; }, "; elevation -0 degrees; "},
        {[](CharacterCamera& c) { c.roll = 2.5f; }, "; camera roll 2 degrees clockwise"},
        {[](CharacterCamera& c) { c.zoom = 1.34f; }, " Full body composition"},
        {[](CharacterCamera& c) { c.zoom = 1.35f; }, " Waist up composition"},
        {[](CharacterCamera& c) { c.zoom = 3.19f; }, " Portrait composition"},
        {[](CharacterCamera& c) { c.zoom = 3.2f; }, " Close-up composition"},
        {[](CharacterCamera& c) { c.center_height = 1.9f; }, "centered at 100% of"},
    };
    // Each case changes one field of a fresh default camera.
    for (const Case& test : cases) {
        CharacterCamera camera;
        test.set(camera);
        const std::string text = camera_framing_text(camera);
        EXPECT_NE(text.find(test.fragment), std::string::npos) << test.fragment << "\n" << text;
    }
}

}  // namespace
