#pragma once

// A headless frame loop for the animated widgets: the interface fonts, one
// window at the top left, the widgets' memory, a frame clock and a record of
// the repaints they asked for.

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <vector>

#include "app/imgui_harness.hpp"
#include "app/motion/motion_context.hpp"
#include "app/motion/motion_level.hpp"
#include "app/ui_memory/ui_memory.hpp"

namespace test_support {

class WidgetTest : public ::testing::Test {
protected:
    // One frame with `ui` drawn inside the window; the clock then moves on
    // by one frame.
    void frame(const std::function<void(app::motion::MotionContext&)>& ui) {
        harness.run_frame([&] {
            app::motion::MotionContext context{memory, now, [this](double seconds) { repaints.push_back(seconds); }};
            ImGui::SetNextWindowPos({0.0f, 0.0f});
            ImGui::SetNextWindowSize({window_width, 300.0f});
            ImGui::Begin("widgets", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
            ui(context);
            draw_list = ImGui::GetWindowDrawList();
            ImGui::End();
        });
        now += ImGuiHarness::frame_seconds;
    }

    void frames(int count, const std::function<void(app::motion::MotionContext&)>& ui) {
        for (int i = 0; i < count; ++i) frame(ui);
    }

    // True when the window's last frame painted a vertex of exactly `color`.
    [[nodiscard]] bool painted(ImU32 color) const {
        for (const ImDrawVert& vertex : draw_list->VtxBuffer) {
            if (vertex.col == color) return true;
        }
        return false;
    }

    float window_width = 400.0f;
    ImGuiHarness harness;
    app::ui_memory::UiMemory memory;
    double now = 100.0;
    std::vector<double> repaints;
    ImDrawList* draw_list = nullptr;
};

}  // namespace test_support
