/*
 * Checks the settings page. First, reset_section is tested directly: it restores only one
 * category's defaults. The remaining tests run through a ScreenTest with the page open and check
 * which sections are drawn. They also check that clicks change state->preferences and reach
 * ui_memory and the snap settings at once. Any real change sets settings_save_due, out-of-range
 * values are corrected on the next frame, and the file is written only after a pause.
 */
#include "app/settings_ui/settings_page.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <limits>

#include "app/appearance/settings_file.hpp"
#include "app/appearance/surface_style.hpp"
#include "app/motion/motion_level.hpp"
#include "app/screen_fixture.hpp"
#include "support/temp_dir.hpp"

namespace {

using app::appearance::Preferences;
using app::settings_ui::SettingsCategory;
using test_support::brightness;
using test_support::find_text;
using test_support::shows_text;

// Every changed field starts away from its default. The Appearance reset then restores glass (on,
// 0.65) and motion (Lively) but leaves the snap fields as changed. The Canvas reset restores all
// four snap switches and the 8 px threshold but leaves glass as changed.
TEST(ResetSection, PutsBackOnlyTheCategorysDefaults) {
    Preferences changed;
    changed.glass_enabled = false;
    changed.glass_strength = 0.2f;
    changed.motion = app::motion::MotionLevel::Off;
    changed.snap_enabled = false;
    changed.snap_objects = false;
    changed.snap_threshold_px = 3.0f;

    Preferences appearance = changed;
    app::settings_ui::reset_section(appearance, SettingsCategory::Appearance);
    EXPECT_TRUE(appearance.glass_enabled);
    EXPECT_EQ(appearance.glass_strength, 0.65f);
    EXPECT_EQ(appearance.motion, app::motion::MotionLevel::Lively);
    EXPECT_FALSE(appearance.snap_enabled);
    EXPECT_EQ(appearance.snap_threshold_px, 3.0f);

    Preferences canvas = changed;
    app::settings_ui::reset_section(canvas, SettingsCategory::Canvas);
    EXPECT_TRUE(canvas.snap_enabled && canvas.snap_canvas && canvas.snap_objects && canvas.snap_spacing);
    EXPECT_EQ(canvas.snap_threshold_px, 8.0f);
    EXPECT_FALSE(canvas.glass_enabled);
    EXPECT_EQ(canvas.glass_strength, 0.2f);
}

class SettingsPageTest : public test_support::ScreenTest {
protected:
    // The page is opened before any frame runs, so every test starts on the settings page.
    SettingsPageTest() {
        state->settings_open = true;
        app::appearance::apply_appearance(*state);
    }
};

TEST_F(SettingsPageTest, ShowsTheAppearanceSectionFirst) {
    frames();
    for (const char* text : {"Settings", "Done", "Appearance", "Canvas", "Reset", "Surface", "Glass", "Solid",
                             "Frost", "Motion", "Off", "Calm", "Lively", "Preview", "Try it"}) {
        EXPECT_TRUE(shows_text(text)) << text;
    }
    // Snapping belongs to the Canvas section, which is not the one shown first.
    EXPECT_FALSE(shows_text("Snapping"));
}

// A strength of 0.3 shows that switching Solid and back to Glass keeps the strength. The surface
// style in ui_memory follows the click without waiting for another frame.
TEST_F(SettingsPageTest, ChoosingSolidKeepsTheFrostAndSchedulesASave) {
    state->preferences.glass_strength = 0.3f;
    frames();
    ASSERT_TRUE(click("Solid"));
    EXPECT_FALSE(state->preferences.glass_enabled);
    EXPECT_EQ(state->preferences.glass_strength, 0.3f);
    ASSERT_TRUE(state->settings_save_due);
    const auto style = app::appearance::surface_style(state->ui_memory);
    ASSERT_TRUE(style);
    EXPECT_FALSE(style->glass_enabled);
    ASSERT_TRUE(click("Glass"));
    EXPECT_TRUE(state->preferences.glass_enabled);
    EXPECT_EQ(state->preferences.glass_strength, 0.3f);
}

TEST_F(SettingsPageTest, MotionChoiceReachesTheWidgetsAtOnce) {
    frames();
    ASSERT_TRUE(click("Off"));
    EXPECT_EQ(state->preferences.motion, app::motion::MotionLevel::Off);
    EXPECT_EQ(app::motion::motion_level(state->ui_memory), app::motion::MotionLevel::Off);
}

// Resetting values that are already at their defaults changes nothing, so no save is scheduled.
// Once the strength has moved to 0.1, Reset brings back 0.65 and schedules one.
TEST_F(SettingsPageTest, ResetOfUnchangedValuesSchedulesNothing) {
    frames();
    ASSERT_TRUE(click("Reset"));
    EXPECT_FALSE(state->settings_save_due);
    state->preferences.glass_strength = 0.1f;
    frames();
    ASSERT_TRUE(click("Reset"));
    EXPECT_EQ(state->preferences.glass_strength, 0.65f);
    EXPECT_TRUE(state->settings_save_due);
}

TEST_F(SettingsPageTest, CanvasSectionEditsTheSnappingAndIsRemembered) {
    // Two guides exist so the test can see that turning snapping off clears them.
    state->snap_guides.resize(2);
    frames();
    ASSERT_TRUE(click("Canvas"));
    for (const char* text : {"Snapping", "Canvas center & edges", "Objects", "Equal spacing", "Strength", "8 px"}) {
        EXPECT_TRUE(shows_text(text)) << text;
    }
    ASSERT_TRUE(click("Snapping"));
    EXPECT_FALSE(state->preferences.snap_enabled);
    EXPECT_FALSE(state->snap_settings.snap_enabled);
    EXPECT_TRUE(state->snap_guides.empty());
    // The switches under it are disabled but keep their values.
    const auto objects = find_text("Objects");
    const auto snapping = find_text("Snapping");
    ASSERT_TRUE(objects && snapping);
    // Objects is drawn dimmer than Snapping while snapping is off. Its click leaves snap_objects
    // at its default of true.
    EXPECT_LT(brightness(objects->color), brightness(snapping->color));
    ASSERT_TRUE(click("Objects"));
    EXPECT_TRUE(state->preferences.snap_objects);

    // Done closes the page. Reopening it shows Canvas again because the last category is
    // remembered.
    ASSERT_TRUE(click("Done"));
    EXPECT_FALSE(state->settings_open);
    state->settings_open = true;
    frames();
    EXPECT_TRUE(shows_text("Snapping")) << "the last category shows again";
}

// The NaN strength is replaced by the default 0.65, and the 40 px threshold comes down to 16 on
// the first frame.
TEST_F(SettingsPageTest, OutOfRangeValuesAreCorrected) {
    state->preferences.glass_strength = std::numeric_limits<float>::quiet_NaN();
    state->preferences.snap_threshold_px = 40.0f;
    frames();
    EXPECT_EQ(state->preferences.glass_strength, 0.65f);
    EXPECT_EQ(state->preferences.snap_threshold_px, 16.0f);
}

// A change is written once it has rested 0.4 s.
TEST_F(SettingsPageTest, ChangeIsSavedAfterTheDelay) {
    // A fresh temporary folder, so the settings file cannot exist before the save.
    test_support::TempDir folder;
    state->settings_path = folder.path() / "settings.json";
    frames();
    ASSERT_TRUE(click("Calm"));
    EXPECT_FALSE(std::filesystem::exists(*state->settings_path));
    // Ten frames of 20 ms make 0.2 s, still under the rest time, so nothing is written yet.
    driver.frames(*state, 10, std::chrono::milliseconds(20));
    EXPECT_FALSE(std::filesystem::exists(*state->settings_path));
    // Fifteen more frames bring the total to 0.5 s, past the rest time; the file appears and the
    // due flag clears.
    driver.frames(*state, 15, std::chrono::milliseconds(20));
    EXPECT_TRUE(std::filesystem::exists(*state->settings_path));
    EXPECT_FALSE(state->settings_save_due);
}

}  // namespace
