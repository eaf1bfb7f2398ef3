#pragma once

// A running application state in a headless GUI context with the real fonts,
// for tests that look at screens the way a user does.

#include <gtest/gtest.h>

#include <memory>

#include "app/app_driver.hpp"
#include "app/app_state.hpp"
#include "app/widget_probe.hpp"
#include "model/new_story.hpp"

namespace test_support {

class ScreenTest : public ::testing::Test {
protected:
    explicit ScreenTest(ImVec2 display_size = {1280.0f, 760.0f}) : driver(display_size) {
        state = driver.plain_state();
    }

    // A story open in the workspace (the start screen left).
    void open_new_story() {
        state->story = model::new_story("Untitled story", 1600, 9600);
        state->start_screen = false;
    }

    void frames(int count = 3) { driver.frames(*state, count); }
    bool click(std::string_view text) { return click_text(driver, *state, text); }

    AppDriver driver;
    std::unique_ptr<app::AppState> state;
};

}  // namespace test_support
