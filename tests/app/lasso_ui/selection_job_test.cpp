/*
 * Checks the lasso selection job at two levels. First, compute_selection runs directly on a
 * hand-built SelectionJob over a 4 x 4 image with ink on the left and paper on the right. Second,
 * the full flow runs: start_selection_job launches a worker that replies on a bounded channel, and
 * frames poll for the reply until apply_selection_reply takes it. The cases cover how a new area
 * combines with the current selection, the clip or the layer's lasso, and limiting to the crop.
 * They also cover colour removal, errors returned in the reply, and cancelling through story or
 * edit generation changes. Finally they cover the preconditions that keep a job from starting.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/app_driver.hpp"
#include "app/lasso_ui/apply_selection_reply.hpp"
#include "app/lasso_ui/canvas_job_scene.hpp"
#include "app/lasso_ui/deselect.hpp"
#include "app/lasso_ui/run_selection_job.hpp"
#include "app/lasso_ui/start_selection_job.hpp"

namespace {

using app::lasso_ui::SelectionJob;
using clipping::MaskCombine;
using Rows = std::vector<std::string>;
using test_support::mask_of;
using test_support::mask_rows;

// Polygons are in image coordinates normalised to 0 to 1, so these corners span the whole image
// and its left half.
const std::vector<model::Point> whole_image = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
const std::vector<model::Point> left_half = {{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}};
constexpr model::Rgba ink{20, 30, 40, 255};
constexpr model::Rgba paper{250, 240, 230, 255};

// A job over a 4 x 4 image: ink on the left half, paper on the right.
SelectionJob job_4x4(app::lasso_ui::SelectionRequestKind request, MaskCombine combine) {
    // The receiver is dropped when this function returns; these tests read compute_selection's
    // return value instead of the channel.
    auto [sender, receiver] = base::bounded_channel<app::lasso_ui::SelectionReply>(1);
    // Width and height must match the encoded PNG, and the tolerance of 10 separates ink from
    // paper.
    return SelectionJob{
        .reply = std::move(sender),
        .repaint = nullptr,
        .request = std::move(request),
        .image = std::make_shared<const std::vector<std::uint8_t>>(
            compositor::encode_png(test_support::two_colours(4, 4, 2, ink, paper)).value()),
        .lasso_polygon = {},
        .current_selection = nullptr,
        .clip = nullptr,
        .crop = std::nullopt,
        .edge = {},
        .width = 4,
        .height = 4,
        .combine = combine,
        .tolerance = 10,
    };
}

// Wraps a mask written as rows of '#' (selected) and '.' into a clip with default edge settings.
std::shared_ptr<const model::ImageClip> clip_of(const Rows& rows) {
    return std::make_shared<const model::ImageClip>(
        model::ImageClip{std::make_shared<const model::SelectionMask>(mask_of(rows)), model::EdgeSettings{}});
}

// On an error reply it records a failure with the message and returns no rows, so the following
// comparison also fails.
Rows selected(const SelectionJob& job) {
    const auto reply = app::lasso_ui::compute_selection(job);
    EXPECT_TRUE(reply.has_value()) << (reply ? "" : reply.error().message());
    if (!reply) return {};
    return mask_rows(*reply->clip->selection);
}

TEST(SelectionJob, CombinesTheNewAreaWithWhatTheLayerHasOrShows) {
    const Rows top_half = {"####", "####", "....", "...."};
    struct Case {
        const char* name;
        MaskCombine combine;
        std::shared_ptr<const model::ImageClip> clip;
        std::vector<model::Point> lasso;
        std::shared_ptr<const model::SelectionMask> current;
        Rows expected;
    };
    // The new area is always the left half. For example, Add onto the top-half clip keeps rows 0
    // and 1 whole and adds columns 0 and 1 below them. Subtract with nothing as a base starts from
    // the whole image and leaves the right half. The current selection's single top-right pixel is
    // used instead of the clip, which yields "##.#".
    const Case cases[] = {
        {"Replace is the new area alone",
         MaskCombine::Replace,
         clip_of(top_half),
         {},
         nullptr,
         {"##..", "##..", "##..", "##.."}},
        {"Add without anything starts empty", MaskCombine::Add, nullptr, {}, nullptr, {"##..", "##..", "##..", "##.."}},
        {"Subtract without anything starts from the whole image",
         MaskCombine::Subtract,
         nullptr,
         {},
         nullptr,
         {"..##", "..##", "..##", "..##"}},
        {"Add grows what the clip shows",
         MaskCombine::Add,
         clip_of(top_half),
         {},
         nullptr,
         {"####", "####", "##..", "##.."}},
        {"Add grows the layer's lasso",
         MaskCombine::Add,
         nullptr,
         {{0.5f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.5f}, {0.5f, 0.5f}},
         nullptr,
         {"####", "####", "##..", "##.."}},
        {"The current selection comes before the clip",
         MaskCombine::Add,
         clip_of(top_half),
         {},
         std::make_shared<const model::SelectionMask>(mask_of({"...#", "....", "....", "...."})),
         {"##.#", "##..", "##..", "##.."}},
        {"Subtract from the current selection",
         MaskCombine::Subtract,
         nullptr,
         {},
         std::make_shared<const model::SelectionMask>(mask_of({"####", "....", "....", "...#"})),
         {"..##", "....", "....", "...#"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectionJob job = job_4x4(app::lasso_ui::LassoPolygon{left_half}, c.combine);
        // Each case sets only the clip, layer lasso and current selection that it needs; the rest
        // keep job_4x4's defaults.
        job.clip = c.clip;
        job.lasso_polygon = c.lasso;
        job.current_selection = c.current;
        EXPECT_EQ(selected(job), c.expected);
    }
}

TEST(SelectionJob, NeverReachesOutsideTheCrop) {
    SelectionJob job = job_4x4(app::lasso_ui::LassoPolygon{whole_image}, MaskCombine::Replace);
    // The crop shows columns 2 and 3 only, so a whole-image lasso selects just those.
    job.crop = model::SourceRect{0.5f, 0.0f, 0.5f, 1.0f};
    EXPECT_EQ(selected(job), (Rows{"..##", "..##", "..##", "..##"}));

    job = job_4x4(app::lasso_ui::LassoPolygon{whole_image}, MaskCombine::Subtract);
    // The crop is the bottom half. The lasso removes that half, and the top half lies outside the
    // crop, so nothing stays selected even though it started full.
    job.crop = model::SourceRect{0.0f, 0.5f, 1.0f, 0.5f};
    job.current_selection = std::make_shared<const model::SelectionMask>(mask_of({"####", "####", "####", "####"}));
    EXPECT_EQ(selected(job), (Rows{"....", "....", "....", "...."}));
}

TEST(SelectionJob, ColorRemovalTakesMatchingPixelsOutOfTheVisibleAreaOnlyWhereSelected) {
    // The click at pixel (0, 0) picks ink. With no selection, the whole image is the visible area,
    // so the ink columns leave it.
    SelectionJob whole = job_4x4(app::lasso_ui::ColorRemoval{0, 0, false}, MaskCombine::Subtract);
    EXPECT_EQ(selected(whole), (Rows{"..##", "..##", "..##", "..##"}));

    SelectionJob within = job_4x4(app::lasso_ui::ColorRemoval{0, 0, false}, MaskCombine::Subtract);
    within.current_selection = std::make_shared<const model::SelectionMask>(mask_of({"####", "####", "....", "...."}));
    // Rows 2 and 3 were not selected, so their ink stays visible.
    EXPECT_EQ(selected(within), (Rows{"..##", "..##", "####", "####"}));

    // The click at (3, 0) picks paper just outside the clip. It still removes the paper column 2
    // that the clip shows.
    SelectionJob clipped = job_4x4(app::lasso_ui::ColorRemoval{3, 0, false}, MaskCombine::Subtract);
    clipped.clip = clip_of({"###.", "###.", "###.", "###."});
    EXPECT_EQ(selected(clipped), (Rows{"##..", "##..", "##..", "##.."}));
}

TEST(SelectionJob, FailuresComeBackAsTheReplysError) {
    // Two points are too few for a polygon.
    SelectionJob too_few = job_4x4(app::lasso_ui::LassoPolygon{{{0.0f, 0.0f}, {1.0f, 1.0f}}}, MaskCombine::Replace);
    EXPECT_EQ(app::lasso_ui::compute_selection(too_few).error().message(), "Invalid selection polygon");

    // Column 9 is past the 4-pixel width.
    SelectionJob outside = job_4x4(app::lasso_ui::ColorRemoval{9, 0, false}, MaskCombine::Subtract);
    EXPECT_EQ(app::lasso_ui::compute_selection(outside).error().message(), "Click inside the image");

    SelectionJob other_size = job_4x4(app::lasso_ui::LassoPolygon{left_half}, MaskCombine::Add);
    // A 2 x 2 current selection cannot combine with the 4 x 4 image.
    other_size.current_selection = std::make_shared<const model::SelectionMask>(mask_of({"##", "##"}));
    EXPECT_EQ(app::lasso_ui::compute_selection(other_size).error().message(), "Selection sizes differ");
}

// A story whose selected layer shows a 4 x 4 image (ink left, paper right)
// at 400 x 400 chapter pixels.
class SelectionFlow : public ::testing::Test {
protected:
    SelectionFlow() { build(); }

    void build() {
        state = driver.plain_state();
        test_support::open_chapter(*state);
        asset = test_support::add_asset(*state, test_support::two_colours(4, 4, 2, ink, paper));
        // 400 chapter pixels for 4 image pixels: 100 chapter pixels per image pixel.
        layer = test_support::add_image_layer(*state, asset, {100.0f, 100.0f, 400.0f, 400.0f}).id;
        state->selected_layer = layer;
    }

    model::Layer& the_layer() { return state->story.chapters.front().layers.front(); }
    model::Image& the_image() { return std::get<model::Image>(the_layer().kind); }

    void start(app::lasso_ui::SelectionRequestKind request, MaskCombine combine = MaskCombine::Replace) {
        app::lasso_ui::start_selection_job(*state, driver.gui, std::move(request), combine);
    }

    // Runs frames until the job's reply was taken.
    bool finish() {
        // Yields poll_until's result, which the tests assert so that a reply that never arrives
        // fails instead of hanging.
        return test_support::poll_until([&] { return !state->running_selection; }, [&] { driver.frame(*state); });
    }

    test_support::AppDriver driver;
    std::unique_ptr<app::AppState> state;
    std::uint64_t asset = 0;
    std::uint64_t layer = 0;
};

TEST_F(SelectionFlow, ALassoBecomesTheSelectionOfItsLayer) {
    start(app::lasso_ui::LassoPolygon{left_half});
    // The status is set synchronously by start, before any frame runs.
    EXPECT_EQ(state->status, "Selecting…");
    ASSERT_TRUE(finish());
    EXPECT_EQ(state->status, "Selection ready");
    ASSERT_TRUE(state->canvas_selection);
    const auto& selection = *state->canvas_selection;
    EXPECT_EQ(mask_rows(*selection.mask), (Rows{"##..", "##..", "##..", "##.."}));
    EXPECT_EQ(selection.layer_id, layer);
    EXPECT_EQ(selection.asset_id, asset);
    EXPECT_EQ(selection.image_bytes, state->image_store.at(asset));
    // One segment per open cell side of the 2 x 4 area: 2 top + 2 bottom + 4 left + 4 right = 12.
    EXPECT_EQ(selection.outline.size(), 12u);
    // A plain selection records no undo step and leaves the story clean.
    EXPECT_TRUE(state->undo.empty());
    EXPECT_FALSE(state->dirty);
}

TEST_F(SelectionFlow, TheCropToolAppliesTheSelectionAndStillSaysSelectionReady) {
    state->active_tool = app::canvas::CanvasTool::Crop;
    start(app::lasso_ui::LassoPolygon{left_half});
    ASSERT_TRUE(finish());
    EXPECT_EQ(state->status, "Selection ready");
    ASSERT_TRUE(the_image().clip);
    // The clip shares the selection's mask object instead of holding its own.
    EXPECT_EQ(the_image().clip->selection, state->canvas_selection->mask);
    EXPECT_EQ(state->undo.size(), 1u);
}

TEST_F(SelectionFlow, TheMagicEraserRemovesOnlyInsideTheSelectionWithOneUndoStep) {
    // Matches the stored image bytes and story generation, so the job takes this top-half mask as
    // its current selection.
    state->canvas_selection = app::lasso_ui::CanvasSelection{
        state->image_store.at(asset),
        state->story_generation,
        asset,
        state->story.chapters.front().id,
        layer,
        {},
        std::make_shared<const model::SelectionMask>(mask_of({"####", "####", "....", "...."}))};
    // The layer's lasso is cleared once the removal lands, and the clip takes its place.
    the_image().mask = whole_image;
    state->lasso_edge_layer = layer;
    // Pixel (0, 3) is ink; the expected rows match the "within" case of the direct test.
    start(app::lasso_ui::ColorRemoval{0, 3, false}, MaskCombine::Subtract);
    EXPECT_EQ(state->status, "Removing color…");
    ASSERT_TRUE(finish());

    EXPECT_EQ(state->status, "Color removed");
    EXPECT_EQ(state->undo.size(), 1u);
    EXPECT_TRUE(state->dirty);
    EXPECT_EQ(state->edit_generation, 1u);
    EXPECT_FALSE(state->lasso_edge_layer);
    EXPECT_TRUE(the_image().mask.empty());
    ASSERT_TRUE(the_image().clip);
    EXPECT_EQ(mask_rows(*the_image().clip->selection), (Rows{"..##", "..##", "####", "####"}));
    EXPECT_EQ(the_image().clip->edge, model::EdgeSettings{});
}

TEST_F(SelectionFlow, AnEditOrADeselectBeforeTheReplyCancelsIt) {
    // state is not rebuilt between the two rounds, so the deselect round starts where the edit
    // round left off.
    for (const bool by_deselect : {false, true}) {
        SCOPED_TRACE(by_deselect ? "deselect" : "edit");
        start(app::lasso_ui::LassoPolygon{left_half});
        if (by_deselect) {
            app::lasso_ui::deselect(*state);
            EXPECT_EQ(state->status, "Selection cleared");
        } else {
            // A bumped edit generation alone is enough to discard the reply when it arrives.
            ++state->edit_generation;
        }
        ASSERT_TRUE(finish());
        EXPECT_EQ(state->status, "Selection cancelled because the story changed");
        EXPECT_FALSE(state->canvas_selection);
        EXPECT_FALSE(state->error_message);
    }
}

TEST_F(SelectionFlow, ASecondSelectionWhileOneRunsIsDropped) {
    start(app::lasso_ui::LassoPolygon{left_half});
    start(app::lasso_ui::LassoPolygon{whole_image});
    // The second start is refused while the first runs; the first job's left half is what lands.
    EXPECT_EQ(state->status, "Finishing selection…");
    ASSERT_TRUE(finish());
    EXPECT_EQ(mask_rows(*state->canvas_selection->mask), (Rows{"##..", "##..", "##..", "##.."}));
}

TEST_F(SelectionFlow, NothingStartsWithoutAUsableImageLayer) {
    // Each spoil breaks one precondition: no selected layer, a hidden or locked layer, or missing
    // image bytes or asset entry.
    const std::function<void(app::AppState&)> unusable[] = {
        [](app::AppState& s) { s.selected_layer.reset(); },
        [](app::AppState& s) { s.story.chapters.front().layers.front().visible = false; },
        [](app::AppState& s) { s.story.chapters.front().layers.front().locked = true; },
        [](app::AppState& s) { s.image_store.clear(); },
        [](app::AppState& s) { s.story.assets.clear(); },
    };
    for (const auto& spoil : unusable) {
        // A fresh state for each spoil, so only that one change is in effect.
        build();
        spoil(*state);
        start(app::lasso_ui::LassoPolygon{left_half});
        EXPECT_FALSE(state->running_selection);
        EXPECT_EQ(state->status, "");
    }
}

TEST_F(SelectionFlow, AResultForALayerLockedMeanwhileVanishesQuietly) {
    start(app::lasso_ui::LassoPolygon{left_half});
    the_layer().locked = true;
    ASSERT_TRUE(finish());
    EXPECT_FALSE(state->canvas_selection);
    EXPECT_FALSE(state->error_message);
    // A dropped reply leaves the status as start set it.
    EXPECT_EQ(state->status, "Selecting…");
}

TEST_F(SelectionFlow, WorkerFailuresReachTheErrorWindow) {
    start(app::lasso_ui::LassoPolygon{{{0.0f, 0.0f}, {1.0f, 1.0f}}});
    ASSERT_TRUE(finish());
    // The worker's error text reaches the error window with a prefix added.
    EXPECT_EQ(state->error_message, "Could not select image: Invalid selection polygon");

    // A worker that ends without a reply.
    auto [sender, receiver] = base::bounded_channel<app::lasso_ui::SelectionReply>(1);
    // The generations copy the current ones, so the reply is not treated as cancelled.
    app::lasso_ui::RunningSelection running;
    running.story_generation = state->story_generation;
    running.edit_generation = state->edit_generation;
    running.reply = std::move(receiver);
    state->running_selection = std::move(running);
    app::lasso_ui::apply_selection_reply(*state);
    // An open channel with no reply yet leaves the job running.
    EXPECT_TRUE(state->running_selection);  // still waiting
    { const auto gone = std::move(sender); }
    app::lasso_ui::apply_selection_reply(*state);
    EXPECT_FALSE(state->running_selection);
    EXPECT_EQ(state->error_message, "Could not select image: Selection worker stopped");
}

}  // namespace
