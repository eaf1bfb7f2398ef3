/*
 * Runs the program twice in one process against a temporary data folder. The first run has a dirty
 * sample story, so it writes a recovery copy, and it is then dropped without an Exit request. The
 * second run's start-up scan finds that copy and opens the recovery window. A click on the copy's
 * restore button then loads the story, keeps it dirty, leaves the start screen and records where
 * it came from.
 */
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "app/app_driver.hpp"
#include "app/app_state.hpp"
#include "app/recovery_ui/recovery_schedule.hpp"
#include "model/new_story.hpp"
#include "model/sample_story.hpp"
#include "recovery/recovery_fixture.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The whole program in one process: a run that ends without an Exit request
// leaves its copy, and the next run offers it on the start screen.
TEST(RecoveryRoundTrip, ACopyLeftByARunThatDidNotExitIsOfferedAndRestored) {
    test_support::TempDir temp;
    // The guard covers these variables for the test's length. All but USERPROFILE point at the
    // temporary folder.
    recovery_test::EnvironmentGuard environment(
        {"LOCALAPPDATA", "APPDATA", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "HOME", "USERPROFILE"});
    for (const char* name : {"LOCALAPPDATA", "APPDATA", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "HOME"}) {
        environment.set(name, temp.path().string());
    }
    test_support::AppDriver driver;
    // This runs up to 2000 frames, 5 ms of real time apart, without moving the fake clock, so the
    // worker threads can finish.
    const auto until = [&](app::AppState& state, const auto& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            std::this_thread::sleep_for(5ms);
            driver.frame(state, 0ms);
        }
        ASSERT_TRUE(done());
    };

    // The states as the program builds them for "--demo" and for no
    // arguments, without the window's textures.
    auto first = driver.plain_state();
    first->story = model::sample_story();
    first->dirty = true;
    first->start_screen = false;
    // The recovery minute counts from the current fake time.
    first->recovery_due = driver.time->monotonic;
    app::recovery_ui::start_recovery_scan(*first, driver.gui, false);
    const std::string title = first->story.title;
    // Fake-clock frames carry the first run past the minute mark, so its copy gets written.
    driver.frames(*first, 10, 6s);
    until(*first, [&] { return !first->recovery_write && !first->recovery_scan; });
    EXPECT_EQ(first->recovery_status, "Recovery copy is up to date");
    // Destroying the state ends the run without Exit, and its copy stays on disk.
    first.reset();

    auto second = driver.plain_state();
    second->story = model::new_story("Untitled story", 1600, 9600);
    second->recovery_due = driver.time->monotonic;
    app::recovery_ui::start_recovery_scan(*second, driver.gui, false);
    until(*second, [&] { return !second->recovery_scan; });
    ASSERT_EQ(second->recovery_entries.size(), 1u);
    EXPECT_EQ(second->recovery_entries[0].title, title);
    EXPECT_TRUE(second->recovery_window_open);
    driver.frames(*second, 3);

    ImGuiWindow* list = nullptr;
    // The last active window whose name holds recovery_copy_list is the copy list.
    for (ImGuiWindow* window : driver.harness.context()->Windows) {
        if (std::string(window->Name).find("recovery_copy_list") != std::string::npos && window->Active) list = window;
    }
    ASSERT_NE(list, nullptr);
    // "Restore copy" is the row's last widget, 8 points inside its frame.
    driver.harness.move_pointer(ImVec2(list->Pos.x + 20.0f, list->Pos.y + list->ContentSize.y - 14.0f));
    // Hover, press and release fall in separate frames, so ImGui sees a complete click.
    driver.frame(*second);
    driver.harness.press_button();
    driver.frame(*second);
    driver.harness.release_button();
    driver.frames(*second, 2);
    EXPECT_FALSE(second->recovery_window_open);
    EXPECT_EQ(second->story.title, title);
    EXPECT_TRUE(second->dirty);
    EXPECT_FALSE(second->start_screen);
    ASSERT_TRUE(second->restored_from);
    EXPECT_FALSE(second->error_message) << *second->error_message;
}

}  // namespace
