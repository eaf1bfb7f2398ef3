/*
 * Tests the spacing review, which inserts or removes a horizontal strip of a chapter at a cut and
 * shifts everything below it by the amount. The fixture builds a 1600 x 9600 chapter with shapes
 * at 200 and 3000 and a beat at 2500, 400 high. Tests open the review with open_spacing_review and
 * then either call refresh_spacing_preview and apply_spacing directly or run frames and click its
 * buttons. They cover clamping of the cut, the cached preview, refusal for a removal past the end,
 * locked layers, staleness through edit_generation, one undo step, and the pointer and scroll
 * helpers.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/history/history.hpp"
#include "app/screen_fixture.hpp"
#include "app/spacing_ui/apply_spacing.hpp"
#include "app/spacing_ui/open_spacing_review.hpp"
#include "app/spacing_ui/refresh_spacing_preview.hpp"
#include "app/spacing_ui/spacing_previews.hpp"

namespace {

using app::spacing_ui::SpacingMode;
using test_support::find_text;
using test_support::shows_text;

// Only id, y and the lock vary; each shape is 400 x 200 with one dark fill.
model::Layer shape_at(std::uint64_t id, float y, bool locked = false) {
    model::Layer layer;
    layer.id = id;
    layer.name = "Shape " + std::to_string(id);
    layer.y = y;
    layer.width = 400.0f;
    layer.height = 200.0f;
    layer.locked = locked;
    layer.kind = model::Shape{{20, 20, 20, 255}};
    return layer;
}

// A 1600 x 9600 chapter with a shape above the cut at 1000, one below it and a beat below it.
class SpacingReviewTest : public test_support::ScreenTest {
protected:
    SpacingReviewTest() {
        open_new_story();
        chapter().layers = {shape_at(900, 200.0f), shape_at(901, 3000.0f)};
        chapter().panels.resize(1);
        chapter().panels.front().y = 2500.0f;
        chapter().panels.front().height = 400.0f;
    }

    model::Chapter& chapter() { return state->story.chapters.front(); }
    app::spacing_ui::SpacingReview& review() { return *state->spacing_review; }
    void open_at(float y) { app::spacing_ui::open_spacing_review(*state, chapter().id, y); }

    // The preview area of "Before", found below its label.
    ImVec2 before_point(float down) {
        const auto label = find_text("Before");
        EXPECT_TRUE(label);
        return {label->rect.Min.x + 40.0f, label->rect.Max.y + ImGui::GetStyle().ItemSpacing.y + down};
    }
};

TEST_F(SpacingReviewTest, OpensWithTheCutInsideTheChapterAndAQuarterOfItsWidth) {
    struct Case {
        float y;
        std::uint32_t cut;
        float view;
    };
    for (const Case c :
         {Case{-50.0f, 0, 0.0f}, Case{20000.0f, 9600, 8960.0f}, Case{1000.4f, 1000, 360.0f}, Case{300.0f, 300, 0.0f}}) {
        open_at(c.y);
        ASSERT_TRUE(state->spacing_review);
        EXPECT_EQ(review().cut_y, c.cut) << c.y;
        EXPECT_EQ(review().view_scroll, c.view) << c.y;
        // The default amount of 400 is a quarter of the 1600 width.
        EXPECT_EQ(review().amount, 400u);
        EXPECT_EQ(review().mode, SpacingMode::Insert);
        EXPECT_FALSE(review().computed_for);
    }
}

TEST_F(SpacingReviewTest, PreviewIsComputedOnlyWhenASettingChanged) {
    open_at(1000.0f);
    app::spacing_ui::refresh_spacing_preview(review(), chapter());
    ASSERT_TRUE(review().preview);
    EXPECT_EQ(review().preview->moved_layers, 1u);
    // Only the shape at 3000 lies below the cut at 1000, so it alone moves, by 400 to 3400.
    EXPECT_EQ(review().preview->chapter.layers[1].y, 3400.0f);
    // A change to the chapter alone is not seen until a setting changes.
    chapter().layers.pop_back();
    app::spacing_ui::refresh_spacing_preview(review(), chapter());
    EXPECT_EQ(review().preview->moved_layers, 1u);
    review().amount = 100;
    // Changing the amount recomputes; with only the shape at 200 left, above the cut, nothing
    // moves.
    app::spacing_ui::refresh_spacing_preview(review(), chapter());
    EXPECT_EQ(review().preview->moved_layers, 0u);
}

TEST_F(SpacingReviewTest, RemovingBeyondTheChaptersEndShowsWhyAndCannotBeApplied) {
    open_at(9500.0f);
    frames();
    // A removal of 400 from 9500 would reach 9900, past the 9600 end, so no preview exists and
    // Apply leaves the chapter and the undo history untouched.
    ASSERT_TRUE(click("Remove"));
    EXPECT_EQ(review().mode, SpacingMode::Remove);
    EXPECT_FALSE(review().preview);
    EXPECT_EQ(review().error, "The removed strip extends beyond the chapter");
    EXPECT_TRUE(shows_text("The removed strip extends beyond the chapter"));
    ASSERT_TRUE(click("Apply"));
    EXPECT_TRUE(state->spacing_review);
    EXPECT_EQ(chapter().height, 9600u);
    EXPECT_TRUE(state->undo.empty());
}

TEST_F(SpacingReviewTest, ALockedLayerBelowTheCutWaitsForIncludeLocked) {
    chapter().layers.push_back(shape_at(902, 5000.0f, true));
    open_at(1000.0f);
    frames();
    // The counts take in both shapes below the cut, the locked one included, and the one beat.
    EXPECT_TRUE(shows_text("2 objects · 1 beats"));
    EXPECT_TRUE(shows_text("Include 1 locked"));
    ASSERT_TRUE(click("Apply"));
    EXPECT_TRUE(state->spacing_review);
    EXPECT_TRUE(state->undo.empty());
    const auto refused = app::spacing_ui::apply_spacing(*state, review());
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message(), "Include the locked objects to apply this change");

    ASSERT_TRUE(click("Include 1 locked"));
    EXPECT_TRUE(review().include_locked);
    ASSERT_TRUE(click("Apply"));
    EXPECT_FALSE(state->spacing_review);
    const model::Layer& locked = chapter().layers[2];
    // Once included, the locked layer moves by 400 like the others and stays locked.
    EXPECT_EQ(locked.y, 5400.0f);
    EXPECT_TRUE(locked.locked);
    EXPECT_EQ(state->status, "Space inserted");
}

TEST_F(SpacingReviewTest, AnEditElsewhereMakesThePreviewStaleAndClosesTheReview) {
    open_at(1000.0f);
    frames();
    // A copy of the review, taken before the generation changes, is applied to show the refusal
    // directly.
    const app::spacing_ui::SpacingReview open = review();
    ++state->edit_generation;
    const auto refused = app::spacing_ui::apply_spacing(*state, open);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message(), "This spacing preview is no longer current");
    frames();
    // The next frame closes the stale review itself, and the chapter keeps its layers where they
    // were.
    EXPECT_FALSE(state->spacing_review);
    EXPECT_EQ(chapter().layers[1].y, 3000.0f);
}

TEST_F(SpacingReviewTest, ApplyIsOneUndoStepThatRestoresTheChapterExactly) {
    const model::Story before = state->story;
    state->selected_layer = 900;
    open_at(1000.0f);
    frames();
    ASSERT_TRUE(click("Apply"));
    EXPECT_FALSE(state->spacing_review);
    // Inserting 400 at 1000 grows the chapter to 10000, moves the beat from 2500 to 2900 and the
    // lower shape to 3400, and leaves the upper shape at 200.
    EXPECT_EQ(chapter().height, 10000u);
    EXPECT_EQ(chapter().layers[1].y, 3400.0f);
    EXPECT_EQ(chapter().layers[0].y, 200.0f);
    EXPECT_EQ(chapter().panels.front().y, 2900.0f);
    EXPECT_FALSE(state->selected_layer);
    EXPECT_TRUE(state->dirty);
    EXPECT_EQ(state->undo.size(), 1u);
    // The whole change is one undo step, and undoing it gives a story equal to the copy taken
    // before opening.
    app::history::undo(*state);
    EXPECT_EQ(state->story, before);
}

TEST_F(SpacingReviewTest, TheCanvasShowsTheCutNearItsTop) {
    // The expected tops are the cut minus 160, floored at 0: 1000 gives 840, while 100 and 160
    // both give 0.
    for (const auto& [cut, top] : {std::pair{100.0f, 0.0f}, std::pair{1000.0f, 840.0f}, std::pair{160.0f, 0.0f}}) {
        open_at(cut);
        review().mode = SpacingMode::Remove;
        review().amount = 10;
        ASSERT_TRUE(app::spacing_ui::apply_spacing(*state, review()));
        EXPECT_EQ(state->canvas_view.pending_top, top) << cut;
        EXPECT_EQ(state->status, "Space removed");
    }
}

TEST_F(SpacingReviewTest, ClickingAndDraggingInBeforeMovesTheCut) {
    open_at(0.0f);
    frames();
    ASSERT_TRUE(shows_text("Before"));
    const float scale = [&] {
        const auto before = find_text("Before");
        const auto after = find_text("After");
        // The Before preview spans from its label to the After label less one item spacing, and it
        // shows the full 1600-pixel width, giving screen points per chapter pixel.
        return (after->rect.Min.x - before->rect.Min.x - ImGui::GetStyle().ItemSpacing.x) / 1600.0f;
    }();
    const ImVec2 start = before_point(100.0f);
    driver.harness.move_pointer(start);
    frames(1);
    driver.harness.press_button();
    frames(1);
    const std::uint32_t pressed = review().cut_y;
    // A press 100 points into the preview sets the cut near 100 / scale chapter pixels, allowing
    // 12 points of layout slack.
    EXPECT_NEAR(static_cast<float>(pressed), 100.0f / scale, 12.0f / scale);
    driver.harness.move_pointer({start.x, start.y + 50.0f});
    frames(1);
    EXPECT_NEAR(static_cast<float>(review().cut_y - pressed), 50.0f / scale, 1.0f);
    // The After preview follows every change of the cut.
    ASSERT_TRUE(review().computed_for);
    // The After preview is recomputed for the cut on the same frame as each drag.
    EXPECT_EQ(review().computed_for->cut_y, review().cut_y);
    driver.harness.release_button();
    frames();
}

TEST(SpacingPreviewGeometry, CutAndScrollStayInsideTheChapter) {
    using app::spacing_ui::cut_at_pointer;
    using app::spacing_ui::scrolled_view;
    // The cut is the pointer's offset over the scale plus the scroll: (150 - 100) / 0.25 + 400 =
    // 600, clamped into 0 to 9600.
    EXPECT_EQ(cut_at_pointer(150.0f, 100.0f, 0.25f, 400.0f, 9600), 600u);
    EXPECT_EQ(cut_at_pointer(50.0f, 100.0f, 0.25f, 0.0f, 9600), 0u);
    EXPECT_EQ(cut_at_pointer(5000.0f, 100.0f, 0.25f, 0.0f, 9600), 9600u);
    // A scroll of 50 at scale 0.25 moves the view up by 200 chapter pixels, 400 - 200 = 200, and
    // the result is clamped into 0 to 9600.
    EXPECT_EQ(scrolled_view(400.0f, 50.0f, 0.25f, 9600), 200.0f);
    EXPECT_EQ(scrolled_view(100.0f, 50.0f, 0.25f, 9600), 0.0f);
    EXPECT_EQ(scrolled_view(9500.0f, -100.0f, 0.25f, 9600), 9600.0f);
}

}  // namespace
