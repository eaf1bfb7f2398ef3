/*
 * Drives ImGui frames through the test harness and checks that synthetic clicks, modified key taps
 * and typed text reach widgets the way a user's input would. Each test keeps one lambda that draws
 * its screen, and every harness call runs it for the frames it needs. Widget rectangles captured
 * while drawing one frame therefore aim the input sent on the next.
 */
#include "app/imgui_harness.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using test_support::ImGuiHarness;

// Records the button's centre on every draw so a later click can aim at it. The window is pinned
// at 100,100, so a click at 5,5 lands outside it.
struct ButtonScreen {
    int presses = 0;
    ImVec2 centre{};

    void draw() {
        ImGui::SetNextWindowPos({100.0f, 100.0f});
        ImGui::Begin("screen", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        if (ImGui::Button("Press me")) ++presses;
        centre = {(ImGui::GetItemRectMin().x + ImGui::GetItemRectMax().x) * 0.5f,
                  (ImGui::GetItemRectMin().y + ImGui::GetItemRectMax().y) * 0.5f};
        ImGui::End();
    }
};

TEST(ImGuiHarness, AClickPressesTheButtonUnderThePointerOnce) {
    ImGuiHarness harness;
    ButtonScreen screen;
    const auto ui = [&] { screen.draw(); };
    harness.run_frame(ui);
    harness.click({5.0f, 5.0f}, ui);  // outside the button
    EXPECT_EQ(screen.presses, 0);
    // The click uses the centre recorded on the previous frame. The extra frames after it check
    // that one click counts only once while frames keep running.
    harness.click(screen.centre, ui);
    harness.run_frames(3, ui);
    EXPECT_EQ(screen.presses, 1);
}

TEST(ImGuiHarness, TypedTextAndModifiedKeysReachATextField) {
    ImGuiHarness harness;
    std::string text = "old";
    ImVec2 field{};
    const auto ui = [&] {
        ImGui::SetNextWindowPos({0.0f, 0.0f});
        ImGui::Begin("form", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        char buffer[64];
        text.copy(buffer, sizeof(buffer) - 1);
        buffer[std::min(text.size(), sizeof(buffer) - 1)] = '\0';
        if (ImGui::InputText("##name", buffer, sizeof(buffer))) text = buffer;
        field = ImGui::GetItemRectMin();
        ImGui::End();
    };
    harness.run_frame(ui);
    // Clicking a few pixels inside the field's top-left corner gives it keyboard focus before any
    // keys are sent.
    harness.click({field.x + 4.0f, field.y + 4.0f}, ui);
    harness.tap_key(GLFW_KEY_A, {.ctrl = true}, ui);  // select all
    // type_text takes no ui, so the two frames below are what deliver the typed characters to the
    // focused field.
    harness.type_text("Mira");
    harness.run_frames(2, ui);
    EXPECT_EQ(text, "Mira");
}

}  // namespace
