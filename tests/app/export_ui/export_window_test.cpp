/*
 * Drives the export window and the export-complete window through the screen fixture, clicking
 * labels and reading the drawn text and its colour. The first fixture opens a new story, opens the
 * export window and runs frames before each test. The second builds an ExportReply that each test
 * adjusts before show() stores it as last_export and draws it. Settings are changed both by clicks
 * and by writing the state directly, and frames() must run after a direct write before the screen
 * reflects it.
 */
#include "app/export_ui/export_window.hpp"

#include <gtest/gtest.h>
#include <imgui.h>

#include <chrono>
#include <string>
#include <utility>

#include "app/screen_fixture.hpp"

namespace {

using exporter::ExportFormat;
using exporter::ExportProfile;
using test_support::find_text;
using test_support::shows_text;

// Warning colour expected on export warnings, compared as packed RGBA.
constexpr ImU32 amber = IM_COL32(242, 193, 121, 255);
// Colour expected on the passed size checks and on the Copied label.
constexpr ImU32 accent = IM_COL32(122, 184, 245, 255);

// The sample-sized chapter, 1600 x 9600, in the "Export chapter" window.
class ExportWindowTest : public test_support::ScreenTest {
protected:
    // Each test starts with the export window already drawn, so its first text checks see a
    // complete frame.
    ExportWindowTest() {
        open_new_story();
        state->export_window_open = true;
        frames();
    }
};

TEST_F(ExportWindowTest, PngHidesTheQualityAndJpegBringsItBackWithItsValue) {
    EXPECT_FALSE(shows_text("JPEG quality"));
    ASSERT_TRUE(click("JPEG"));
    EXPECT_EQ(state->export_settings.format, ExportFormat::Jpeg);
    EXPECT_TRUE(shows_text("JPEG quality"));
    // Set directly while JPEG is shown; returning to PNG and back then proves the value survives
    // being hidden rather than being reset by the format switch.
    state->export_settings.jpeg_quality = 72;
    ASSERT_TRUE(click("PNG"));
    EXPECT_EQ(state->export_settings.format, ExportFormat::Png);
    EXPECT_FALSE(shows_text("JPEG quality"));
    // The quality number must disappear along with its label, not only the label.
    EXPECT_FALSE(shows_text("72"));
    ASSERT_TRUE(click("JPEG"));
    EXPECT_TRUE(shows_text("JPEG quality"));
    EXPECT_TRUE(shows_text("72"));
    EXPECT_EQ(state->export_settings.jpeg_quality, 72);
}

TEST_F(ExportWindowTest, PlatformsShowTheirPlanAndSizeLimitInDetails) {
    // One row per platform button: the label to click, the profile it must select and the three
    // texts its details must show.
    struct Case {
        const char* platform;
        ExportProfile profile;
        const char* summary;
        const char* slice;
        const char* limit;  // empty: none
    };
    // Details is opened once, so the loop relies on it staying open while the profile changes.
    ASSERT_TRUE(click("Details"));
    for (const Case c : {Case{"Tapas", ExportProfile::Tapas, "940 px wide · 4+ images", "Up to 1600 px per image",
                              "Under 10 MB per image"},
                         Case{"Original width", ExportProfile::OriginalWidth, "1600 px wide · 5+ images",
                              "Up to 2000 px per image", ""},
                         Case{"WEBTOON", ExportProfile::Webtoon, "800 px wide · 4+ images", "Up to 1280 px per image",
                              "Under 2 MB per image"}}) {
        ASSERT_TRUE(click(c.platform)) << c.platform;
        EXPECT_EQ(state->export_settings.profile, c.profile);
        EXPECT_TRUE(shows_text(c.summary)) << c.platform;
        EXPECT_TRUE(shows_text(c.slice)) << c.platform;
        // The row without a limit instead checks that no per-image megabyte limit from the
        // previous row lingers.
        if (*c.limit != '\0')
            EXPECT_TRUE(shows_text(c.limit)) << c.platform;
        else
            EXPECT_FALSE(shows_text("MB per image")) << c.platform;
    }
    // Checked once, while the last row's profile is still selected.
    EXPECT_TRUE(shows_text("4800 px total height"));
}

TEST_F(ExportWindowTest, AFailedPlanRemovesExport) {
    EXPECT_TRUE(shows_text("Export…"));
    // Zero is outside the accepted quality range, so planning fails and the error takes the place
    // of the plan.
    state->export_settings.jpeg_quality = 0;
    frames();
    const auto error = find_text("JPEG quality must be between 1 and 100");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->color, IM_COL32(255, 128, 128, 255));
    EXPECT_FALSE(shows_text("Export…"));
    // The plan's width summary goes away together with the export button.
    EXPECT_FALSE(shows_text("px wide"));
}

