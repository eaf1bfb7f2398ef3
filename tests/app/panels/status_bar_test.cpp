/*
 * Drives the status bar through the screen fixture: the test sets the shared app state, runs
 * frames, then checks the painted text, its colour and position, and the repaint the driver is
 * asked for. A job counts as running while the state holds a channel's receiver, and clearing that
 * receiver brings the plain status back.
 */
#include "app/panels/status_bar.hpp"

#include <gtest/gtest.h>

#include "app/screen_fixture.hpp"
#include "base/channel.hpp"

namespace {

using test_support::brightness;
using test_support::find_text;
using test_support::shows_text;

class StatusBarTest : public test_support::ScreenTest {};

TEST_F(StatusBarTest, ShowsTheStatusAndTheRecoveryChip) {
    open_new_story();
    state->status = "Story created";
    frames();
    const auto status = find_text("Story created");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->color, IM_COL32(157, 163, 173, 255));
    // The status must start below y = 738 (760 less 22), so it lies in the strip at the foot of
    // the screen.
    EXPECT_GT(status->rect.Min.y, 760.0f - 22.0f);
    EXPECT_TRUE(shows_text("Recovery on"));
}

// While a job runs the spinner turns (it keeps asking for frames), the busy
// text replaces the status and the actions that need the slot are disabled.
TEST_F(StatusBarTest, BusySpinnerAndTextReplaceTheStatusWhileAJobRuns) {
    open_new_story();
    state->status = "Story created";
    auto [sender, receiver] = base::channel<app::story_file::BackgroundMessage>();
    // Holding the receiver is what marks a job as running; the sender stays alive in this scope
    // until the test ends.
    state->background_job = std::move(receiver);
    state->busy_text = "Saving story…";
    frames();
    EXPECT_FALSE(shows_text("Story created"));
    const auto busy = find_text("Saving story…");
    ASSERT_TRUE(busy);
    EXPECT_EQ(busy->color, IM_COL32(122, 184, 245, 255));
    const auto repaint = driver.repaint_in();
    ASSERT_TRUE(repaint);
    // A repaint asked for no more than 17 ticks ahead keeps the spinner turning even with no
    // input.
    EXPECT_LE(repaint->count(), 17);
    const auto save = find_text("Save");
    const auto style = find_text("Style");
    ASSERT_TRUE(save && style);
    // Save needs the job slot, so it is drawn fainter than Style, which stays live.
    EXPECT_LT(brightness(save->color), brightness(style->color));

    state->background_job.reset();
    frames();
    EXPECT_TRUE(shows_text("Story created"));
    EXPECT_FALSE(shows_text("Saving story…"));
}

}  // namespace
