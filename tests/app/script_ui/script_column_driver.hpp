#pragma once

// The canvas with its script column shown and a few beats.

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "app/canvas/canvas_driver.hpp"
#include "app/widget_probe.hpp"

namespace script_test {

inline model::Panel beat_at(std::uint64_t id, float y, float height) {
    model::Panel beat;
    beat.id = id;
    beat.y = y;
    beat.height = height;
    return beat;
}

class ScriptColumnFrames : public canvas_test::CanvasFrames {
protected:
    void SetUp() override {
        CanvasFrames::SetUp();
        chapter().panels.clear();  // a new story starts with beats of its own
        state_->script_column_shown = true;
    }

    // Beats of the active chapter, ids from 501 on.
    void beats(std::initializer_list<std::pair<float, float>> bands) {
        std::uint64_t id = 501;
        for (const auto& [y, height] : bands) {
            chapter().panels.push_back(beat_at(id, y, height));
            ++id;
        }
        ++state_->edit_generation;
    }

    bool click(std::string_view text, int button = GLFW_MOUSE_BUTTON_LEFT) {
        return test_support::click_text(driver_, *state_, text, button);
    }
    void hover(ImVec2 at) {
        driver_.harness.move_pointer(at);
        frames(3);
    }
    // Scrolls the canvas so that its top shows chapter y `top`.
    void scroll_to(float top) {
        state_->canvas_view.pending_top = top;
        frames(2);
    }
};

}  // namespace script_test
