/*
 * Pointer and key tests on the canvas, run through full program frames with CanvasFrames. The
 * chapter holds shapes 101, 102 and 103, and 103 lies inside 101. The zoom is 1, so chapter pixels
 * equal screen points from the page's corner, and snapping is off unless a test turns it on. The
 * tests cover selection, a move drag as one undo step, snapping, corner resizing, and, on a text
 * bubble, dragging its pointer tip and the plus button. Every gesture runs frames, so each check
 * reads the state the program left after its own frame.
 */
#include <gtest/gtest.h>

#include <variant>

#include "app/canvas/layer_screen_rect.hpp"
#include "app/canvas/pointer_tips.hpp"
#include "app/widget_probe.hpp"
#include "bubbles/preset_application.hpp"
#include "app/history/history.hpp"
#include "canvas_driver.hpp"

namespace {

using app::canvas::CanvasTool;

class CanvasInput : public canvas_test::CanvasFrames {};

TEST_F(CanvasInput, TheFirstFrameFitsThePageAndRecordsWhereItIs) {
    // Zoom 0 with fit on leaves the first frame to choose the zoom itself.
    state_->canvas_view.zoom = 0.0f;
    state_->canvas_view.fit = true;
    frame();
    const app::ScreenRect page = state_->canvas_page_rect;
    // The central area is 832 points wide: (832 - 88) / 800 without the script column.
    EXPECT_FLOAT_EQ(state_->canvas_view.zoom, 744.0f / 800.0f);
    EXPECT_FLOAT_EQ(page.width(), 744.0f);
    EXPECT_FLOAT_EQ(page.min_y, 48.0f + 158.0f);
    EXPECT_FALSE(state_->canvas_view_rect.is_empty());
    EXPECT_FALSE(state_->tool_options_rect.is_empty());
    EXPECT_FLOAT_EQ(state_->tool_options_rect.height(), 86.0f);  // the Move tool has no options row
}

TEST_F(CanvasInput, AMoveClickSelectsTheTopLayerAndOnEmptyPageClearsTheSelection) {
    state_->selected_asset = 7;
    // (200, 150) lies in both 101 and 103. 103 comes later in the layer list, so it is the top
    // layer and is selected, and the selected asset is cleared.
    click({200, 150});
    EXPECT_EQ(state_->selected_layer, 103u);
    EXPECT_FALSE(state_->selected_asset);

    // (700, 450) is outside all three shapes, so the click clears the selection.
    click({700, 450});
    EXPECT_FALSE(state_->selected_layer);
}

TEST_F(CanvasInput, APrimaryClickPassesALockedLayerTheSecondaryClickSelectsIt) {
    layer(103).locked = true;
    // The locked 103 is passed over, so the primary click selects 101 beneath it and opens no
    // object menu.
    click({200, 150});
    EXPECT_EQ(state_->selected_layer, 101u);
    EXPECT_FALSE(state_->object_menu_target);

    // A secondary click selects even the locked layer. It records the menu target with its chapter
    // and the click point in chapter pixels.
    click({200, 150}, GLFW_MOUSE_BUTTON_RIGHT);
    EXPECT_EQ(state_->selected_layer, 103u);
    ASSERT_TRUE(state_->object_menu_target);
    EXPECT_EQ(state_->object_menu_target->layer_id, 103u);
    EXPECT_EQ(state_->object_menu_target->chapter_id, chapter().id);
    EXPECT_NEAR(state_->object_menu_target->point.x, 200.0f, 0.01f);
    EXPECT_NEAR(state_->object_menu_target->point.y, 150.0f, 0.01f);
}

TEST_F(CanvasInput, AMoveDragIsOneUndoStep) {
    const std::size_t steps = state_->undo.size();
    // (450, 150) is inside 102, which spans 400 to 600 by 100 to 200. The drag of (100, 50) moves
    // it to (500, 150).
    drag({450, 150}, {550, 200});
    EXPECT_EQ(state_->selected_layer, 102u);
    EXPECT_FLOAT_EQ(layer(102).x, 500.0f);
    EXPECT_FLOAT_EQ(layer(102).y, 150.0f);
    EXPECT_EQ(state_->undo.size(), steps + 1);
    EXPECT_TRUE(state_->dirty);
    EXPECT_FALSE(state_->move_drag);
    EXPECT_FALSE(state_->pressed_layer);

    app::history::undo(*state_);
    // layers[1] is layer 102, so undo must put it back at (400, 100).
    EXPECT_FLOAT_EQ(state_->story.chapters[0].layers[1].x, 400.0f);
    EXPECT_FLOAT_EQ(state_->story.chapters[0].layers[1].y, 100.0f);
}

TEST_F(CanvasInput, FramesInWhichNothingMovesLeaveTheStoryAlone) {
    press({450, 150});
    drag_to({450, 150}, {470, 150}, 2);
    ASSERT_TRUE(state_->move_drag);
    // edit_generation is read before the rest so that any edit made by a later frame shows up as a
    // change.
    const std::uint64_t generation = state_->edit_generation;
    frames(3);  // the pointer rests
    EXPECT_EQ(state_->edit_generation, generation);

    // The dragged layer is hidden: the drag stops and changes nothing more.
    layer(102).visible = false;
    drag_to({470, 150}, {520, 180}, 2);
    EXPECT_EQ(state_->edit_generation, generation);
    EXPECT_FALSE(state_->move_drag);
    release();
    EXPECT_EQ(state_->edit_generation, generation);
}

TEST_F(CanvasInput, SnappingGuidesTheMoveAndAltMovesFreely) {
    state_->snap_settings = geometry::SnapSettings{};
    // Layer 102's left edge 3 pixels right of layer 101's right edge.
    press({450, 150});
    drag_to({450, 150}, {353, 150}, 3);
    // The drag alone would put 102's left edge at 400 − 97 = 303. Snapping pulls it onto 101's
    // right edge at 300 and shows guides.
    EXPECT_FLOAT_EQ(layer(102).x, 300.0f);
    EXPECT_FALSE(state_->snap_guides.empty());

    hold_key(GLFW_KEY_LEFT_ALT);
    drag_to({353, 150}, {354, 150}, 1);
    // With Alt held, the edge follows the pointer exactly, 400 + (354 − 450) = 304, and no guides
    // are shown.
    EXPECT_FLOAT_EQ(layer(102).x, 304.0f);
    EXPECT_TRUE(state_->snap_guides.empty());
    release();
    let_go_key(GLFW_KEY_LEFT_ALT);
}

TEST_F(CanvasInput, ACornerDragResizesAndShiftKeepsTheRatio) {
    // The click selects 102 so that its corner handles are drawn and can be grabbed.
    click({500, 150});
    ASSERT_EQ(state_->selected_layer, 102u);
    const std::size_t steps = state_->undo.size();

    // The bottom-right corner dragged across its anchor flips the rectangle.
    drag({600, 200}, {300, 50});
    // The bottom-right corner (600, 200) goes to (300, 50), past the top-left anchor (400, 100).
    // The new rectangle spans 300 to 400 by 50 to 100.
    EXPECT_EQ(layer(102).x, 300.0f);
    EXPECT_EQ(layer(102).y, 50.0f);
    EXPECT_EQ(layer(102).width, 100.0f);
    EXPECT_EQ(layer(102).height, 50.0f);
    EXPECT_EQ(state_->undo.size(), steps + 1);

    hold_key(GLFW_KEY_LEFT_SHIFT);
    // After the flip, (400, 100) is 102's bottom-right corner. Dragging it to (700, 400) from the
    // anchor (300, 50) would give 400 by 350, but Shift keeps the 2:1 ratio, giving 400 by 200.
    drag({400, 100}, {700, 400});
    let_go_key(GLFW_KEY_LEFT_SHIFT);
    EXPECT_EQ(layer(102).width, 400.0f);
    EXPECT_EQ(layer(102).height, 200.0f);
}

// Adds the text bubble 201 at (250, 240), 300 by 120, styled from the story's first preset. It
// turns on a tail with its tip set, selects the bubble and draws one frame.
class BubbleCanvas : public canvas_test::CanvasFrames {
protected:
    void SetUp() override {
        CanvasFrames::SetUp();
        model::Layer bubble = canvas_test::shape(201, 250, 240, 300, 120);
        bubble.kind = model::Text{.text = "Hi", .color = {0, 0, 0, 255}, .size = 38, .bubble = true, .style = {}};
        // If the preset cannot be applied, the fatal failure in SetUp stops the test before its
        // body runs.
        ASSERT_TRUE(bubbles::text_layer_from_preset(bubble, state_->story.bubble_presets.front()));
        auto& style = std::get<model::Text>(bubble.kind).style;
        style.tail.enabled = true;
        style.tail.tip = {0.5f, 1.6f};
        chapter().layers.push_back(bubble);
        state_->selected_layer = 201;
        frame();
    }
    // The first pointer tip of layer 201 in chapter points, read again from the layer at each
    // call.
    model::Point tip() { return app::canvas::bubble_pointer_tips(layer(201)).front().tip; }
};

TEST_F(BubbleCanvas, APressWithinTwelvePointsOfATipDragsThePointer) {
    const model::Point start = tip();
    const std::size_t steps = state_->undo.size();
    const model::Layer before = layer(201);
    // The press is 11 points right of the tip, within the twelve the test names, so the drag grabs
    // the pointer rather than the bubble.
    drag({start.x + 11, start.y}, {start.x + 61, start.y + 40});
    // The tip goes where the pointer is.
    EXPECT_NEAR(tip().x, start.x + 61, 0.01f);
    EXPECT_NEAR(tip().y, start.y + 40, 0.01f);
    EXPECT_EQ(layer(201).x, before.x);  // the bubble itself stays
    EXPECT_EQ(state_->undo.size(), steps + 1);
    EXPECT_FALSE(state_->pointer_drag);
}

TEST_F(BubbleCanvas, ResizingABubbleKeepsItsTipAndTurnsAutoFitOff) {
    const model::Point start = tip();
    const model::Layer before = layer(201);
    const model::Point corner{before.x + before.width, before.y};
    // The top-right corner is dragged 100 right and 20 up.
    drag(corner, {corner.x + 100, corner.y - 20});
    EXPECT_NEAR(layer(201).width, before.width + 100, 1.0f);  // the toolkit floors pointer positions
    EXPECT_FALSE(std::get<model::Text>(layer(201).kind).style.auto_fit);
    EXPECT_NEAR(tip().x, start.x, 0.05f);
    EXPECT_NEAR(tip().y, start.y, 0.05f);
}

TEST_F(BubbleCanvas, ThePlusBesideTheBubbleAddsALinkedBubble) {
    const model::Layer& bubble = layer(201);
    // The bubble's screen rectangle from the page's top left and the zoom, so the plus can be hit
    // in screen points.
    const app::ScreenRect r = app::canvas::layer_screen_rect(bubble, {state_->canvas_page_rect.min_x,
                                                                      state_->canvas_page_rect.min_y},
                                                             state_->canvas_view.zoom);
    const std::size_t layers = chapter().layers.size();
    // The click lands 23 points right of the bubble's right edge, at its vertical centre.
    test_support::click_at(driver_, *state_, {r.max_x + 23.0f, (r.min_y + r.max_y) * 0.5f});
    ASSERT_EQ(chapter().layers.size(), layers + 1);
    EXPECT_EQ(state_->selected_layer, chapter().layers.back().id);
    EXPECT_NE(state_->selected_layer, 201u);
    EXPECT_EQ(state_->active_tool, CanvasTool::Move);
}

TEST_F(BubbleCanvas, ALockedBubbleShowsNoPointerToGrab) {
    layer(201).locked = true;
    const model::Point start = tip();
    // The drag starts on the tip itself; because the bubble is locked, the tip's x stays the same.
    drag({start.x, start.y}, {start.x + 50, start.y});
    EXPECT_EQ(tip().x, start.x);
}

}  // namespace
