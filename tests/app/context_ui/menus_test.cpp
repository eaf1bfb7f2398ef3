/*
 * Checks the shared context menu and menu button widgets in a bare window. ui() clears the
 * registered owners and draws one button whose context menu holds a live item and a disabled one,
 * plus one menu button. click() finds a label, clicks it and runs two frames. Tests then read the
 * drawn text, the opened counter and the menu-open flag, and for the glass style they read the
 * draw commands of the last frame.
 */
#include "app/context_ui/context_menu.hpp"

#include <gtest/gtest.h>

#include <string>

#include "app/app_state.hpp"
#include "app/appearance/surface_style.hpp"
#include "app/context_ui/menu_button.hpp"
#include "app/context_ui/menu_item.hpp"
#include "app/imgui_harness.hpp"
#include "app/motion/motion_button.hpp"
#include "app/widget_probe.hpp"

namespace {

using test_support::shows_text;

// A window with one button that has a context menu and one menu button.
class MenusTest : public ::testing::Test {
protected:

    void ui() {
        // Cleared every frame, so the owner count checks only this frame's registration.
        state.context_menu_owners.clear();
        app::motion::MotionContext motion{state.ui_memory, ImGui::GetTime(), {}};
        const app::context_ui::MenuPaint paint{motion, state.glass_arena};
        ImGui::SetNextWindowPos({0.0f, 0.0f});
        ImGui::SetNextWindowSize({600.0f, 400.0f});
        ImGui::Begin("screen", nullptr, ImGuiWindowFlags_NoDecoration);
        const auto owner = app::motion::show(app::motion::motion_button("Chapter row"), motion);
        app::context_ui::context_menu(state, paint, owner, [&] {
            // Only the live item counts clicks, so opened shows how many clicks reached it.
            if (app::context_ui::menu_item(motion, "Open chapter").clicked) ++opened;
            // The third argument false draws this item disabled.
            app::context_ui::menu_item(motion, "Read", false);
        });
        app::context_ui::menu_button(paint, "Menu", std::nullopt,
                                     [&] { app::context_ui::menu_item(motion, "Entry"); });
        ImGui::End();
    }
    void frames(int count) { harness.run_frames(count, [this] { ui(); }); }
    void click(std::string_view text, int button = GLFW_MOUSE_BUTTON_LEFT) {
        const auto found = test_support::find_text(text);
        ASSERT_TRUE(found) << text;
        harness.click(found->centre(), [this] { ui(); }, button);
        frames(2);
    }

    // Whether the draw data of the last frame holds a glass paint.
    static bool paints_glass() {
        // Glass shows up as a draw command whose user callback is glass_draw_callback, and
        // scanning every command list finds it whichever window drew it.
        const ImDrawData* data = ImGui::GetDrawData();
        for (int i = 0; i < data->CmdListsCount; ++i) {
            for (const ImDrawCmd& command : data->CmdLists[i]->CmdBuffer) {
                if (command.UserCallback == app::glass::glass_draw_callback) return true;
            }
        }
        return false;
    }

    test_support::ImGuiHarness harness{{600.0f, 400.0f}};
    app::AppState state;
    int opened = 0;
};

TEST_F(MenusTest, SecondaryClickOpensTheOwnersMenuAndAnItemClosesIt) {
    frames(2);
    EXPECT_EQ(state.context_menu_owners.size(), 1u) << "the owner registers every frame";
    click("Chapter row", GLFW_MOUSE_BUTTON_RIGHT);
    EXPECT_TRUE(shows_text("Open chapter"));
    EXPECT_TRUE(app::context_ui::context_menu_open());
    click("Read");
    // A click on a disabled item must leave the menu open.
    EXPECT_TRUE(shows_text("Open chapter")) << "a disabled item does nothing";
    click("Open chapter");
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(shows_text("Open chapter"));
    EXPECT_FALSE(app::context_ui::context_menu_open());
}

TEST_F(MenusTest, MenuButtonTogglesItsMenu) {
    frames(2);
    click("Menu");
    EXPECT_TRUE(shows_text("Entry"));
    click("Menu");
    EXPECT_FALSE(shows_text("Entry"));
}

TEST_F(MenusTest, GlassShowsBehindMenusOnlyWhileGlassIsOn) {
    // The last field of the surface style switches glass: it starts off, and later it is turned on
    // while the menu is still open.
    app::appearance::set_surface_style(state.ui_memory, {state.glass_renderer, 0.65f, false});
    frames(2);
    click("Menu");
    ASSERT_TRUE(shows_text("Entry"));
    EXPECT_FALSE(paints_glass());
    app::appearance::set_surface_style(state.ui_memory, {state.glass_renderer, 0.65f, true});
    frames(2);
    // Two frames after glass is turned on, the open menu paints it.
    EXPECT_TRUE(paints_glass());
    EXPECT_TRUE(shows_text("Entry"));
}

}  // namespace