TEST_F(ExportWindowTest, ExportStaysDisabledWhileAnotherJobRuns) {
    // Holding the receiving end of a channel in background_job makes a job look as if it is
    // running; the sender stays unused, so the job never replies during the test.
    auto [sender, receiver] = base::channel<app::story_file::BackgroundMessage>();
    state->background_job = std::move(receiver);
    frames();
    // The click lands, but the window must stay open and the running job must stay in place, so no
    // export starts.
    ASSERT_TRUE(click("Export…"));
    EXPECT_TRUE(state->export_window_open);
    EXPECT_TRUE(state->background_job);
}

class ExportCompleteTest : public test_support::ScreenTest {
protected:
    ExportCompleteTest() {
        open_new_story();
        // Three default file entries; only their count reaches the headline.
        summary.files.resize(3);
        summary.destination = "/tmp/exports/Inkvale-export-1700000000000";
        // 1,234,567 bytes must read as 1.23 MB, so the headline divides by 1,000,000 and keeps two
        // decimals (1.234567 to 1.23).
        summary.total_bytes = 1'234'567;
        summary.format = ExportFormat::Jpeg;
        summary.profile = ExportProfile::Webtoon;
    }

    // Publishes the prepared summary as the finished export and draws it; tests edit summary
    // before calling this.
    void show() {
        state->last_export = summary;
        frames();
    }

    exporter::ExportReply summary;
};

TEST_F(ExportCompleteTest, HeadlineCountsImagesAndMegabytesWithTwoDecimals) {
    show();
    EXPECT_TRUE(shows_text("3 images · 1.23 MB"));
    EXPECT_TRUE(shows_text("WEBTOON / JPEG"));
    const auto passed = find_text("Size checks passed");
    ASSERT_TRUE(passed);
    EXPECT_EQ(passed->color, accent);
    EXPECT_TRUE(shows_text("/tmp/exports/Inkvale-export-1700000000000"));
}

TEST_F(ExportCompleteTest, WarningsShowInAmberInsteadOfThePassedChecks) {
    // Clearing no_warnings and filling warnings switches the size line from the passed checks to
    // the warning list.
    summary.no_warnings = false;
    summary.warnings = {"These images total 21.00 MB"};
    show();
    const auto warning = find_text("These images total 21.00 MB");
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->color, amber);
    EXPECT_FALSE(shows_text("Size checks passed"));
}

TEST_F(ExportCompleteTest, OriginalWidthReadsOriginalResolution) {
    // This profile has no size limits, so the line reads as original resolution instead of the
    // passed checks.
    summary.profile = ExportProfile::OriginalWidth;
    show();
    EXPECT_TRUE(shows_text("Original resolution"));
    EXPECT_FALSE(shows_text("Size checks passed"));
}

TEST_F(ExportCompleteTest, CopyPathReadsCopiedForTheTimeAfterTheLastClick) {
    show();
    ASSERT_TRUE(click("Copy path"));
    EXPECT_STREQ(ImGui::GetClipboardText(), "/tmp/exports/Inkvale-export-1700000000000");
    const auto copied = find_text("Copied");
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->color, accent);
    driver.frames(*state, 10, std::chrono::milliseconds(100));  // 1 s after the first click
    // Clicking the Copied label again restarts its timer.
    ASSERT_TRUE(click("Copied"));
    driver.frames(*state, 10, std::chrono::milliseconds(100));  // 1 s after the second
    EXPECT_TRUE(shows_text("Copied"));
    // Half a second more puts it 1.5 s after the second click, so the label lasts more than 1 s
    // but less than 1.5 s.
    driver.frames(*state, 5, std::chrono::milliseconds(100));
    EXPECT_FALSE(shows_text("Copied"));
    EXPECT_TRUE(shows_text("Copy path"));
}

TEST_F(ExportCompleteTest, DoneClosesTheWindow) {
    show();
    ASSERT_TRUE(click("Done"));
    // Done clears last_export, and with it the complete window closes.
    EXPECT_FALSE(state->last_export);
    EXPECT_FALSE(test_support::window_open("Export complete"));
}

}  // namespace
