/*
 * Tests the job that turns a snippet selection request into a mask, the helpers that map pointer
 * input into image coordinates, and how the snippet editor takes in job replies over frames.
 * job_for wraps a PNG of the figure image in a job with a one-slot reply channel, and outcome
 * flattens a mask or an error to text so that results compare as strings. The SnippetReplies
 * fixture opens a character picker on that image, starts jobs through start_snippet_mask_job, and
 * runs frames until the editor's job receiver is cleared.
 */
#include "app/snippet_ui/snippet_mask_job.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_driver.hpp"
#include "app/lasso_ui/canvas_job_scene.hpp"
#include "app/snippet_ui/snippet_mask_reply.hpp"
#include "app/snippet_ui/snippet_pointer.hpp"
#include "clipping/color_selection_brush.hpp"
#include "clipping/color_selection_smart.hpp"
#include "clipping/mask_checks.hpp"

namespace {

using app::snippet_ui::SnippetEditor;
using clipping::MaskCombine;
using Rows = std::vector<std::string>;
using test_support::mask_rows;

constexpr model::Rgba ink{20, 30, 40, 255};
constexpr model::Rgba paper{250, 240, 230, 255};
// Normalised corners spanning x from 0 to 0.5 over the full height; on a 20-wide mask this sets
// the first 10 columns of every row, as the later expectations check.
const std::vector<model::Point> left_half = {{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}};

// A dark square in the middle of a light 20 x 20 image.
compositor::RgbaBitmap figure() {
    // Both colours are paper, so the whole image is light before the square is drawn.
    auto bitmap = test_support::two_colours(20, 20, 20, paper, paper);
    for (std::uint32_t y = 6; y < 14; ++y) {
        // Columns and rows 6 through 13 are inked: an 8 x 8 dark square centred in the 20 x 20
        // image.
        for (std::uint32_t x = 6; x < 14; ++x) bitmap.set(x, y, ink);
    }
    return bitmap;
}

// The receiver is not kept, so tests built on this call compute_snippet_mask directly rather than
// read a reply; the tolerance of 36 matches the one passed to the clipping calls the results are
// compared with.
app::snippet_ui::SnippetMaskJob job_for(app::snippet_ui::SnippetMaskRequest request, MaskCombine combine,
                                        std::shared_ptr<const model::SelectionMask> previous = nullptr) {
    auto [sender, receiver] = base::bounded_channel<app::snippet_ui::SnippetMaskReply>(1);
    return {.reply = std::move(sender),
            .repaint = nullptr,
            .request = std::move(request),
            .image = std::make_shared<const std::vector<std::uint8_t>>(compositor::encode_png(figure()).value()),
            .previous = std::move(previous),
            .combine = combine,
            .tolerance = 36};
}

// Rows are joined with newlines, so a failed EXPECT_EQ prints the mask as a picture, and an error
// and a mask never compare equal unless the texts match.
std::string outcome(const base::Result<model::SelectionMask>& mask) {
    if (!mask) return mask.error().message();
    std::string joined;
    for (const auto& row : mask_rows(*mask)) joined += row + "\n";
    return joined;
}

std::string outcome(const app::snippet_ui::SnippetMaskReply& reply) {
    // The reply's value is dereferenced twice and copied into a Result so that both overloads
    // share one row format.
    return reply ? outcome(base::Result<model::SelectionMask>(**reply)) : reply.error().message();
}

// With no previous mask the stroke runs the smart subject selection; with one it grows by colour,
// even under Replace. The request's brush of 4 is compared with clipping calls given 2.0 for both
// size arguments.
TEST(SnippetMaskJob, TheFirstStrokeFindsTheSubjectAndLaterOnesGrowByColour) {
    const std::vector<model::Point> stroke = {{9.0f, 9.0f}, {10.0f, 10.0f}};
    const auto image = figure();
    // Empty but present: the presence of a previous mask, not its content, is what switches the
    // mode.
    const auto previous = std::make_shared<const model::SelectionMask>(clipping::empty_mask(20, 20).value());

    const auto fresh = job_for(app::snippet_ui::StrokesRequest{stroke, 4.0f}, MaskCombine::Replace);
    EXPECT_EQ(outcome(app::snippet_ui::compute_snippet_mask(fresh)),
              outcome(clipping::smart_brush_select(image, stroke, 2.0f, 2.0f, 36)));

    const auto again = job_for(app::snippet_ui::StrokesRequest{stroke, 4.0f}, MaskCombine::Replace, previous);
    EXPECT_EQ(outcome(app::snippet_ui::compute_snippet_mask(again)),
              outcome(clipping::brush_select_grow(image, stroke, 2.0f, 2.0f, 36)));
}

// Add without a previous mask merges into an empty one, leaving only the left half; Subtract from
// a full mask leaves only the right half.
TEST(SnippetMaskJob, AddAndSubtractMergeIntoThePreviousMaskOrAnEmptyOne) {
    const auto previous =
        std::make_shared<const model::SelectionMask>(test_support::mask_of(Rows(20, std::string(20, '#'))));
    const auto added =
        app::snippet_ui::compute_snippet_mask(job_for(app::snippet_ui::PolygonRequest{left_half}, MaskCombine::Add));
    ASSERT_TRUE(added);
    EXPECT_EQ(mask_rows(**added).front(), std::string(10, '#') + std::string(10, '.'));
    const auto removed = app::snippet_ui::compute_snippet_mask(
        job_for(app::snippet_ui::PolygonRequest{left_half}, MaskCombine::Subtract, previous));
    ASSERT_TRUE(removed);
    EXPECT_EQ(mask_rows(**removed).front(), std::string(10, '.') + std::string(10, '#'));
}

TEST(SnippetPointer, RecordsInputInTheImagesOwnCoordinates) {
    // A rect at (100, 50), 200 wide and 100 high; (150, 75) maps to ((150 - 100) / 200, (75 - 50)
    // / 100) = (0.25, 0.25), and a point outside is clamped into 0 to 1.
    const app::ScreenRect shown = app::screen_rect(100.0f, 50.0f, 200.0f, 100.0f);
    EXPECT_EQ(app::snippet_ui::normalised_in_rect(shown, {150.0f, 75.0f}), (model::Point{0.25f, 0.25f}));
    EXPECT_EQ(app::snippet_ui::normalised_in_rect(shown, {0.0f, 500.0f}), (model::Point{0.0f, 1.0f}));
    // No pointer position yields no stroke; the far corner (300, 150) yields a single point at (1,
    // 1).
    EXPECT_FALSE(app::snippet_ui::pointer_to_stroke(std::nullopt, shown));
    EXPECT_EQ(app::snippet_ui::pointer_to_stroke(model::Point{300.0f, 150.0f}, shown),
              (std::vector<model::Point>{{1.0f, 1.0f}}));
    EXPECT_TRUE(app::snippet_ui::far_enough(std::nullopt, {0.5f, 0.5f}, shown));
    // Distances are measured in screen points: 0.02 of the 200-wide rect is 4 points and passes,
    // 0.005 is 1 point and does not.
    EXPECT_TRUE(app::snippet_ui::far_enough(model::Point{0.5f, 0.5f}, {0.52f, 0.5f}, shown));    // 4 points
    EXPECT_FALSE(app::snippet_ui::far_enough(model::Point{0.5f, 0.5f}, {0.505f, 0.5f}, shown));  // 1 point
    // Without a previous point, or with a smoothing of 0, the new point is returned unchanged.
    EXPECT_EQ(app::snippet_ui::smoothed_point(std::nullopt, {0.3f, 0.4f}, 4.0f, shown), (model::Point{0.3f, 0.4f}));
    EXPECT_EQ(app::snippet_ui::smoothed_point(model::Point{0.1f, 0.1f}, {0.3f, 0.4f}, 0.0f, shown),
              (model::Point{0.3f, 0.4f}));
    // Normalised points are scaled by the pixel size: 0.5 × 200 = 100 and 0.25 × 40 = 10.
    EXPECT_EQ(app::snippet_ui::scale_points({{0.5f, 0.25f}}, 200, 40), (std::vector<model::Point>{{100.0f, 10.0f}}));
}

// An open character picker on a 20 x 20 image.
class SnippetReplies : public ::testing::Test {
protected:
    // state is created from driver, so driver must stay declared before state for member
    // initialisation to run in that order.
    SnippetReplies() : state(driver.plain_state()) {
        test_support::open_chapter(*state);
        asset = test_support::add_asset(*state, figure());
        SnippetEditor editor;
        editor.kind = app::snippet_ui::SnippetKind::Character;
        editor.source_asset = asset;
        editor.target_chapter = state->story.chapters.front().id;
        state->snippet_editor = std::move(editor);
    }

