/*
 * Tests when recovery copies are written. The first copy waits for the minute mark after
 * recovery_due; later copies follow edits, each one a minute after the previous write began. A
 * held mouse button or a busy background slot puts a due write off, and the next check comes one
 * second later. A clean story or the start screen writes nothing. An unusable folder is reported
 * and tried again a minute later. A save clears the copies, and a restart takes effect only after
 * an in-flight write has landed.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/recovery_ui/recovery_texts.hpp"
#include "app/recovery_ui/restart_recovery.hpp"
#include "app/recovery_ui/recovery_test_fixture.hpp"
#include "recovery/record.hpp"

namespace {

using namespace recovery_ui_test;
namespace texts = app::recovery_ui::texts;

using RecoverySchedule = RecoveryFixture;

TEST_F(RecoverySchedule, TheFirstCopyWaitsForTheMinuteMarkThenFollowsTheEdits) {
    edit();
    // After 1 s, the frame asks for a repaint 59 s later, which lands on the minute mark.
    frame(1s);
    EXPECT_EQ(driver_.repaint_in(), 59s) << "a frame is asked for at the mark";
    // At 58.9 s + 16 ms the mark has not been reached, so no session folder exists yet.
    frame(58'900ms);
    EXPECT_FALSE(state_->recovery_write);
    EXPECT_TRUE(sessions().empty());
    EXPECT_EQ(state_->recovery_status, texts::idle);

    frame(100ms);  // exactly 60 s after the state was made
    ASSERT_TRUE(state_->recovery_write);
    EXPECT_EQ(state_->recovery_status, "Writing a recovery copy…");
    ASSERT_EQ(sessions().size(), 1u);
    finish_write();
    EXPECT_EQ(state_->recovery_status, "Recovery copy is up to date");
    // The copy is stamped with the edit generation it was taken at.
    EXPECT_EQ(state_->last_recovery_revision, state_->edit_generation);
    // The session's current.json records the story's title and that same revision.
    const auto record = recovery::decode_record(recovery_test::read_file(sessions()[0] / "current.json"));
    ASSERT_TRUE(record) << record.error().message();
    EXPECT_EQ(record->title, "Night shift");
    EXPECT_EQ(record->revision, state_->edit_generation);

    // Up to date: nothing more is asked for.
    frame(5s);
    EXPECT_EQ(driver_.repaint_in(), std::nullopt);
    EXPECT_FALSE(state_->recovery_write);

    edit();
    // An edit after a finished copy only changes the status.
    frame();
    EXPECT_EQ(state_->recovery_status, "Recent edits will be included in the next recovery copy");
    EXPECT_FALSE(state_->recovery_write) << "the next copy waits for the next mark";
    // Adding 5 s, 16 ms and 55 s passes the mark a minute after the previous write began.
    frame(55s);
    ASSERT_TRUE(state_->recovery_write);
    finish_write();
    EXPECT_EQ(state_->recovery_status, "Recovery copy is up to date");
    EXPECT_EQ(sessions().size(), 1u) << "one session for the run";
}

TEST_F(RecoverySchedule, EditsDuringAWriteLeaveTheCopyBehindAndAnotherFollows) {
    edit();
    frame(60s);
    ASSERT_TRUE(state_->recovery_write);
    const std::uint64_t written = state_->edit_generation;
    edit();
    // The edit lands while the write is running, so the written copy keeps the older generation.
    finish_write();
    EXPECT_EQ(state_->recovery_status, "Recovery copy saved; recent edits pending");
    EXPECT_EQ(state_->last_recovery_revision, written);

    // Thirty seconds is before the mark. The next 30 s reach a minute after the first write began.
    frame(30s);
    EXPECT_FALSE(state_->recovery_write);
    EXPECT_EQ(state_->recovery_status, "Recovery copy saved; recent edits pending");
    frame(30s);
    ASSERT_TRUE(state_->recovery_write);
    finish_write();
    EXPECT_EQ(state_->recovery_status, "Recovery copy is up to date");
}

TEST_F(RecoverySchedule, AHeldButtonOrABackgroundJobPostponesTheWriteBySeconds) {
    edit();
    // A held button holds the write back, and the next check is asked for 1 s later.
    driver_.harness.press_button();
    frame(60s);
    EXPECT_FALSE(state_->recovery_write);
    EXPECT_EQ(driver_.repaint_in(), 1s);
    frame(30s);
    EXPECT_FALSE(state_->recovery_write) << "a drag past the mark holds the write back";
    driver_.harness.release_button();
    // After the release, the next frame starts the overdue write.
    frame(500ms);
    ASSERT_TRUE(state_->recovery_write);
    finish_write();

    // The background slot holds the write back too; the minute counts from the write's start.
    edit();
    // A receiver in background_job marks the background slot as busy.
    auto [sender, receiver] = base::channel<app::story_file::BackgroundMessage>();
    state_->background_job = std::move(receiver);
    frame(60s);
    EXPECT_FALSE(state_->recovery_write);
    EXPECT_EQ(driver_.repaint_in(), 1s);
    state_->background_job.reset();
    frame(1s);
    EXPECT_TRUE(state_->recovery_write);
    finish_write();
}

TEST_F(RecoverySchedule, NothingIsWrittenForACleanStoryOrOnTheStartScreen) {
    // A clean story asks for no repaint at all.
    frame(5min);
    EXPECT_EQ(driver_.repaint_in(), std::nullopt);

    edit();
    state_->start_screen = true;
    frame(5min);
    EXPECT_EQ(driver_.repaint_in(), std::nullopt);
    EXPECT_FALSE(state_->recovery_write);
    EXPECT_FALSE(fs::exists(root())) << "an unwritten story makes no session folder";

    // Five minutes untouched, then the first edit: its copy comes at the next frame.
    state_->start_screen = false;
    // The mark passed long ago, so the first edit's copy starts on the very next frame.
    frame();
    EXPECT_TRUE(state_->recovery_write);
    finish_write();
}

TEST_F(RecoverySchedule, AnUnusableFolderIsReportedAndTriedAgainAMinuteLater) {
    // A plain file at the app folder's path stops the recovery folder from being made.
    recovery_test::write_file(temp_.path() / "Inkvale", "a file where the folder belongs");
    edit();
    frame(60s);
    EXPECT_FALSE(state_->recovery_write);
    EXPECT_FALSE(state_->recovery_session);
    EXPECT_TRUE(state_->recovery_status.starts_with("Recovery unavailable: ")) << state_->recovery_status;
    // The failure is retried a minute later.
    EXPECT_EQ(driver_.repaint_in(), 60s);

    fs::remove(temp_.path() / "Inkvale");
    frame(30s);
    EXPECT_FALSE(state_->recovery_write) << "the next try waits for the next mark";
    frame(30s);
    ASSERT_TRUE(state_->recovery_write);
    finish_write();
    EXPECT_EQ(state_->recovery_status, "Recovery copy is up to date");
}

TEST_F(RecoverySchedule, ASaveRemovesTheSessionCopyAndTheCopyTheStoryCameFrom) {
    fs::create_directories(root());
    // This ended session stands in for the copy the story was restored from.
    const recovery::RecoveryEntry restored = recovery_test::make_ended_session(root(), "ee", 1'000, 4);
    edit();
    frame(60s);
    ASSERT_TRUE(state_->recovery_write);
    finish_write();
    ASSERT_EQ(sessions().size(), 2u);
    fs::path own;
    for (const fs::path& session : sessions()) {
        if (session != restored.session_dir) own = session;
    }
    ASSERT_TRUE(fs::exists(own / "current.json"));

    // Clearing dirty plays the part of a save before the copies are cleared.
    state_->restored_from = restored;
    state_->dirty = false;
    app::recovery_ui::clear_recovery_after_save(*state_);
    EXPECT_EQ(state_->recovery_status, "Story saved; recovery copy cleared");
    EXPECT_FALSE(state_->restored_from);
    EXPECT_FALSE(state_->recovery_session);
    EXPECT_FALSE(state_->last_recovery_revision);

    // The copy is checked only after every job holding this session's lock has finished.
    wait_until_released(own);
    // The copy is removed on a worker, its manifest and its snapshot one after the other.
    frames_until([&] {
        return !fs::exists(restored.session_dir / "current.json") &&
               !fs::exists(restored.session_dir / restored.snapshot_file);
    });
    EXPECT_FALSE(fs::exists(restored.session_dir / "current.json"));
    EXPECT_FALSE(fs::exists(restored.session_dir / restored.snapshot_file));
    EXPECT_FALSE(fs::exists(own / "current.json"));
    // Session folders and their locks stay; only the copies go.
    EXPECT_TRUE(fs::exists(own / "owner.lock"));
    EXPECT_TRUE(fs::exists(restored.session_dir / "owner.lock"));
    for (const auto& file : fs::directory_iterator(own)) EXPECT_EQ(file.path().filename(), "owner.lock");
}

TEST_F(RecoverySchedule, ARestartDuringAWriteRemovesTheCopyOnlyAfterItLanded) {
    edit();
    frame(60s);
    ASSERT_TRUE(state_->recovery_write);
    ASSERT_EQ(sessions().size(), 1u);
    const fs::path session = sessions()[0];

    // The restart drops the running write and the session at once, and restarts the minute from
    // now.
    app::recovery_ui::restart_recovery(*state_);
    EXPECT_FALSE(state_->recovery_write);
    EXPECT_FALSE(state_->recovery_session);
    EXPECT_EQ(state_->recovery_status, "Recovery copies every minute while editing");
    EXPECT_EQ(state_->recovery_due, driver_.time->monotonic);

    // Once the in-flight job lets go of the lock, only owner.lock remains, so its copy was removed
    // after it landed.
    wait_until_released(session);
    for (const auto& file : fs::directory_iterator(session)) EXPECT_EQ(file.path().filename(), "owner.lock");

    // The next copy starts a new session, a minute after the restart.
    frame(59s);
    EXPECT_FALSE(state_->recovery_write);
    frame(1s);
    ASSERT_TRUE(state_->recovery_write);
    finish_write();
    // The write after the restart made a second session folder.
    EXPECT_EQ(sessions().size(), 2u);
}

}  // namespace
