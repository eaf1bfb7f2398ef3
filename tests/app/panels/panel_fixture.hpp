#pragma once

// Runs the whole frame of a plain application state (sample story, past the
// start screen) and clicks at painted texts, as a user would.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <memory>
#include <string_view>

#include "app/app_driver.hpp"
#include "app/panels/painted_text_probe.hpp"
#include "model/sample_story.hpp"

namespace test_support {

class PanelTest : public ::testing::Test {
protected:
    PanelTest() {
        state = driver.plain_state();
        state->story = model::sample_story();
        state->start_screen = false;
    }

    void frame() { driver.frame(*state); }
    void frames(int count) { driver.frames(*state, count); }

    // Points at `at`, then presses and releases there in frames of their own,
    // and lets one more frame run: a menu the click opened is laid out hidden
    // in its first frame.
    void click_at(ImVec2 at, int button = GLFW_MOUSE_BUTTON_LEFT) {
        driver.harness.move_pointer(at);
        frame();
        driver.harness.press_button(button);
        frame();
        driver.harness.release_button(button);
        frames(2);
    }

    // Waits first, so that an earlier click does not pair with the first click
    // here into a double click of its own.
    void double_click_at(ImVec2 at) {
        frames(static_cast<int>(ImGui::GetIO().MouseDoubleClickTime / 0.016f) + 1);
        click_at(at);
        driver.harness.press_button();
        frame();
        driver.harness.release_button();
        frame();
    }

    void hover(ImVec2 at) {
        driver.harness.move_pointer(at);
        frames(2);
    }

    // Clicks the centre of the first painted `text` (spaces ignored) inside
    // windows whose name starts with `window`; fails the test when none shows.
    bool click_text(std::string_view text, std::string_view window = {}, int button = GLFW_MOUSE_BUTTON_LEFT) {
        const auto rect = find_painted(text, window);
        EXPECT_TRUE(rect.has_value()) << "not painted: " << text;
        if (!rect) return false;
        click_at(rect->GetCenter(), button);
        return true;
    }

    bool hover_text(std::string_view text, std::string_view window = {}) {
        const auto rect = find_painted(text, window);
        EXPECT_TRUE(rect.has_value()) << "not painted: " << text;
        if (!rect) return false;
        hover(rect->GetCenter());
        return true;
    }

    static ImGuiWindow* window(const char* name) { return ImGui::FindWindowByName(name); }

    AppDriver driver;
    std::unique_ptr<app::AppState> state;
};

}  // namespace test_support
