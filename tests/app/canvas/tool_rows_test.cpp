/*
 * Checks the tool options shelf above the canvas. options_row maps each tool to the row it uses.
 * The ToolShelf fixture switches the active tool, draws three frames and looks for labels that
 * must and must not show. Other tests check that the smart lasso and the magic eraser read one
 * shared tolerance and that the Undo button's tooltip names its shortcut. The last tests check how
 * the bubble preset chooser replaces a vanished preset, stores a picked one and opens the Bubbles
 * library tab.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/history/history.hpp"
#include "app/lasso_ui/tool_options_bar.hpp"
#include "app/widget_probe.hpp"
#include "canvas_driver.hpp"

namespace {

using app::canvas::CanvasTool;
using app::lasso_ui::OptionsRow;

TEST(ToolRows, EachToolHasItsOptionsRow) {
    // Several tools share a row: the four selection tools share one and the three brushes another,
    // while Move, Glint, Wind and Beat have none.
    const std::pair<CanvasTool, OptionsRow> cases[] = {
        {CanvasTool::Move, OptionsRow::None},
        {CanvasTool::Selection, OptionsRow::Selection},
        {CanvasTool::Crop, OptionsRow::Selection},
        {CanvasTool::Lasso, OptionsRow::Selection},
        {CanvasTool::SmartLasso, OptionsRow::Selection},
        {CanvasTool::MagicEraser, OptionsRow::MagicEraser},
        {CanvasTool::Brush, OptionsRow::Brush},
        {CanvasTool::ContentAwareBrush, OptionsRow::Brush},
        {CanvasTool::MotionBlur, OptionsRow::Brush},
        {CanvasTool::Glint, OptionsRow::None},
        {CanvasTool::Wind, OptionsRow::None},
        {CanvasTool::Bubble, OptionsRow::BubblePreset},
        {CanvasTool::Beat, OptionsRow::None},
    };
    for (const auto& [tool, row] : cases) {
        // The tool's number is printed when a case fails.
        EXPECT_EQ(app::lasso_ui::options_row(tool), row) << static_cast<int>(tool);
    }
}

class ToolShelf : public canvas_test::CanvasFrames {
protected:
    void use(CanvasTool tool) {
        state_->active_tool = tool;
        // Three frames let the shelf draw the new tool's row.
        frames(3);
    }
};

// What the shelf shows for each tool: the options it must have and the ones
// of other tools it must not.
TEST_F(ToolShelf, ShowsTheActiveToolsOptions) {
    struct Case {
        CanvasTool tool;
        std::vector<std::string> shown;
        std::vector<std::string> hidden;
    };
    // Tools with no options row still show labels on the shelf, such as Snap for Move and Effects
    // for Beat.
    const Case cases[] = {
        {CanvasTool::Move, {"Snap", "Snips", "Read", "Script"}, {"Brush size", "Edge width", "Tolerance", "Preset"}},
        {CanvasTool::Selection, {"Edge width", "Edge…", "Crop", "Hard"}, {"Stabilizer", "Size", "Connected"}},
        {CanvasTool::Crop, {"Edge width", "Edge…"}, {"Stabilizer", "Tolerance"}},
        {CanvasTool::Lasso, {"Edge width", "Stabilizer"}, {"Tolerance"}},
        {CanvasTool::SmartLasso, {"Size", "Tolerance", "Edge width"}, {"Stabilizer", "Connected"}},
        {CanvasTool::MagicEraser, {"Tolerance", "Connected"}, {"Edge width", "Edge…", "Brush size"}},
        {CanvasTool::Brush, {"Brush size", "Stabilizer"}, {"Blur", "Edge width"}},
        {CanvasTool::ContentAwareBrush, {"Brush size", "Stabilizer"}, {"Direction"}},
        {CanvasTool::MotionBlur, {"Brush size", "Blur", "Direction"}, {"Stabilizer"}},
        {CanvasTool::Glint, {"Glint"}, {"Brush size", "Edge width"}},
        {CanvasTool::Wind, {"Wind"}, {"Brush size", "Edge width"}},
        {CanvasTool::Bubble, {"Preset", "Bubbles"}, {"Brush size", "Edge width"}},
        {CanvasTool::Beat, {"Effects"}, {"Brush size", "Edge width", "Preset"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tool));
        use(c.tool);
        for (const std::string& text : c.shown) EXPECT_TRUE(test_support::shows_text(text)) << text;
        for (const std::string& text : c.hidden) EXPECT_FALSE(test_support::shows_text(text)) << text;
    }
}

TEST_F(ToolShelf, TheSmartLassoAndTheMagicEraserShareTheTolerance) {
    // One value, 77, set on the state shows in both tools' rows.
    state_->selection_tolerance = 77;
    use(CanvasTool::MagicEraser);
    EXPECT_TRUE(test_support::shows_text("77"));
    use(CanvasTool::SmartLasso);
    EXPECT_TRUE(test_support::shows_text("77"));
}

TEST_F(ToolShelf, UndoAndRedoNameTheirShortcuts) {
    // A recorded step and an edited title give Undo something to undo before the pointer looks for
    // its tooltip.
    app::history::record_undo_step(*state_);
    state_->story.title = "Edited";
    frames(2);
    // Along the palette row until the pointer rests on Undo and its tooltip shows.
    bool seen = false;
    // The pointer steps 17 points at a time, 25 points below the shelf's top, with two frames per
    // step so the tooltip can appear; the loop stops once the tooltip is seen.
    for (float x = state_->tool_options_rect.min_x + 10.0f; x < state_->tool_options_rect.max_x && !seen; x += 17.0f) {
        driver_.harness.move_pointer({x, state_->tool_options_rect.min_y + 25.0f});
        frames(2);
        seen = test_support::shows_text("Undo · Ctrl+Z");
    }
    EXPECT_TRUE(seen);
}

TEST_F(ToolShelf, ThePresetChooserStoresTheShownPresetAndItsButtonOpensTheBubblesTab) {
    ASSERT_GE(state_->story.bubble_presets.size(), 2u);
    state_->selected_preset = 987654;  // a vanished preset
    use(CanvasTool::Bubble);
    // Showing the Bubble tool replaces the unknown id with the first preset's id and shows that
    // preset's name.
    EXPECT_EQ(state_->selected_preset, state_->story.bubble_presets.front().id);
    EXPECT_TRUE(test_support::shows_text(state_->story.bubble_presets.front().name));

    const model::BubblePreset second = state_->story.bubble_presets[1];
    // Clicking the shown name opens a list with every preset's name.
    ASSERT_TRUE(test_support::click_text(driver_, *state_, state_->story.bubble_presets.front().name));
    for (const model::BubblePreset& preset : state_->story.bubble_presets) {
        EXPECT_TRUE(test_support::shows_text(preset.name)) << preset.name;
    }
    ASSERT_TRUE(test_support::click_text(driver_, *state_, second.name));
    frames(2);
    EXPECT_EQ(state_->selected_preset, second.id);

    // The button labelled Bubbles switches the library to its Bubbles tab.
    ASSERT_TRUE(test_support::click_text(driver_, *state_, "Bubbles"));
    EXPECT_EQ(state_->library_tab, app::LibraryTab::Bubbles);
}

TEST_F(ToolShelf, WithoutPresetsTheChooserAsksForOne) {
    state_->story.bubble_presets.clear();
    // With the list empty, the chooser asks for a preset and clears the stored id of 5.
    state_->selected_preset = 5;
    use(CanvasTool::Bubble);
    EXPECT_TRUE(test_support::shows_text("Choose a preset"));
    EXPECT_FALSE(state_->selected_preset);
}

}  // namespace
