/*
 * Turns export settings and a chapter's canvas size into a plan: output width and height, slice
 * height and count, byte limit, whether checks apply, and warnings. Each table case is traced with
 * ceil_div, so the expected figures follow from the canvas size alone. Both formats must give the
 * same plan. Other tests cover the quality range, the 10,000-slice ceiling, the Webtoon
 * image-count warning, and canvas sizes the renderer refuses.
 */
#include "exporter/plan_export.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "compositor/render_fixture.hpp"

namespace {

using exporter::ExportFormat;
using exporter::ExportProfile;
using exporter::ExportSettings;

// Rounds up for positive b. For example, ceil_div(4800, 1280) is (4800 + 1279) / 1280 = 4.
std::uint64_t ceil_div(std::uint64_t a, std::uint64_t b) { return (a + b - 1) / b; }

// One row of expectations. last_slice_rows is what remains after the full slices, and a byte_limit
// of 0 goes with checks turned off.
struct PlanCase {
    ExportProfile profile;
    std::uint32_t chapter_width;
    std::uint32_t chapter_height;
    std::uint32_t output_width;
    std::uint32_t slice_height;
    std::uint64_t byte_limit;
    bool checks;
    std::uint32_t slice_count;
    std::uint32_t last_slice_rows;
};

TEST(PlanExport, SizesAndSlicesFollowTheProfile) {
    // Webtoon at 1600 x 9600 scales to 800 wide and ceil(800 x 9600 / 1600) = 4800 rows: three
    // 1280-row slices with 960 rows left over. Tapas gives 5640 rows at 940 wide, leaving 840.
    // OriginalWidth keeps 9600 rows in 2000-row slices, the last holding 1600.
    const std::vector<PlanCase> cases = {
        {ExportProfile::Webtoon, 1600, 9600, 800, 1280, 2'000'000, true, 4, 960},
        {ExportProfile::Tapas, 1600, 9600, 940, 1600, 10'000'000, true, 4, 840},
        {ExportProfile::OriginalWidth, 1600, 9600, 1600, 2000, 0, false, 5, 1600},
        {ExportProfile::Webtoon, 800, 9600, 800, 1280, 2'000'000, true, 8, 640},
        {ExportProfile::OriginalWidth, 1000, 5000, 1000, 2000, 0, false, 3, 1000},
    };
    for (const PlanCase& c : cases) {
        // Labels a failing case by its profile number and chapter width.
        SCOPED_TRACE(std::to_string(static_cast<int>(c.profile)) + " " + std::to_string(c.chapter_width));
        for (const ExportFormat format : {ExportFormat::Png, ExportFormat::Jpeg}) {
            const auto plan = exporter::plan_export(ExportSettings{format, c.profile, 90},
                                                    render_fixture::chapter(c.chapter_width, c.chapter_height, {}));
            ASSERT_TRUE(plan.has_value()) << plan.error().message();
            // The height is scaled and rounded up in 64 bits, so output width times canvas height
            // cannot overflow.
            const std::uint64_t height = ceil_div(std::uint64_t{c.output_width} * c.chapter_height, c.chapter_width);
            EXPECT_EQ(plan->output_width, c.output_width);
            EXPECT_EQ(plan->output_height, height);
            EXPECT_EQ(plan->slice_height, c.slice_height);
            EXPECT_EQ(plan->slice_count, ceil_div(height, c.slice_height));
            EXPECT_EQ(plan->slice_count, c.slice_count);
            // Subtracting the full slices from the height gives the rows of the last slice, for
            // example 4800 - 3 x 1280 = 960.
            EXPECT_EQ(height - std::uint64_t{c.slice_height} * (c.slice_count - 1), c.last_slice_rows);
            EXPECT_EQ(plan->byte_limit, c.byte_limit);
            EXPECT_EQ(plan->checks_enabled, c.checks);
            EXPECT_TRUE(plan->warnings.empty());
        }
    }
}

TEST(PlanExport, QualityMustBeInRangeForEveryFormat) {
    const auto chapter = render_fixture::chapter(1600, 9600, {});
    for (const ExportFormat format : {ExportFormat::Png, ExportFormat::Jpeg}) {
        // Quality is checked for PNG too, with the same message. 0 and anything above 100 fail.
        for (const std::uint8_t quality : {0, 101, 255}) {
            const auto plan = exporter::plan_export(ExportSettings{format, ExportProfile::Webtoon, quality}, chapter);
            ASSERT_FALSE(plan.has_value());
            EXPECT_EQ(plan.error().message(), "JPEG quality must be between 1 and 100");
        }
        for (const std::uint8_t quality : {1, 100}) {
            // Both ends of the range 1..100 are accepted.
            EXPECT_TRUE(exporter::plan_export(ExportSettings{format, ExportProfile::Webtoon, quality}, chapter));
        }
    }
}

TEST(PlanExport, AtMostTenThousandSlices) {
    // OriginalWidth at width 1 slices every 2000 rows.
    const ExportSettings settings{ExportFormat::Png, ExportProfile::OriginalWidth, 90};
    // 20,000,000 rows in 2000-row slices make exactly 10,000 slices, which is still allowed.
    const auto most = exporter::plan_export(settings, render_fixture::chapter(1, 20'000'000, {}));
    ASSERT_TRUE(most.has_value()) << most.error().message();
    EXPECT_EQ(most->slice_count, 10'000u);

    // One more row needs a 10,001st slice and is refused.
    const auto over = exporter::plan_export(settings, render_fixture::chapter(1, 20'000'001, {}));
    ASSERT_FALSE(over.has_value());
    EXPECT_EQ(over.error().message(), "Export would need more than 10000 files; split the chapter first");
}

TEST(PlanExport, WarnsAboutTheWebtoonImageCountOnly) {
    // 101 slices of 1280 rows need more than 100 x 1280 rows.
    const auto chapter = render_fixture::chapter(800, 100 * 1280 + 1, {});
    // At width 800 the Webtoon output keeps the canvas height, so 128,001 rows need 101 slices.
    // This raises only the image-count warning.
    const auto webtoon = exporter::plan_export(ExportSettings{ExportFormat::Png, ExportProfile::Webtoon, 90}, chapter);
    ASSERT_TRUE(webtoon.has_value());
    EXPECT_EQ(webtoon->slice_count, 101u);
    EXPECT_EQ(webtoon->warnings,
              std::vector<std::string>{"This chapter needs 101 images, exceeding WEBTOON's 100-image episode limit. "
                                       "Divide the chapter into shorter episodes; JPEG may also reduce extra splits."});

    const auto exactly = exporter::plan_export(ExportSettings{ExportFormat::Png, ExportProfile::Webtoon, 90},
                                               render_fixture::chapter(800, 100 * 1280, {}));
    ASSERT_TRUE(exactly.has_value());
    // 128,000 rows fill exactly 100 slices, the limit itself, so there is no warning.
    EXPECT_EQ(exactly->slice_count, 100u);
    EXPECT_TRUE(exactly->warnings.empty());

    const auto original =
        exporter::plan_export(ExportSettings{ExportFormat::Png, ExportProfile::OriginalWidth, 90},
                              render_fixture::chapter(800, 400 * 2000, {}));
    ASSERT_TRUE(original.has_value());
    // OriginalWidth raises no count warning, even at 400 slices.
    EXPECT_EQ(original->slice_count, 400u);
    EXPECT_TRUE(original->warnings.empty());
}

TEST(PlanExport, PassesOnTheRendererSizeErrors) {
    const ExportSettings webtoon{ExportFormat::Png, ExportProfile::Webtoon, 90};
    const ExportSettings original{ExportFormat::Png, ExportProfile::OriginalWidth, 90};
    // A zero canvas width or height is refused with the renderer's message.
    EXPECT_EQ(exporter::plan_export(webtoon, render_fixture::chapter(0, 9600, {})).error().message(),
              "Invalid canvas/export dimensions");
    EXPECT_EQ(exporter::plan_export(webtoon, render_fixture::chapter(1600, 0, {})).error().message(),
              "Invalid canvas/export dimensions");
    // OriginalWidth exports at canvas width, so 8193 is refused while 8192 is accepted.
    EXPECT_EQ(exporter::plan_export(original, render_fixture::chapter(8193, 9600, {})).error().message(),
              "Invalid canvas/export dimensions");
    EXPECT_TRUE(exporter::plan_export(original, render_fixture::chapter(8192, 9600, {})));
}

}  // namespace
