// A job's reply on an idle screen: the worker asks for a frame when it
// posts, and the frames that follow are enough to show what it brought (a
// failure notice is measured hidden in its first frame).

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "app/fake_platform.hpp"
#include "app/screen_fixture.hpp"
#include "app/story_file/background_slot.hpp"
#include "app/story_file/export_job.hpp"
#include "app/story_file/file_requests.hpp"
#include "app/story_file/save_story.hpp"
#include "recovery/recovery_entry.hpp"
#include "support/temp_dir.hpp"

namespace {

using namespace std::chrono_literals;

class JobReplies : public test_support::ScreenTest {
protected:
    JobReplies() {
        // The repaint recorder: counts the wake-ups a sleeping window loop would get.
        driver.gui.repaint = std::make_shared<platform::RepaintScheduler>(driver.gui.clocks.monotonic,
                                                                          [this] { ++wakes_; });
        state->file_dialogs = dialogs_;
        open_new_story();
        frames();
    }

    // The loop goes to sleep: nothing is asked for any more.
    void idle() {
        while (driver.gui.repaint->take_due(platform::MonotonicTime::max())) driver.frame(*state);
        wakes_ = 0;
    }

    // Waits, without drawing, until the worker woke the loop.
    bool woken() {
        for (int i = 0; i < 2000 && wakes_ == 0; ++i) std::this_thread::sleep_for(5ms);
        return wakes_ > 0 && driver.gui.repaint->deadline().has_value();
    }

    // Draws what the loop draws once woken: frames only while they are asked for.
    void run_woken_loop() {
        for (int i = 0; i < 20 && driver.gui.repaint->take_due(platform::MonotonicTime::max()); ++i) {
            driver.frame(*state, 1ms);
        }
    }

    static bool notice_shown() {
        return test_support::window_open("Something needs attention") && test_support::shows_text("Got it");
    }

    std::atomic<int> wakes_ = 0;
    std::shared_ptr<test_support::FakeFileDialogs> dialogs_ = std::make_shared<test_support::FakeFileDialogs>();
    test_support::TempDir folder_;
};

TEST_F(JobReplies, AnyJobOfTheSlotWakesTheLoopWhenItReplies) {
    idle();
    using app::story_file::BackgroundMessage;
    using app::story_file::BackgroundReply;
    app::story_file::start_background_job(
        *state, "Working…", [] { return BackgroundMessage(BackgroundReply(app::story_file::NoticeReply{"Done"})); },
        driver.gui.repaint);
    ASSERT_TRUE(woken());
    run_woken_loop();
    EXPECT_FALSE(state->background_job);
    EXPECT_EQ(state->status, "Done");
}

TEST_F(JobReplies, ASaveWakesTheLoop) {
    state->story_path = folder_.path() / "story.inkv";
    idle();
    ASSERT_TRUE(app::story_file::save_story(*state, false));
    ASSERT_TRUE(woken());
    run_woken_loop();
    EXPECT_FALSE(state->background_job);
    EXPECT_TRUE(state->status.starts_with("Saved ")) << state->status;
}

TEST_F(JobReplies, AFailedExportShowsItsNoticeWithoutInput) {
    dialogs_->folder_answers.push_back(folder_.path() / "missing" / "deeper");
    idle();
    app::story_file::start_export(*state);
    ASSERT_TRUE(woken());
    run_woken_loop();
    ASSERT_TRUE(state->error_message);
    EXPECT_TRUE(notice_shown());
}

TEST_F(JobReplies, AFailedRestoreShowsItsNoticeWithoutInput) {
    recovery::RecoveryEntry damaged;
    damaged.session_id = "session-1";
    damaged.root_dir = folder_.path();
    damaged.session_dir = folder_.path() / "session-1";
    damaged.snapshot_file = "snapshot-1.inkv";
    state->dirty = false;
    idle();
    // The request as the recovery window's click hands it over, in the frame of that click.
    driver.frame(*state);
    app::story_file::request_file_action(*state, app::story_file::RestoreRequest{damaged});
    driver.frame(*state);
    run_woken_loop();
    ASSERT_TRUE(state->error_message);
    EXPECT_TRUE(notice_shown());
}

}  // namespace
