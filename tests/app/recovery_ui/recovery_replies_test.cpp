/*
 * Tests how the frame update takes in replies from the recovery workers. start_recovery_scan
 * starts a scan whose reply fills recovery_entries. The recovery window opens by itself only over
 * the start screen; it opens at once when asked with true and no scan is running. Sessions still
 * held by a live owner are not offered. Replies that carry errors, and channels closed without a
 * reply, each leave a status text and drop their receiver.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/recovery_ui/recovery_test_fixture.hpp"
#include "recovery/commit.hpp"
#include "recovery/session.hpp"

namespace {

using namespace recovery_ui_test;

using RecoveryReplies = RecoveryFixture;

TEST_F(RecoveryReplies, TheStartUpScanOpensTheWindowOnlyOverTheStartScreen) {
    fs::create_directories(root());
    // Two ended sessions are made. The one built with 2'000, "0b", is listed before "0a".
    recovery_test::make_ended_session(root(), "0a", 1'000, 3);
    recovery_test::make_ended_session(root(), "0b", 2'000, 5);

    state_->start_screen = true;
    // The window stays shut until the scan's reply is polled.
    app::recovery_ui::start_recovery_scan(*state_, driver_.gui, false);
    EXPECT_FALSE(state_->recovery_window_open);
    finish_scan();
    EXPECT_TRUE(state_->recovery_window_open);
    ASSERT_EQ(state_->recovery_entries.size(), 2u);
    EXPECT_EQ(state_->recovery_entries[0].title, "Title 0b");
    EXPECT_EQ(state_->recovery_entries[1].title, "Title 0a");

    // With a story open the copies are only kept.
    state_->recovery_window_open = false;
    state_->recovery_entries.clear();
    state_->start_screen = false;
    app::recovery_ui::start_recovery_scan(*state_, driver_.gui, false);
    finish_scan();
    EXPECT_FALSE(state_->recovery_window_open);
    EXPECT_EQ(state_->recovery_entries.size(), 2u);
}

TEST_F(RecoveryReplies, AskingWhileAScanRunsDoesNothingAndAskingLaterOpensTheWindow) {
    app::recovery_ui::start_recovery_scan(*state_, driver_.gui, false);
    ASSERT_TRUE(state_->recovery_scan);
    // A second request while a scan runs is ignored, even one that asks for the window.
    app::recovery_ui::start_recovery_scan(*state_, driver_.gui, true);
    EXPECT_FALSE(state_->recovery_window_open);
    finish_scan();
    EXPECT_FALSE(state_->recovery_window_open) << "an empty list opens nothing";
    EXPECT_TRUE(state_->recovery_entries.empty());

    // With no scan running, asking with true opens the window before the reply arrives.
    app::recovery_ui::start_recovery_scan(*state_, driver_.gui, true);
    EXPECT_TRUE(state_->recovery_window_open);
    finish_scan();
    EXPECT_TRUE(state_->recovery_window_open) << "the reply never closes the window";
    EXPECT_EQ(state_->recovery_status, "Recovery copies every minute while editing");
}

TEST_F(RecoveryReplies, ACopyOfARunningSessionIsNotOffered) {
    auto session = recovery::create_session(root());
    ASSERT_TRUE(session) << session.error().message();
    // The live session commits revision 7 and keeps its lock while the session object lives.
    ASSERT_TRUE(recovery::commit_snapshot(**session, state_->story, {}, std::nullopt, 7));

    app::recovery_ui::start_recovery_scan(*state_, driver_.gui, false);
    finish_scan();
    EXPECT_TRUE(state_->recovery_entries.empty()) << "its owner still holds the lock";

    session->reset();  // the owner ends without removing its copy
    app::recovery_ui::start_recovery_scan(*state_, driver_.gui, false);
    finish_scan();
    ASSERT_EQ(state_->recovery_entries.size(), 1u);
    EXPECT_EQ(state_->recovery_entries[0].title, "Night shift");
    EXPECT_EQ(state_->recovery_entries[0].revision, 7u);
}

TEST_F(RecoveryReplies, FailedAndSilentWorkersAreExplained) {
    {
        // Both channels hold an error reply before the frame, so one frame takes in both.
        auto [sender, receiver] = base::channel<app::RecoveryScanReply>();
        state_->recovery_scan = std::move(receiver);
        ASSERT_TRUE(sender.try_send(std::unexpected(base::Error("Disk gone").context("Folder unreadable"))));
    }
    {
        auto [sender, receiver] = base::channel<app::RecoveryWriteReply>();
        state_->recovery_write = std::move(receiver);
        state_->last_recovery_revision = 3;
        ASSERT_TRUE(sender.try_send(std::unexpected(base::Error("Story is invalid").context("Could not write"))));
    }
    frame();
    EXPECT_FALSE(state_->recovery_scan);
    EXPECT_FALSE(state_->recovery_write);
    // The status shows the write failure's outer context and not its inner message. The last
    // written revision stays at 3.
    EXPECT_EQ(state_->recovery_status, "Recovery copy failed: Could not write");
    EXPECT_EQ(state_->last_recovery_revision, 3u);

    auto [scan_sender, scan_receiver] = base::channel<app::RecoveryScanReply>();
    state_->recovery_scan = std::move(scan_receiver);
    auto [write_sender, write_receiver] = base::channel<app::RecoveryWriteReply>();
    state_->recovery_write = std::move(write_receiver);
    frame();
    EXPECT_TRUE(state_->recovery_scan && state_->recovery_write) << "nothing yet: both still wait";

    { auto gone = std::move(write_sender); }
    frame();
    EXPECT_FALSE(state_->recovery_write);
    EXPECT_EQ(state_->recovery_status, "Recovery worker stopped. Save your story manually.");

    ASSERT_TRUE(scan_sender.try_send(std::unexpected(base::Error("Folder unreadable"))));
    frame();
    EXPECT_EQ(state_->recovery_status, "Recovery discovery unavailable: Folder unreadable");

    // A scan channel closed without a reply asks the user to open recovery again.
    auto [silent_sender, silent_receiver] = base::channel<app::RecoveryScanReply>();
    state_->recovery_scan = std::move(silent_receiver);
    { auto gone = std::move(silent_sender); }
    frame();
    EXPECT_FALSE(state_->recovery_scan);
    EXPECT_EQ(state_->recovery_status, "Recovery discovery stopped. Try opening recovery again.");
}

}  // namespace