    SnippetEditor& editor() { return *state->snippet_editor; }

    void start(std::vector<model::Point> polygon) {
        app::snippet_ui::start_snippet_mask_job(*state, driver.gui, editor(), asset,
                                                app::snippet_ui::PolygonRequest{std::move(polygon)},
                                                MaskCombine::Replace);
    }

    // Runs frames until the picker took the job's reply.
    bool finish() {
        // Also stops if the editor itself was closed, since editor() would then dereference an
        // empty optional.
        return test_support::poll_until([&] { return !state->snippet_editor || !editor().job; },
                                        [&] { driver.frame(*state); });
    }

    test_support::AppDriver driver;
    std::unique_ptr<app::AppState> state;
    std::uint64_t asset = 0;
};

TEST_F(SnippetReplies, AReplyBecomesTheMaskWithItsOutline) {
    // Starting a job clears discard_reply, so a reply to this job is applied even though a discard
    // was pending.
    editor().discard_reply = true;
    editor().error = "Old";
    start(left_half);
    EXPECT_FALSE(editor().discard_reply);
    ASSERT_TRUE(finish());
    ASSERT_TRUE(editor().mask);
    EXPECT_EQ(mask_rows(*editor().mask).front(), std::string(10, '#') + std::string(10, '.'));
    // The outline length equals the perimeter of the 10 x 20 left half: 2 × (10 + 20) = 60.
    EXPECT_EQ(editor().outline.size(), 2u * (10 + 20));
    EXPECT_FALSE(editor().error);
}

TEST_F(SnippetReplies, AFailureShowsInThePickerAndKeepsTheMask) {
    start(left_half);
    ASSERT_TRUE(finish());
    const auto kept = editor().mask;
    // Two points cannot enclose an area, so the job replies with an error that is shown while the
    // earlier mask stays in place.
    start({{0.0f, 0.0f}, {1.0f, 1.0f}});
    ASSERT_TRUE(finish());
    EXPECT_EQ(editor().error, "Invalid selection polygon");
    EXPECT_EQ(editor().mask, kept);
}

TEST_F(SnippetReplies, CtrlDDuringAJobClearsTheSelectionAndDropsTheReply) {
    start(left_half);
    ASSERT_TRUE(finish());
    editor().points = {{0.1f, 0.1f}, {0.2f, 0.2f}};
    start(left_half);
    // Ctrl+D is handled within one frame, clearing mask, points and outline at once; after the job
    // finishes, its reply is dropped rather than restoring a mask or setting an error.
    driver.harness.press_key(GLFW_KEY_D, {.ctrl = true});
    driver.harness.release_key(GLFW_KEY_D, {.ctrl = true});
    driver.frame(*state);
    ASSERT_TRUE(state->snippet_editor);
    EXPECT_FALSE(editor().mask);
    EXPECT_TRUE(editor().points.empty());
    EXPECT_TRUE(editor().outline.empty());
    ASSERT_TRUE(finish());
    EXPECT_FALSE(editor().mask);
    EXPECT_TRUE(editor().outline.empty());
    EXPECT_FALSE(editor().error);
}

TEST_F(SnippetReplies, AWorkerThatEndsWithoutReplyingIsReported) {
    auto [sender, receiver] = base::bounded_channel<app::snippet_ui::SnippetMaskReply>(1);
    editor().job = std::move(receiver);
    { const auto gone = std::move(sender); }
    app::snippet_ui::apply_snippet_mask_reply(*state, editor());
    EXPECT_FALSE(editor().job);
    EXPECT_EQ(editor().error, "Selection worker stopped");
}

TEST_F(SnippetReplies, NoJobStartsForAnImageWithoutBytes) {
    // Without the image's bytes in the store, starting does nothing and leaves no job.
    state->image_store.clear();
    start(left_half);
    EXPECT_FALSE(editor().job);
}

}  // namespace
