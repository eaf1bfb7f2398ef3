/*
 * Checks the tool options panel for the selection, crop and Magic Eraser tools on a canvas run
 * frame by frame. The shown edge settings follow the selected layer's clip, and an edited value is
 * written back to the clip once, as one undo step, when the mouse is released. A locked layer is
 * never written to, and Crop is dimmed without an applicable selection. The eraser's Tolerance and
 * Connected options reach the job it starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <variant>

#include "app/canvas/canvas_driver.hpp"
#include "app/history/history.hpp"
#include "app/lasso_ui/canvas_job_scene.hpp"
#include "app/lasso_ui/edge_layer.hpp"
#include "app/widget_probe.hpp"

namespace {

using app::canvas::CanvasTool;

// A 9 x 3 image of three stripes: red, black, and a slightly lighter red
// that a tolerance of 28 does not match. It is the selected layer, at
// (100, 300) and 900 x 300 chapter pixels.
class ToolOptions : public canvas_test::CanvasFrames {
protected:
    void SetUp() override {
        CanvasFrames::SetUp();
        compositor::RgbaBitmap stripes = compositor::RgbaBitmap::zeroed(9, 3);
        for (std::uint32_t y = 0; y < 3; ++y) {
            for (std::uint32_t x = 0; x < 9; ++x) {
                // The lighter red differs from the red by 30 in one channel, which is just past a
                // tolerance of 28.
                stripes.set(x, y, x < 3 ? model::Rgba{200, 0, 0, 255}
                                        : x < 6 ? model::Rgba{0, 0, 0, 255} : model::Rgba{230, 0, 0, 255});
            }
        }
        asset_ = test_support::add_asset(*state_, stripes);
        state_->active_chapter = 0;
        // 100 chapter pixels per image pixel along both axes.
        layer_ = test_support::add_image_layer(*state_, asset_, {100.0f, 300.0f, 900.0f, 300.0f}).id;
        state_->selected_layer = layer_;
        frame();
    }

    model::Image& image() { return std::get<model::Image>(layer(layer_).kind); }

    // The clip selects every pixel of the 9 x 3 image, with the given edge settings.
    void give_clip(model::EdgeSettings edge) {
        image().clip = std::make_shared<const model::ImageClip>(
            model::ImageClip{std::make_shared<const model::SelectionMask>(test_support::mask_of({"#########", "#########", "#########"})),
                             edge});
    }

    // Drags the drag value right of the label `text` by `points`.
    void drag_value_after(std::string_view text, float points, float gap) {
        const auto label = test_support::find_text(text);
        ASSERT_TRUE(label) << text;
        // The drag starts `gap` points right of the label, at its vertical centre.
        const ImVec2 start{label->rect.Max.x + gap, label->rect.GetCenter().y};
        driver_.harness.move_pointer(start);
        frame();
        driver_.harness.press_button();
        frame();
        // The pointer moves in four steps over separate frames, so the drag spreads over several
        // frames.
        for (int i = 1; i <= 4; ++i) {
            driver_.harness.move_pointer({start.x + points * static_cast<float>(i) / 4.0f, start.y});
            frame();
        }
    }

    std::uint64_t asset_ = 0;
    std::uint64_t layer_ = 0;
};

TEST_F(ToolOptions, TheEdgeOptionsFollowTheSelectedLayersClip) {
    model::EdgeSettings fade;
    fade.pattern = model::EdgePattern::Fade;
    fade.width = 12;
    give_clip(fade);
    state_->active_tool = CanvasTool::Selection;
    frames(2);
    EXPECT_EQ(state_->lasso_edge, fade);
    EXPECT_TRUE(test_support::shows_text("Fade"));
    EXPECT_TRUE(test_support::shows_text("12 px"));

    // A layer without a clip keeps what was loaded.
    chapter().layers.push_back(canvas_test::image(500, asset_, 100, 700, 90, 30));
    state_->selected_layer = 500;
    frames(2);
    EXPECT_EQ(state_->lasso_edge, fade);
    EXPECT_EQ(state_->lasso_edge_layer, 500u);
}

TEST_F(ToolOptions, TheSameLayersBackingComesBackWithoutAnUndoStep) {
    give_clip({});
    app::lasso_ui::follow_edge_layer(*state_, app::lasso_ui::edge_layer(*state_));
    model::EdgeSettings edited = image().clip->edge;
    edited.backing.enabled = true;
    edited.backing.reach = 40;
    image().clip = std::make_shared<const model::ImageClip>(model::ImageClip{image().clip->selection, edited});
    // The second follow takes the edited backing from the clip into lasso_edge.
    app::lasso_ui::follow_edge_layer(*state_, app::lasso_ui::edge_layer(*state_));
    EXPECT_EQ(state_->lasso_edge.backing, edited.backing);
    // The values written back equal the clip's, so no undo step is recorded.
    app::lasso_ui::write_edge_back(*state_, app::lasso_ui::edge_layer(*state_), false);
    EXPECT_TRUE(state_->undo.empty());
}

TEST_F(ToolOptions, AnEdgeWidthDragLandsOnReleaseAsOneUndoStep) {
    model::EdgeSettings edge;
    edge.width = 12;
    give_clip(edge);
    const auto mask = image().clip->selection;
    state_->active_tool = CanvasTool::Crop;
    frames(2);
    // 112 points at a quarter per point add 28, giving 12 + 28 = 40.
    drag_value_after("Edge width", 112.0f, 20.0f);  // a quarter per point: 28 more
    EXPECT_EQ(state_->lasso_edge.width, 40);
    EXPECT_EQ(image().clip->edge.width, 12);  // unchanged while held
    EXPECT_TRUE(state_->undo.empty());
    release();
    frames(2);
    // The two frames after release write the value into the clip.
    EXPECT_EQ(image().clip->edge.width, 40);
    EXPECT_EQ(state_->undo.size(), 1u);
    EXPECT_TRUE(state_->dirty);
    EXPECT_EQ(image().clip->selection, mask);  // shared, not copied

    // Undo restores the clip's width, and the next frames copy it back into lasso_edge.
    app::history::undo(*state_);
    frames(2);
    EXPECT_EQ(image().clip->edge.width, 12);
    EXPECT_EQ(state_->lasso_edge.width, 12);
}

TEST_F(ToolOptions, ALockedLayerIsNeverWrittenTo) {
    give_clip({});
    layer(layer_).locked = true;
    state_->active_tool = CanvasTool::Selection;
    frames(2);
    // With no writable edge layer, the later change to lasso_edge stays out of the clip.
    EXPECT_FALSE(app::lasso_ui::edge_layer(*state_));
    state_->lasso_edge.width = 99;
    frames(2);
    EXPECT_EQ(image().clip->edge.width, model::EdgeSettings{}.width);
    EXPECT_TRUE(state_->undo.empty());
}

TEST_F(ToolOptions, CropIsDisabledWithoutASelectionThatApplies) {
    state_->active_tool = CanvasTool::Selection;
    frames(2);
    const auto crop = test_support::find_text("Crop");
    ASSERT_TRUE(crop);
    const auto edge = test_support::find_text("Edge width");
    ASSERT_TRUE(edge);
    // The disabled Crop label is drawn dimmer than an enabled label.
    EXPECT_LT(test_support::brightness(crop->color), test_support::brightness(edge->color));
}

// The Magic Eraser's options reach its job: "Connected" off and a tolerance
// raised to 31 take the lighter red stripe behind the black one too.
TEST_F(ToolOptions, TheMagicEraserUsesItsToleranceAndConnected) {
    state_->active_tool = CanvasTool::MagicEraser;
    frames(2);
    ASSERT_TRUE(test_support::click_text(driver_, *state_, "Connected"));
    EXPECT_FALSE(state_->magic_eraser_connected);
    // 12 points at a quarter per point raise the tolerance by 3, from 28 to 31.
    drag_value_after("Tolerance", 12.0f, 20.0f);
    release();
    EXPECT_EQ(state_->selection_tolerance, 31);

    // (150 − 100) / 100 = 0.5 and (450 − 300) / 100 = 1.5, so image pixel (0, 1) in the red
    // stripe.
    click({150.0f, 450.0f});  // the red stripe
    ASSERT_TRUE(state_->running_selection);
    ASSERT_TRUE(test_support::poll_until([&] { return !state_->running_selection; }, [&] { frame(); }));
    EXPECT_EQ(state_->status, "Color removed");
    ASSERT_TRUE(image().clip);
    // With Connected off, the lighter red (30 away, within 31) goes too, even though black lies
    // between; only the black stripe stays.
    EXPECT_EQ(test_support::mask_rows(*image().clip->selection),
              (std::vector<std::string>{"...###...", "...###...", "...###..."}));
    EXPECT_EQ(state_->undo.size(), 1u);
}

}  // namespace
