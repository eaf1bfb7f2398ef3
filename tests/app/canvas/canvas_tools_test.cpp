/*
 * Drives the canvas through whole frames with each tool active, using the CanvasFrames fixture's
 * pointer helpers (click, press, drag, drag_to, move_to, release). It then checks the chapter's
 * layers and panels and the shared app state: selection, active tool, status text, undo steps and
 * the tool points of a gesture in progress. CanvasTools adds image asset 9 and an image layer 104
 * that shows it, so tests can press on a real picture or beside it. LibraryDrop also stores
 * encoded pixels for that asset and drags its library tile onto the page. Tests change state_
 * before calling use(), because use() runs the frame that picks the tool up.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <variant>

#include "app/widget_probe.hpp"
#include "canvas_driver.hpp"
#include "compositor/encode_image.hpp"

namespace {

using app::canvas::CanvasTool;

class CanvasTools : public canvas_test::CanvasFrames {
protected:
    void SetUp() override {
        CanvasFrames::SetUp();
        model::Asset asset;
        asset.id = 9;
        asset.name = "Picture";
        asset.kind = model::AssetKind::Image;
        asset.width = 400;
        asset.height = 200;
        state_->story.assets.push_back(asset);
        // The arguments are id, asset, x, y, width and height, so layer 104 covers x 100 to 300
        // and y 300 to 400: (150, 320) lands on it and (500, 420) lies to its right.
        chapter().layers.push_back(canvas_test::image(104, 9, 100, 300, 200, 100));
    }

    // Sets the tool first and then runs one frame, so the canvas has the tool in place before the
    // next pointer event.
    void use(CanvasTool tool) {
        state_->active_tool = tool;
        frame();
    }

    // New layers are appended, so the back of the list is the layer a tool just added.
    const model::Layer& top() { return chapter().layers.back(); }
};

TEST_F(CanvasTools, ABubbleClickAddsDialogueOfTheChosenPresetAndSwitchesToMove) {
    // Preset 1 is chosen rather than the front one, so a fallback to the first preset cannot pass
    // this test.
    const model::BubblePreset chosen = state_->story.bubble_presets[1];
    state_->selected_preset = chosen.id;
    use(CanvasTool::Bubble);
    click({500, 420});
    // The chapter holds four layers after SetUp, as the preset-less test below shows, so one
    // bubble makes five.
    ASSERT_EQ(chapter().layers.size(), 5u);
    const model::Layer& bubble = top();
    EXPECT_EQ(bubble.name, "Dialogue");
    // Fitted to its text about the centre of the 420 x 160 bubble placed at the click.
    EXPECT_NEAR(bubble.x + bubble.width * 0.5f, 500.0f + 210.0f, 0.5f);
    EXPECT_NEAR(bubble.y + bubble.height * 0.5f, 420.0f + 80.0f, 0.5f);
    const auto& text = std::get<model::Text>(bubble.kind);
    EXPECT_EQ(text.text, "Your dialogue…");
    EXPECT_EQ(text.style.preset_id, chosen.id);
    EXPECT_EQ(state_->selected_layer, bubble.id);
    EXPECT_EQ(state_->active_tool, CanvasTool::Move);
    EXPECT_TRUE(state_->dirty);
}

TEST_F(CanvasTools, ABubbleOfAVanishedPresetUsesTheFirstOne) {
    // No preset has this id, so the tool falls back to the first preset and also writes that
    // preset's id back to selected_preset.
    state_->selected_preset = 123456;
    use(CanvasTool::Bubble);
    click({500, 420});
    EXPECT_EQ(std::get<model::Text>(top().kind).style.preset_id, state_->story.bubble_presets.front().id);
    EXPECT_EQ(state_->selected_preset, state_->story.bubble_presets.front().id);
}

TEST_F(CanvasTools, WithoutPresetsTheBubbleToolOnlyExplains) {
    // With the list empty, the click only sets a status: it adds no layer and records no undo
    // step.
    state_->story.bubble_presets.clear();
    use(CanvasTool::Bubble);
    click({500, 420});
    EXPECT_EQ(chapter().layers.size(), 4u);
    EXPECT_EQ(state_->status, "Create a preset in Bubbles before adding dialogue.");
    EXPECT_TRUE(state_->undo.empty());
}

TEST_F(CanvasTools, AGlintClickCentresAnEightyPixelGlintOnThePoint) {
    use(CanvasTool::Glint);
    // An 80 by 80 glint centred on (300, 500) has its top-left at (260, 460); unlike Bubble, this
    // tool stays active afterwards.
    click({300, 500});
    const model::Layer& glint = top();
    EXPECT_EQ(glint.name, "Glint");
    EXPECT_EQ((geometry::Rect{glint.x, glint.y, glint.width, glint.height}), (geometry::Rect{260, 460, 80, 80}));
    const auto& effect = std::get<model::Effect>(glint.kind).effect;
    EXPECT_EQ(std::get<model::Glint>(effect), (model::Glint{0.0f, {220, 245, 255, 255}, 0.5f, 4}));
    EXPECT_EQ(state_->selected_layer, glint.id);
    EXPECT_EQ(state_->active_tool, CanvasTool::Glint);
}

TEST_F(CanvasTools, AWindClickAndAWindStroke) {
    use(CanvasTool::Wind);
    // A click puts a 220 by 160 wind layer with its top-left at the click.
    click({300, 500});
    EXPECT_EQ((geometry::Rect{top().x, top().y, top().width, top().height}), (geometry::Rect{300, 500, 220, 160}));
    // A stroke from (500, 480) to (100, 380) gives x 100 and width 400, the span of the two x
    // values, y 380, the smaller y, and the same height of 160; the gesture's points are cleared
    // afterwards.
    drag({500, 480}, {100, 380});
    EXPECT_EQ((geometry::Rect{top().x, top().y, top().width, top().height}), (geometry::Rect{100, 380, 400, 160}));
    EXPECT_TRUE(state_->tool_points.empty());
}

TEST_F(CanvasTools, ABeatClickAddsTheNextNumberedBeatInOrder) {
    use(CanvasTool::Beat);
    const std::size_t beats = chapter().panels.size();
    // The new beat is placed at y 10 and expected first among the panels, named with the next
    // number in two digits, such as "Beat 04" when three beats existed.
    click({300, 10});
    ASSERT_EQ(chapter().panels.size(), beats + 1);
    EXPECT_EQ(chapter().panels.front().title, fmt::format("Beat {:02}", beats + 1));
    EXPECT_NEAR(chapter().panels.front().y, 10.0f, 0.01f);
    EXPECT_EQ(state_->selected_beat, chapter().panels.front().id);
    EXPECT_EQ(state_->active_tool, CanvasTool::Beat);
}

TEST_F(CanvasTools, ABrushClickLeavesAOnePointStrokeAndNoStrokeInProgress) {
    use(CanvasTool::Brush);
    // A click without movement still leaves a stroke of exactly one point, in the current brush
    // colour and size.
    click({300, 500});
    const auto& stroke = std::get<model::Stroke>(top().kind);
    EXPECT_EQ(top().name, "Brush stroke");
    ASSERT_EQ(stroke.points.size(), 1u);
    EXPECT_NEAR(stroke.points[0].x, 300.0f, 0.01f);
    EXPECT_EQ(stroke.color, state_->brush_color);
    EXPECT_EQ(stroke.size, state_->brush_size);
    EXPECT_FALSE(state_->pressed_layer);
}

TEST_F(CanvasTools, ABrushDragDrawsOneStrokeAndARestingPointerChangesNothing) {
    use(CanvasTool::Brush);
    // The whole drag must add a single undo step, counted from here.
    const std::size_t steps = state_->undo.size();
    press({300, 450});
    drag_to({300, 450}, {400, 500}, 5);
    const std::uint64_t generation = state_->edit_generation;
    const std::size_t drawn = std::get<model::Stroke>(top().kind).points.size();
    EXPECT_GE(drawn, 5u);
    // Frames with the button held and the pointer still must leave edit_generation unchanged.
    frames(3);
    EXPECT_EQ(state_->edit_generation, generation);
    release();
    EXPECT_EQ(std::get<model::Stroke>(top().kind).points.size(), drawn);  // the release point is the last point
    EXPECT_EQ(state_->undo.size(), steps + 1);
    EXPECT_FALSE(state_->pressed_layer);
}

TEST_F(CanvasTools, ALassoOfTwoPointsEndsWithoutAStatus) {
    // Layer 104 is preselected so the lasso has an image to cut; a one-step drag gives only two
    // points, which the tool drops without a status and with its points cleared.
    state_->selected_layer = 104;
    use(CanvasTool::Lasso);
    state_->status.clear();
    drag({150, 320}, {157, 320}, 1);
    EXPECT_TRUE(state_->status.empty());
    EXPECT_TRUE(state_->tool_points.empty());
}

TEST_F(CanvasTools, ASelectionOutsideTheImageSaysSo) {
    state_->selected_layer = 104;
    use(CanvasTool::Selection);
    // The drag covers x 500 to 600 while layer 104 ends at x 300, so the message appears and layer
    // 104 stays selected.
    drag({500, 420}, {600, 500});
    EXPECT_EQ(state_->status, "The selection is outside the image");
    EXPECT_EQ(state_->selected_layer, 104u);
}

TEST_F(CanvasTools, ASelectionDragPicksTheImageUnderItWhenNoneIsSelected) {
    // Only the library's asset 9 is selected and no layer is, so the drag start finds layer 104
    // under (150, 320).
    state_->selected_asset = 9;
    use(CanvasTool::Selection);
    press({150, 320});
    drag_to({150, 320}, {250, 380});
    EXPECT_EQ(state_->selected_layer, 104u);
    EXPECT_EQ(state_->selected_asset, 9u);  // a drag start leaves the library selection alone
    EXPECT_EQ(state_->tool_points.size(), 5u);  // the closed rectangle
    release();
    EXPECT_TRUE(state_->tool_points.empty());
}

TEST_F(CanvasTools, AltAndShiftAtTheStartOfASelectionDragSubtract) {
    state_->selected_layer = 104;
    use(CanvasTool::Lasso);
    // Both keys are held before the press, so the mode is read at the start of the drag; Alt wins
    // over Shift.
    driver_.harness.press_key(GLFW_KEY_LEFT_ALT);
    driver_.harness.press_key(GLFW_KEY_LEFT_SHIFT);
    press({150, 320});
    drag_to({150, 320}, {200, 350});
    EXPECT_EQ(state_->selection_combine, clipping::MaskCombine::Subtract);
    release();
    // Keys are released in reverse order, and a frame runs so that no key is still held when the
    // test ends.
    driver_.harness.release_key(GLFW_KEY_LEFT_SHIFT);
    driver_.harness.release_key(GLFW_KEY_LEFT_ALT);
    frame();
}

TEST_F(CanvasTools, TheMagicEraserSelectsTheImageItClicks) {
    // Clicking an image with the magic eraser selects its layer and clears the library selection.
    state_->selected_asset = 9;
    use(CanvasTool::MagicEraser);
    click({150, 320});
    EXPECT_EQ(state_->selected_layer, 104u);
    EXPECT_FALSE(state_->selected_asset);

    // An image whose asset is gone is left alone.
    state_->selected_layer.reset();
    // With no assets left, the same click on layer 104 selects nothing.
    state_->story.assets.clear();
    click({150, 320});
    EXPECT_FALSE(state_->selected_layer);
}

class LibraryDrop : public CanvasTools {
protected:
    void SetUp() override {
        CanvasTools::SetUp();
        // Real PNG bytes, 400 by 200 like asset 9, are stored under the asset's id; with the
        // Images tab open and three frames run, the library shows the asset's tile.
        const auto png = compositor::encode_png(compositor::RgbaBitmap::filled(400, 200, {90, 140, 200, 255}));
        ASSERT_TRUE(png);
        state_->image_store[9] = std::make_shared<const std::vector<std::uint8_t>>(*png);
        state_->library_tab = app::LibraryTab::Images;
        frames(3);
    }

    // Drags the asset's tile from the library to a screen point.
    void drag_tile_to(ImVec2 target) {
        const auto tile = test_support::find_text("Picture");
        ASSERT_TRUE(tile);
        const ImVec2 from = tile->centre();
        // The pointer rests on the tile for a frame before the press, then moves in six equal
        // steps of i / 6 of the way with a frame after each; the two frames after the release let
        // the drop land.
        driver_.harness.move_pointer(from);
        frame();
        driver_.harness.press_button();
        frame();
        for (int i = 1; i <= 6; ++i) {
            const float t = static_cast<float>(i) / 6.0f;
            driver_.harness.move_pointer({from.x + (target.x - from.x) * t, from.y + (target.y - from.y) * t});
            frame();
        }
        driver_.harness.release_button();
        frames(2);
    }
};

TEST_F(LibraryDrop, AnAssetLetGoOverThePageIsPlacedThere) {
    const std::size_t layers = chapter().layers.size();
    // screen() turns a chapter point into a screen point; the layer's top-left must land within a
    // pixel of (500, 420).
    drag_tile_to(screen({500, 420}));
    ASSERT_EQ(chapter().layers.size(), layers + 1);
    EXPECT_NEAR(top().x, 500.0f, 1.0f);
    EXPECT_NEAR(top().y, 420.0f, 1.0f);
    EXPECT_EQ(top().name, "Picture");
}

TEST_F(LibraryDrop, NothingIsPlacedUnderTheToolOptions) {
    // At a zoom that puts the page under the tool shelf.
    state_->canvas_view.pending_top = 300.0f;
    frames(2);
    // The target, 40 points in from the shelf's left edge and 5 above its bottom, lies over both
    // the shelf and the page, as the assertion checks; a drop there must add nothing.
    const app::ScreenRect shelf = state_->tool_options_rect;
    ASSERT_TRUE(state_->canvas_page_rect.contains(shelf.min_x + 40.0f, shelf.max_y - 5.0f));
    const std::size_t layers = chapter().layers.size();
    drag_tile_to({shelf.min_x + 40.0f, shelf.max_y - 5.0f});
    EXPECT_EQ(chapter().layers.size(), layers);
}

TEST_F(CanvasTools, ASmartLassoStrokeKeepsAtMostTwoThousandPoints) {
    use(CanvasTool::SmartLasso);
    press({10, 400});
    // Each move goes to one of six spots 5 pixels apart, set by i % 2 and i % 3, and i % 2 changes
    // every step, so consecutive points never repeat; 2010 moves on one press still leave 2000
    // points, and the release clears them.
    for (int i = 1; i <= 2010; ++i) {
        move_to({10.0f + static_cast<float>(i % 2) * 5.0f, 400.0f + static_cast<float>(i % 3) * 5.0f});
        frame();
    }
    EXPECT_EQ(state_->tool_points.size(), 2000u);
    release();
    EXPECT_TRUE(state_->tool_points.empty());
}

}  // namespace
