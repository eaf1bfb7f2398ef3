/*
 * Tests where the app settings file lives and how preferences are loaded, saved, debounced and
 * applied. A fixture gives a plain AppState whose settings path lies in a subfolder of a fresh
 * temporary folder that does not exist yet, and drives the save debounce through single harness
 * frames on the driver's fake clock. The tests cover the path chosen from environment variables,
 * the size limit on reading, failures named by the step that failed, the due mark that gates each
 * save, and the handing of the appearance to the widgets.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/app_driver.hpp"
#include "app/app_state.hpp"
#include "app/appearance/settings_file.hpp"
#include "app/appearance/settings_json.hpp"
#include "app/appearance/surface_style.hpp"
#include "app/motion/motion_level.hpp"
#include "recovery/recovery_fixture.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using app::appearance::load_preferences;
using app::appearance::Preferences;
using recovery_test::EnvironmentGuard;
using recovery_test::read_file;
using recovery_test::write_file;

// Used to show that a save leaves only the settings file behind in the folder, with no temporary
// file.
std::vector<std::string> folder_files(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

// std::nullopt means the variable is unset and an empty string means set but empty; `expected` is
// std::nullopt when no folder qualifies.
struct PathCase {
    std::optional<std::string> local_app_data;
    std::optional<std::string> app_data;
    std::optional<std::string> xdg_config_home;
    std::optional<std::string> home;
    std::optional<fs::path> expected;
};

TEST(SettingsFilePath, TheFirstNonEmptyFolderOfTheEnvironmentHoldsTheFile) {
    EnvironmentGuard environment({"LOCALAPPDATA", "APPDATA", "XDG_CONFIG_HOME", "HOME"});
    // An empty value is passed over just as an unset one is, and HOME alone adds ".config" before
    // the app folder.
    const std::vector<PathCase> cases{
        {"/l", "/a", "/x", "/h", fs::path("/l/Inkvale/settings.json")},
        {"", "/a", "/x", "/h", fs::path("/a/Inkvale/settings.json")},
        {std::nullopt, "", "/x", "/h", fs::path("/x/Inkvale/settings.json")},
        {std::nullopt, std::nullopt, "", "/h", fs::path("/h/.config/Inkvale/settings.json")},
        {"", "", "", "", std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const PathCase& c : cases) {
        environment.set("LOCALAPPDATA", c.local_app_data);
        environment.set("APPDATA", c.app_data);
        environment.set("XDG_CONFIG_HOME", c.xdg_config_home);
        environment.set("HOME", c.home);
        // The streamed text names the expected path, or "none", so a failing case can be told
        // apart.
        EXPECT_EQ(app::appearance::settings_file_path(), c.expected) << c.expected.value_or("none");
    }
}

class SettingsFileTest : public ::testing::Test {
protected:
    // The settings folder is not created here, which lets each test decide whether it exists.
    SettingsFileTest() {
        state_ = driver_.plain_state();
        state_->settings_path = path_;
    }

    // The debounce as the end of a frame runs it.
    void frame(std::chrono::nanoseconds step) {
        // Pending repaint requests are taken first, so repaint_in afterwards shows only what this
        // frame asked for.
        clear_repaint();
        driver_.time->advance(step);
        driver_.harness.run_frame([&] { app::appearance::save_preferences_when_idle(*state_, driver_.gui); });
    }
    // Taking what is due at the latest possible time empties the scheduler of every request.
    void clear_repaint() { static_cast<void>(driver_.gui.repaint->take_due(platform::MonotonicTime::max())); }
    // Marks a change at the current fake time, the point the debounce measures its wait from.
    void change_now() { state_->settings_save_due = driver_.time->monotonic; }

    // temp_ is declared before path_, so it is already built when path_ is initialized from it.
    test_support::TempDir temp_;
    fs::path path_ = temp_.path() / "Inkvale" / "settings.json";
    test_support::AppDriver driver_;
    std::unique_ptr<app::AppState> state_;
};

TEST_F(SettingsFileTest, AMissingFileGivesTheDefaults) {
    // Loading a missing file succeeds with the defaults and does not create it.
    const auto read = load_preferences(path_);
    ASSERT_TRUE(read) << read.error().message();
    EXPECT_EQ(*read, Preferences{});
    EXPECT_FALSE(fs::exists(path_));
}

TEST_F(SettingsFileTest, FilesUpToTheLimitAreReadAndLargerOnesRefused) {
    fs::create_directories(path_.parent_path());
    const std::string body = R"({"glass_enabled": false})";
    // The JSON padded with spaces to exactly 16,384 bytes is read; one byte more is refused by
    // size alone.
    write_file(path_, body + std::string(16'384 - body.size(), ' '));
    const auto exact = load_preferences(path_);
    ASSERT_TRUE(exact) << exact.error().message();
    EXPECT_FALSE(exact->glass_enabled);

    write_file(path_, body + std::string(16'385 - body.size(), ' '));
    const auto large = load_preferences(path_);
    ASSERT_FALSE(large);
    EXPECT_EQ(large.error().message(), "App settings file is too large");
}

TEST_F(SettingsFileTest, AFileThatCannotBeReadIsNamed) {
    // A folder in place of the file gives the OS message after the step's headline.
    fs::create_directories(path_);  // a folder where the file should be
    const auto read = load_preferences(path_);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().message(), "Could not read app settings: Is a directory");

    write_file(temp_.path() / "plain", "x");
    // A plain file where a parent folder should be fails the same way, with its own OS reason.
    const auto not_a_folder = load_preferences(temp_.path() / "plain" / "settings.json");
    ASSERT_FALSE(not_a_folder);
    EXPECT_EQ(not_a_folder.error().headline(), "Could not read app settings");
    EXPECT_EQ(not_a_folder.error().message(), "Could not read app settings: Not a directory");
}

TEST_F(SettingsFileTest, ASaveWritesTheFileOnceAndOnlyWhenDue) {
    // With no save due, a save call writes nothing.
    app::appearance::save_preferences(*state_);
    EXPECT_FALSE(fs::exists(path_)) << "nothing was due";

    change_now();
    app::appearance::save_preferences(*state_);
    // A successful save clears the due mark and leaves the status empty.
    EXPECT_FALSE(state_->settings_save_due);
    EXPECT_EQ(read_file(path_), app::appearance::encode_preferences(Preferences{}));
    EXPECT_EQ(load_preferences(path_), Preferences{});
    EXPECT_EQ(state_->status, "");

    state_->preferences.motion = app::motion::MotionLevel::Off;
    // A glass strength of 2.0 comes back as 1.0 from the file while the state keeps 2.0.
    state_->preferences.glass_strength = 2.0f;  // written clamped, kept as it is
    change_now();
    app::appearance::save_preferences(*state_);
    const auto read = load_preferences(path_);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->motion, app::motion::MotionLevel::Off);
    EXPECT_EQ(read->glass_strength, 1.0f);
    EXPECT_EQ(state_->preferences.glass_strength, 2.0f);
    // The folder holds only the settings file afterwards, so the temporary file was renamed into
    // place.
    EXPECT_EQ(folder_files(path_.parent_path()), std::vector<std::string>{"settings.json"});
}

TEST_F(SettingsFileTest, WithoutASettingsPathNothingIsWritten) {
    // Without a path the due mark is still cleared, so the save is not tried again every frame.
    state_->settings_path.reset();
    change_now();
    app::appearance::save_preferences(*state_);
    EXPECT_FALSE(state_->settings_save_due);
    EXPECT_FALSE(fs::exists(path_.parent_path()));
    EXPECT_EQ(state_->status, "");
}

TEST_F(SettingsFileTest, AFailedSaveNamesTheStepKeepsTheOldFileAndWaitsForTheNextChange) {
    // The folder cannot be made below a file.
    write_file(temp_.path() / "plain", "x");
    state_->settings_path = temp_.path() / "plain" / "Inkvale" / "settings.json";
    change_now();
    app::appearance::save_preferences(*state_);
    // The status names the step that failed, and the due mark is cleared so the save waits for the
    // next change instead of retrying.
    EXPECT_EQ(state_->status, "Settings could not be saved: Could not create app settings folder");
    EXPECT_FALSE(state_->settings_save_due);

    // A non-empty folder in the file's place cannot be replaced; the temporary file goes away.
    state_->settings_path = path_;
    // A folder that has content cannot be replaced by the rename.
    fs::create_directories(path_ / "keep");
    change_now();
    app::appearance::save_preferences(*state_);
    EXPECT_EQ(state_->status, "Settings could not be saved: Could not replace app settings");
    // The only name left is the folder that stayed in the file's place, so the temporary file was
    // removed.
    EXPECT_EQ(folder_files(path_.parent_path()), std::vector<std::string>{"settings.json"});
    EXPECT_TRUE(fs::is_directory(path_ / "keep"));
    EXPECT_FALSE(state_->settings_save_due);
}

TEST_F(SettingsFileTest, AChangeIsWrittenOnceItRestedWithNoButtonHeld) {
    // The change rests 200 ms and the debounce asks for a frame 400 ms later, so the save falls
    // due 600 ms after the change.
    change_now();
    frame(200ms);
    EXPECT_FALSE(fs::exists(path_));
    EXPECT_EQ(driver_.repaint_in(), 400ms);

    // The slider is still held: the save waits for the release.
    driver_.harness.press_button();
    frame(300ms);
    frame(2s);
    EXPECT_FALSE(fs::exists(path_));
    EXPECT_EQ(driver_.repaint_in(), 400ms);
    EXPECT_TRUE(state_->settings_save_due);

    driver_.harness.release_button();
    // The first frame after the release writes the file, since the change has long rested by then.
    frame(16ms);
    EXPECT_TRUE(fs::exists(path_));
    EXPECT_FALSE(state_->settings_save_due);
    // Once nothing is due, no further frame is requested.
    EXPECT_EQ(driver_.repaint_in(), std::nullopt);

    // With nothing due the debounce does nothing at all.
    fs::remove(path_);
    frame(1s);
    EXPECT_FALSE(fs::exists(path_));
    EXPECT_EQ(driver_.repaint_in(), std::nullopt);
}

TEST_F(SettingsFileTest, TheAppearanceIsPublishedToTheWidgets) {
    state_->preferences.glass_enabled = false;
    state_->preferences.glass_strength = 0.4f;
    state_->preferences.motion = app::motion::MotionLevel::Calm;
    // apply_appearance publishes the motion level and a surface style into ui_memory, where
    // widgets read them back.
    app::appearance::apply_appearance(*state_);
    EXPECT_EQ(app::motion::motion_level(state_->ui_memory), app::motion::MotionLevel::Calm);
    const auto style = app::appearance::surface_style(state_->ui_memory);
    ASSERT_TRUE(style);
    EXPECT_FALSE(style->glass_enabled);
    EXPECT_EQ(style->strength, 0.4f);
    // The published style carries the state's own glass renderer.
    EXPECT_EQ(style->renderer, state_->glass_renderer);
}

}  // namespace
