/*
 * Tests of the canvas toolbar menus and palette buttons. CanvasMenus runs the whole program
 * through CanvasFrames, clicks painted labels by text, then checks the app state and what later
 * frames show. PaletteButtons draws single widgets through WidgetTest's frame and reads their
 * results directly. Most tests run two frames before a click so that the labels have been painted
 * and can be found.
 */
#include <gtest/gtest.h>

#include "app/canvas/tool_palette.hpp"
#include "app/canvas/tool_shelf.hpp"
#include "app/context_ui/context_menu.hpp"
#include "app/history/history.hpp"
#include "app/lasso_ui/direction_menu.hpp"
#include "app/spacing_ui/crossing_objects_menu.hpp"
#include "app/widget_probe.hpp"
#include "canvas_driver.hpp"
#include "app/motion/widget_fixture.hpp"

namespace {

using app::canvas::CanvasTool;

class CanvasMenus : public canvas_test::CanvasFrames {
protected:
    // Returns whether the label was found and clicked, so a test can assert on it before reading
    // state.
    bool click(std::string_view text) { return test_support::click_text(driver_, *state_, text); }
};

// With Glint active, the menu button reads Glint and opens a menu that lists Motion Blur. Choosing
// Wind switches the tool and closes the menu, so only the button's new Wind label remains.
TEST_F(CanvasMenus, TheEffectsMenuSwitchesTheToolAndCloses) {
    state_->active_tool = CanvasTool::Glint;
    frames(2);
    ASSERT_TRUE(click("Glint"));  // the menu button names the active effect
    ASSERT_TRUE(test_support::shows_text("Motion Blur"));
    ASSERT_TRUE(click("Wind"));
    EXPECT_EQ(state_->active_tool, CanvasTool::Wind);
    EXPECT_FALSE(app::context_ui::context_menu_open());
    EXPECT_FALSE(test_support::shows_text("Motion Blur"));
    EXPECT_TRUE(test_support::shows_text("Wind"));
}

TEST_F(CanvasMenus, EffectsButtonNamesTheEffectTool) {
    EXPECT_STREQ(app::canvas::effects_label(CanvasTool::MotionBlur), "Blur");
    EXPECT_STREQ(app::canvas::effects_label(CanvasTool::Glint), "Glint");
    EXPECT_STREQ(app::canvas::effects_label(CanvasTool::Wind), "Wind");
    // A tool that is not an effect, such as Brush, gets the general "Effects" label; MotionBlur is
    // shortened to "Blur".
    EXPECT_STREQ(app::canvas::effects_label(CanvasTool::Brush), "Effects");
}

TEST_F(CanvasMenus, TheSnipsMenuOpensTheSnippetPicker) {
    frames(2);
    ASSERT_TRUE(click("Snips"));
    ASSERT_TRUE(click("Character snippet"));
    ASSERT_TRUE(state_->snippet_editor);
    EXPECT_EQ(state_->snippet_editor->kind, app::snippet_ui::SnippetKind::Character);
}

TEST_F(CanvasMenus, TheSnapToggleFlipsSnappingAndDropsTheGuides) {
    state_->snap_settings.snap_enabled = true;
    // One placeholder guide is added so that clearing the guides can be seen.
    state_->snap_guides.push_back({});
    frames(2);
    ASSERT_TRUE(click("Snap"));
    EXPECT_FALSE(state_->snap_settings.snap_enabled);
    EXPECT_TRUE(state_->snap_guides.empty());
    // The preferences are copied only during a frame, so frames run before they are checked.
    frames(2);
    EXPECT_FALSE(state_->preferences.snap_enabled);  // the frame copies it for the settings file
}

TEST_F(CanvasMenus, UncheckingObjectsLeavesTheOtherSnapsOn) {
    frames(2);
    const auto snap = test_support::find_text("Snap");
    ASSERT_TRUE(snap);
    // The settings button sits right of the toggle.
    test_support::click_at(driver_, *state_, {snap->rect.Max.x + 31.0f, snap->rect.GetCenter().y});
    // Unchecking Objects must leave the canvas and spacing snaps on.
    ASSERT_TRUE(click("Objects"));
    EXPECT_FALSE(state_->snap_settings.snap_objects);
    EXPECT_TRUE(state_->snap_settings.snap_canvas);
    EXPECT_TRUE(state_->snap_settings.snap_spacing);
    frames(2);
    EXPECT_FALSE(state_->preferences.snap_objects);
}

TEST_F(CanvasMenus, TheScriptCheckboxShowsAndHidesTheColumn) {
    zoom(0.5f);  // room for the column's caption beside the page
    frames(2);
    ASSERT_TRUE(click("Script"));
    EXPECT_TRUE(state_->script_column_shown);
    EXPECT_TRUE(test_support::shows_text("SCRIPT"));
}

class PaletteButtons : public test_support::WidgetTest {};

// A fresh story has nothing to undo or redo. Recording a step before an edit enables Undo, and an
// undo then enables Redo.
TEST_F(PaletteButtons, UndoIsDisabledUntilTheFirstEditAndRedoUntilAnUndo) {
    app::AppState state;
    state.story = model::new_story("Fresh", 800, 6400);
    bool undo_enabled = true;
    bool redo_enabled = true;
    const auto draw = [&](app::motion::MotionContext& context) {
        undo_enabled = app::canvas::undo_button(state, context).enabled;
        redo_enabled = app::canvas::redo_button(state, context).enabled;
    };
    frame(draw);
    EXPECT_FALSE(undo_enabled);
    EXPECT_FALSE(redo_enabled);

    // The undo step is recorded before the title changes, so undo has a state to return to.
    app::history::record_undo_step(state);
    state.story.title = "Edited";
    frame(draw);
    EXPECT_TRUE(undo_enabled);
    app::history::undo(state);
    frame(draw);
    EXPECT_TRUE(redo_enabled);
}

TEST_F(PaletteButtons, FollowingTheStrokeHidesTheAngle) {
    bool follow = true;
    float angle = 30.0f;
    frame([&](app::motion::MotionContext&) { app::lasso_ui::direction_menu(follow, angle); });
    EXPECT_TRUE(test_support::shows_text("Follow stroke"));
    // While follow is true, the angle label is not painted; with follow false, "30°" appears.
    EXPECT_FALSE(test_support::shows_text("30°"));
    follow = false;
    frame([&](app::motion::MotionContext&) { app::lasso_ui::direction_menu(follow, angle); });
    EXPECT_TRUE(test_support::shows_text("30°"));
}

TEST_F(PaletteButtons, CrossingObjectsIsAChoiceOfTwo) {
    app::spacing_ui::CrossingMode crossing = app::spacing_ui::CrossingMode::KeepPosition;
    const auto draw = [&](app::motion::MotionContext&) { app::spacing_ui::crossing_objects_menu(crossing); };
    frame(draw);
    EXPECT_TRUE(test_support::shows_text("Crossing objects"));
    const auto choice = test_support::find_text("Move with lower artwork");
    ASSERT_TRUE(choice);
    // harness.click runs its own frames, so it is given a draw callback that opens the "widgets"
    // window with the fixture's memory, time and window width.
    harness.click(choice->centre(), [&] {
        app::motion::MotionContext context{memory, now, {}};
        ImGui::SetNextWindowPos({0.0f, 0.0f});
        ImGui::SetNextWindowSize({window_width, 300.0f});
        ImGui::Begin("widgets", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        draw(context);
        ImGui::End();
    });
    // Clicking the second choice sets the mode to MoveWithLowerArtwork.
    EXPECT_EQ(crossing, app::spacing_ui::CrossingMode::MoveWithLowerArtwork);
}

}  // namespace
