#pragma once

// The program's frames on a chapter with a few layers, and pointer gestures
// on it in chapter pixels.

#include <gtest/gtest.h>

#include <memory>

#include "app/app_driver.hpp"
#include "canvas_fixtures.hpp"
#include "model/new_story.hpp"

namespace canvas_test {

class CanvasFrames : public ::testing::Test {
protected:
    void SetUp() override {
        state_ = driver_.plain_state();
        state_->story = model::new_story("Canvas", 800, 6400);
        state_->start_screen = false;
        state_->script_column_shown = false;
        state_->snap_settings.snap_enabled = false;
        chapter().layers = {shape(101, 100, 100, 200, 100), shape(102, 400, 100, 200, 100),
                            shape(103, 150, 120, 100, 60)};
        state_->story.next_id = 1000;
        zoom(1.0f);
    }

    model::Chapter& chapter() { return state_->story.chapters[0]; }
    model::Layer& layer(std::uint64_t id) {
        for (model::Layer& layer : chapter().layers) {
            if (layer.id == id) return layer;
        }
        ADD_FAILURE() << "no layer " << id;
        return chapter().layers.front();
    }

    // Fixes the zoom and draws a frame so that the page's place is known.
    void zoom(float value) {
        state_->canvas_view.zoom = value;
        state_->canvas_view.fit = false;
        frame();
    }

    void frame() { driver_.frame(*state_); }
    void frames(int count) { driver_.frames(*state_, count); }

    // The screen point of a chapter point on the page drawn last.
    ImVec2 screen(model::Point point) const {
        const float z = state_->canvas_view.zoom;
        return {state_->canvas_page_rect.min_x + point.x * z, state_->canvas_page_rect.min_y + point.y * z};
    }

    void move_to(model::Point point) { driver_.harness.move_pointer(screen(point)); }

    void click(model::Point point, int button = GLFW_MOUSE_BUTTON_LEFT) {
        move_to(point);
        frame();
        driver_.harness.press_button(button);
        frame();
        driver_.harness.release_button(button);
        frame();
    }

    void press(model::Point point) {
        move_to(point);
        frame();
        driver_.harness.press_button();
        frame();
    }

    // Moves the held pointer to `to` in `steps` frames.
    void drag_to(model::Point from, model::Point to, int steps = 4) {
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            move_to({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            frame();
        }
    }

    void release() {
        driver_.harness.release_button();
        frame();
    }

    void drag(model::Point from, model::Point to, int steps = 4) {
        press(from);
        drag_to(from, to, steps);
        release();
    }

    void hold_key(int key) {
        driver_.harness.press_key(key);
        frame();
    }
    void let_go_key(int key) {
        driver_.harness.release_key(key);
        frame();
    }

    test_support::AppDriver driver_;
    std::unique_ptr<app::AppState> state_;
};

}  // namespace canvas_test
