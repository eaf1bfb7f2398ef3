/*
 * Runs a few ImGui frames through the harness and checks two placement helpers against a 640 by
 * 400 display. begin_fitted_window must make an auto-sized window at least as wide as its title
 * bar needs and keep it on the display. fit_next_window_to_display, called before a popup begins,
 * must keep a long menu on the display and let it scroll. After the frames, each window is read
 * back from the ImGui context, either by its name or from the open popup stack.
 */
#include "app/ui/window_fit.hpp"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <string>

#include "app/imgui_harness.hpp"

namespace {

const ImVec2 display{640.0f, 400.0f};
constexpr ImGuiWindowFlags auto_size = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize;

class WindowFit : public ::testing::Test {
protected:
    // Finds the window by its name, which is also its title; the result is null if that window was
    // never begun.
    ImGuiWindow* window(const char* name) const { return ImGui::FindWindowByName(name); }

    test_support::ImGuiHarness harness{display};
};

// The whole rectangle, position plus size, must lie within 0..640 by 0..400; touching an edge
// still counts as inside.
bool inside_display(const ImGuiWindow& window) {
    return window.Pos.x >= 0.0f && window.Pos.y >= 0.0f && window.Pos.x + window.Size.x <= display.x &&
           window.Pos.y + window.Size.y <= display.y;
}

TEST_F(WindowFit, AWindowIsAtLeastAsWideAsItsTitleBarNeeds) {
    bool open = true;
    harness.run_frames(3, [&] {
        if (app::ui::begin_fitted_window("Something needs attention", &open, auto_size)) ImGui::TextUnformatted("Hi");
        ImGui::End();
    });
    const ImGuiWindow* fitted = window("Something needs attention");
    ASSERT_NE(fitted, nullptr);
    const ImGuiStyle& style = ImGui::GetStyle();
    // The width the title bar needs, as the test counts it: the label, frame padding on both
    // sides, a square of the font's size, and the inner spacing.
    const float title = ImGui::CalcTextSize("Something needs attention").x + 2.0f * style.FramePadding.x +
                        ImGui::GetFontSize() + style.ItemInnerSpacing.x;
    EXPECT_GE(fitted->Size.x, title);
}

TEST_F(WindowFit, WindowsAndMenusStayInsideTheDisplay) {
    // A window asked to stand past the bottom-right corner, taller than the display.
    harness.run_frames(3, [&] {
        // The position is imposed on every frame, only 40 by 20 points short of the corner, and
        // forty lines make the window taller than 400.
        ImGui::SetNextWindowPos({600.0f, 380.0f}, ImGuiCond_Always);
        if (app::ui::begin_fitted_window("Export complete", nullptr, auto_size)) {
            for (int i = 0; i < 40; ++i) ImGui::Text("Written file number %d", i);
        }
        ImGui::End();
    });
    const ImGuiWindow* fitted = window("Export complete");
    ASSERT_NE(fitted, nullptr);
    EXPECT_TRUE(inside_display(*fitted)) << fitted->Pos.x << ", " << fitted->Pos.y;

    // A long menu opened under a button near the bottom: moved up, and it scrolls.
    const ImGuiID menu = ImHashStr("long_menu");
    harness.run_frames(4, [&] {
        ImGui::Begin("host");
        // The popup is opened on the first frame only and stays open through the other three.
        if (!ImGui::IsPopupOpen(menu, ImGuiPopupFlags_None)) ImGui::OpenPopupEx(menu);
        ImGui::SetNextWindowPos({500.0f, 350.0f});
        app::ui::fit_next_window_to_display(menu);
        if (ImGui::BeginPopupEx(menu, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoTitleBar)) {
            for (int i = 0; i < 40; ++i) ImGui::Selectable(("Location " + std::to_string(i)).c_str());
            ImGui::EndPopup();
        }
        ImGui::End();
    });
    // The popup is taken from the last entry of the open popup stack rather than looked up by
    // name.
    const ImGuiWindow* popup = ImGui::GetCurrentContext()->OpenPopupStack.back().Window;
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(inside_display(*popup)) << popup->Pos.x << ", " << popup->Pos.y << " size " << popup->Size.x
                                        << " x " << popup->Size.y;
    // ScrollMax.y above zero means the entries are taller than the fitted window, so the later
    // ones are reached by scrolling.
    EXPECT_GT(popup->ScrollMax.y, 0.0f) << "the menu scrolls to its last entry";
}

}  // namespace
