/*
 * Tests the motion smear. Pure helpers pick the working size, the reach and the pixel crop.
 * start_smear_job then takes a Motion effect that names a source layer and runs a job that adds a
 * "Motion smear" image layer. The SmearFlow chapter stacks a background, a 20 × 10 source shown at
 * 200 × 100, and a shape on top, so the tests can check where the smear goes in that order and how
 * it is sized.
 */
#include "app/healing_ui/smear_job.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "app/app_driver.hpp"
#include "app/file_test_support.hpp"
#include "app/healing_ui/smear_controls.hpp"
#include "app/lasso_ui/canvas_job_scene.hpp"

namespace {

constexpr model::Rgba smear_ink{20, 30, 40, 255};
constexpr model::Rgba clear{0, 0, 0, 0};

TEST(SmearJob, WorksOnAtMost1400PixelsAlongTheLongerSide) {
    const auto large = compositor::RgbaBitmap::zeroed(3000, 1000);
    // 3000 × 1000 is scaled by 1400 / 3000, so the height becomes 466.67, rounded to 467.
    const auto working = app::healing_ui::smear_working_image(large);
    EXPECT_EQ(working.width, 1400u);
    EXPECT_EQ(working.height, 467u);
    const auto small = compositor::RgbaBitmap::zeroed(1400, 20);
    // An image whose long side is already 1400 keeps its size.
    EXPECT_EQ(app::healing_ui::smear_working_image(small).width, 1400u);
}

TEST(SmearJob, ReachGrowsWithTheImageAndTheLengthWithinLimits) {
    struct Case {
        std::uint32_t width, height;
        float length;
        std::uint32_t expected;
    };
    // The expected values fit a reach of 0.15 × width × length, kept between 1 and 256. For
    // example, 20 × 0.15 × 1 = 3 and 1400 × 0.15 × 1 = 210. At length 2 the value would be 420, so
    // it is capped at 256. A length of 0 or NaN still gives 1.
    const Case cases[] = {
        {20, 10, 1.0f, 3}, {1400, 467, 1.0f, 210}, {1400, 467, 2.0f, 256},
        {4, 4, 0.1f, 1},   {20, 10, 0.0f, 1},      {20, 10, std::numeric_limits<float>::quiet_NaN(), 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::healing_ui::smear_radius(c.width, c.height, c.length), c.expected) << c.width << " " << c.length;
    }
}

TEST(SmearJob, ACropKeepsTheWholePixelsItTouches) {
    const auto image = test_support::patterned_bitmap(10, 10);
    // The rectangle is a fraction of the image. Along x it covers pixels 2.5 to 7.5, and every
    // pixel it touches is kept, so pixels 2 through 7 give 6 columns.
    const auto middle = app::healing_ui::crop_pixels(image, {0.25f, 0.0f, 0.5f, 1.0f});
    EXPECT_EQ(middle.width, 6u);
    EXPECT_EQ(middle.height, 10u);
    // The crop's first column is the image's column 2.
    EXPECT_EQ(middle.pixel(0, 3)[0], image.pixel(2, 3)[0]);
    // A rectangle with no area yields an empty bitmap.
    const auto nothing = app::healing_ui::crop_pixels(image, {0.5f, 0.5f, 0.0f, 0.0f});
    EXPECT_TRUE(nothing.empty());
}

// [background, source image, bubble-like shape, Motion effect of the source].
class SmearFlow : public ::testing::Test {
protected:
    SmearFlow() : state(driver.plain_state()) {
        test_support::open_chapter(*state, 1000, 1000);
        const auto background =
            test_support::add_asset(*state, test_support::two_colours(4, 4, 2, smear_ink, smear_ink));
        test_support::add_image_layer(*state, background, {0.0f, 0.0f, 1000.0f, 1000.0f});
        const auto figure = test_support::add_asset(*state, test_support::two_colours(20, 10, 10, smear_ink, clear));
        // The 20 × 10 figure is shown at 200 × 100, ten times its pixel size, with its corner at
        // (100, 200).
        model::Layer& source = test_support::add_image_layer(*state, figure, {100.0f, 200.0f, 200.0f, 100.0f});
        source.opacity = 0.5f;
        source_id = source.id;
        model::Layer top;
        top.id = *model::allocate_id(state->story);
        // A shape layer on top shows that the smear goes below its source, not at the top of the
        // stack.
        top.kind = model::Shape{};
        state->story.chapters.front().layers.push_back(top);
        effect.source_layer = source_id;
        effect.length = 1.0f;
    }

    const std::vector<model::Layer>& layers() const { return state->story.chapters.front().layers; }

    test_support::AppDriver driver;
    std::unique_ptr<app::AppState> state;
    std::uint64_t source_id = 0;
    model::Motion effect;
};

TEST_F(SmearFlow, TheSmearGoesDirectlyBelowItsSourceAtTheLayersScale) {
    app::healing_ui::start_smear_job(*state, driver.gui, effect);
    EXPECT_EQ(state->busy_text, "Generating smear…");
    ASSERT_TRUE(test_support::finish_background_job(*state, driver.gui));
    ASSERT_FALSE(state->error_message) << *state->error_message;

    EXPECT_EQ(state->status, "Motion smear added");
    ASSERT_EQ(layers().size(), 4u);
    // The smear takes index 1, and the source moves to index 2 right above it.
    const model::Layer& smear = layers()[1];
    EXPECT_EQ(layers()[2].id, source_id);
    EXPECT_EQ(smear.name, "Motion smear");
    EXPECT_EQ(state->selected_layer, smear.id);
    // Reach 3 on a 20 x 10 image shown ten times larger.
    EXPECT_FLOAT_EQ(smear.x, 70.0f);
    EXPECT_FLOAT_EQ(smear.y, 170.0f);
    EXPECT_FLOAT_EQ(smear.width, 260.0f);
    EXPECT_FLOAT_EQ(smear.height, 160.0f);
    // The smear takes the source layer's opacity.
    EXPECT_FLOAT_EQ(smear.opacity, 0.5f);
    const model::Asset& made = state->story.assets.back();
    EXPECT_EQ(made.width, 26u);
    EXPECT_EQ(made.height, 16u);
}

TEST_F(SmearFlow, ASourceGoneFromTheChapterIsReported) {
    // Id 123'456 is not a layer in the chapter, so the job is refused before it starts.
    effect.source_layer = 123'456;
    app::healing_ui::start_smear_job(*state, driver.gui, effect);
    EXPECT_EQ(state->status, "The source image is no longer in this chapter");
    EXPECT_FALSE(state->background_job);
}

TEST_F(SmearFlow, AnEmptyCropIsRefusedRatherThanPlacedWithoutASize) {
    auto& source = state->story.chapters.front().layers[1];
    // A source_rect with no area leaves the source showing no pixels, which the job reports as an
    // error.
    std::get<model::Image>(source.kind).source_rect = model::SourceRect{0.5f, 0.5f, 0.0f, 0.0f};
    app::healing_ui::start_smear_job(*state, driver.gui, effect);
    ASSERT_TRUE(test_support::finish_background_job(*state, driver.gui));
    EXPECT_EQ(state->error_message, "The source image shows no pixels");
    // The stack stays at its three layers.
    EXPECT_EQ(layers().size(), 3u);
}

}  // namespace
