/*
 * Covers how a file request (new, open, exit, restore) is routed through AppState: refused while
 * the single background slot is taken, parked behind a save-changes dialog when the story is
 * dirty, or carried out at once. Opening and restoring both replace the story but reset its
 * bookkeeping differently, and save-and-continue ties an exit to the background save finishing.
 * The fixture writes real archives into a temp folder, answers dialogs from queues, and
 * take_slot() keeps a live sender so the slot looks busy.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/fake_platform.hpp"
#include "app/file_test_support.hpp"
#include "app/story_file/file_requests.hpp"
#include "app/story_file/save_story.hpp"
#include "model/new_story.hpp"
#include "model/sample_story.hpp"
#include "recovery/commit.hpp"
#include "recovery/session.hpp"
#include "story_file/story_archive.hpp"
#include "support/temp_dir.hpp"

namespace {

using app::story_file::ExitRequest;
using app::story_file::NewStoryRequest;
using app::story_file::OpenRequest;
using app::story_file::request_file_action;

class FileRequests : public ::testing::Test {
protected:
    void SetUp() override {
        state_.story = model::new_story("Current", 800, 1600);
        state_.start_screen = false;
        state_.file_dialogs = dialogs_;
    }

    // Writes a fresh story with the given title and no images, so open tests have a real archive
    // to read; value() makes a failed write stop the test.
    std::filesystem::path saved_story(const std::string& name, const std::string& title) {
        const auto path = folder_ / name;
        ::story_file::write_story_archive(path, model::new_story(title, 800, 1600), {}).value();
        return path;
    }

    // The sender is kept in sender_ so the channel stays open; dropping it is how a test ends the
    // job without a reply.
    void take_slot() {
        auto [sender, receiver] = base::channel<app::story_file::BackgroundMessage>();
        sender_.emplace(std::move(sender));
        state_.background_job = std::move(receiver);
    }

    test_support::TempDir folder_;
    std::shared_ptr<test_support::FakeFileDialogs> dialogs_ = std::make_shared<test_support::FakeFileDialogs>();
    app::AppState state_;
    platform::GuiContext gui_;
    std::optional<base::Sender<app::story_file::BackgroundMessage>> sender_;
};

TEST_F(FileRequests, EveryRequestIsRefusedWhileAJobHoldsTheSlot) {
    const app::story_file::FileRequest requests[] = {NewStoryRequest{}, OpenRequest{}, ExitRequest{},
                                                     app::story_file::RestoreRequest{}};
    for (const auto& request : requests) {
        // The slot is taken again on each pass, so every one of the four requests meets a busy
        // slot.
        take_slot();
        state_.status.clear();
        request_file_action(state_, request);
        EXPECT_EQ(state_.status, "Wait for the current file operation to finish.");
        EXPECT_FALSE(state_.pending_file_request);
        EXPECT_FALSE(state_.close_allowed);
        EXPECT_FALSE(state_.story_setup);
    }
    // Refusal comes before any dialog, so none of the four requests showed one.
    EXPECT_EQ(dialogs_->dialogs_shown(), 0u);
}

TEST_F(FileRequests, UnsavedChangesAskFirstExceptOnTheStartScreen) {
    state_.dirty = true;
    request_file_action(state_, NewStoryRequest{});
    EXPECT_EQ(state_.dialog, app::DialogKind::SaveChanges);
    EXPECT_FALSE(state_.story_setup);
    // A newer request replaces the waiting one.
    request_file_action(state_, ExitRequest{});
    EXPECT_TRUE(std::holds_alternative<ExitRequest>(*state_.pending_file_request));

    // "Discard" carries it out.
    state_.dialog.reset();
    app::story_file::run_file_request(state_);
    EXPECT_TRUE(state_.close_allowed);
    EXPECT_FALSE(state_.pending_file_request);

    // A default state is used because the fixture clears start_screen; from the start screen a
    // dirty story does not hold back the wizard.
    app::AppState start;
    start.dirty = true;
    request_file_action(start, NewStoryRequest{});
    EXPECT_FALSE(start.dialog);
    EXPECT_TRUE(start.story_setup);
}

TEST_F(FileRequests, NewStoryOpensAFreshWizard) {
    state_.style_window_open = true;
    state_.story_setup = app::StorySetup{};
    state_.story_setup->title = "Half typed";
    state_.story_setup->step = 2;
    request_file_action(state_, NewStoryRequest{});
    // Any half-filled wizard is replaced by a default one, whose title is Untitled story.
    EXPECT_EQ(state_.story_setup, app::StorySetup{});
    EXPECT_EQ(state_.story_setup->title, "Untitled story");
    EXPECT_FALSE(state_.style_window_open);
    EXPECT_FALSE(state_.dialog);
}

TEST_F(FileRequests, OpenAsksForAStoryFileAndOpensTheChosenOne) {
    request_file_action(state_, OpenRequest{});  // cancelled
    // The open dialog offers a single filter, for the inkv extension only.
    ASSERT_EQ(dialogs_->open_requests.size(), 1u);
    ASSERT_EQ(dialogs_->open_requests[0].filters.size(), 1u);
    EXPECT_EQ(dialogs_->open_requests[0].filters[0].name, "Inkvale story");
    EXPECT_EQ(dialogs_->open_requests[0].filters[0].extensions, std::vector<std::string>{"inkv"});
    EXPECT_EQ(state_.story.title, "Current");

    const auto path = saved_story("chosen.inkv", "Chosen");
    dialogs_->open_answers.push_back(path);
    state_.undo.push_back(state_.story);
    state_.edit_generation = 7;
    const auto generation = state_.story_generation;
    // Opening replaces the story and clears undo, advances the story generation but keeps the edit
    // generation at 7, and the fresh file counts as saved.
    request_file_action(state_, OpenRequest{});
    EXPECT_EQ(state_.story.title, "Chosen");
    EXPECT_EQ(state_.story_path, path);
    EXPECT_FALSE(state_.dirty);
    EXPECT_FALSE(state_.start_screen);
    EXPECT_EQ(state_.status, "Opened");
    EXPECT_EQ(state_.story_generation, generation + 1);
    EXPECT_EQ(state_.edit_generation, 7u);
    EXPECT_TRUE(state_.undo.empty());
}

TEST_F(FileRequests, AStoryThatCannotBeOpenedLeavesTheOpenOneAsItWas) {
    state_.dirty = true;
    state_.story_path = folder_ / "current.inkv";
    // A path with no file fails before anything is replaced, so the old title, path and dirty flag
    // all survive.
    app::story_file::open_story_path(state_, folder_ / "nothing here.inkv");
    ASSERT_TRUE(state_.error_message);
    EXPECT_TRUE(state_.error_message->starts_with("Could not open the story: ")) << *state_.error_message;
    EXPECT_EQ(state_.story.title, "Current");
    EXPECT_EQ(state_.story_path, folder_ / "current.inkv");
    EXPECT_TRUE(state_.dirty);
}

TEST_F(FileRequests, ARestoredCopyIsAnUnsavedStoryWithoutAPath) {
    std::optional<recovery::RecoveryEntry> entry;
    {
        auto session = recovery::create_session(folder_ / "recovery").value();
        // The snapshot records the sample story along with a path and a revision; the restored
        // copy takes only the story.
        entry = recovery::commit_snapshot(*session, model::sample_story(), {}, folder_ / "old.inkv", 3).value();
    }  // the session's lock goes with it, as when its process ended
    state_.story_path = folder_ / "current.inkv";
    state_.recovery_window_open = true;
    const auto edits = state_.edit_generation;
    // Unlike opening, a restore counts as an edit: the edit generation goes up by one, the story
    // is dirty and has no path, and the entry is kept in restored_from.
    request_file_action(state_, app::story_file::RestoreRequest{*entry});
    ASSERT_FALSE(state_.error_message) << *state_.error_message;
    EXPECT_EQ(state_.story, model::sample_story());
    EXPECT_FALSE(state_.story_path);
    EXPECT_TRUE(state_.dirty);
    EXPECT_EQ(state_.edit_generation, edits + 1);
    EXPECT_EQ(state_.restored_from, entry);
    EXPECT_FALSE(state_.recovery_window_open);
    EXPECT_EQ(state_.status, "Recovered · unsaved copy");

    // The next save asks for a name.
    dialogs_->save_answers.push_back(folder_ / "restored.inkv");
    EXPECT_TRUE(app::story_file::save_story(state_, false));
    EXPECT_EQ(dialogs_->save_requests.size(), 1u);
    ASSERT_TRUE(test_support::finish_background_job(state_, gui_));
}

TEST_F(FileRequests, ARestoreThatFailsChangesNothing) {
    recovery::RecoveryEntry gone;
    gone.session_dir = folder_ / "no session";
    gone.root_dir = folder_.path();
    state_.recovery_window_open = true;
    request_file_action(state_, app::story_file::RestoreRequest{gone});
    ASSERT_TRUE(state_.error_message);
    // A session folder that does not exist fails the restore; the recovery window stays open and
    // the story is untouched.
    EXPECT_TRUE(state_.error_message->starts_with("Could not restore this recovery copy: ")) << *state_.error_message;
    EXPECT_EQ(state_.story.title, "Current");
    EXPECT_TRUE(state_.recovery_window_open);
}

TEST_F(FileRequests, SaveAndContinueExitsOnceTheSaveHasSucceeded) {
    state_.dirty = true;
    state_.story_path = folder_ / "story.inkv";
    request_file_action(state_, ExitRequest{});
    ASSERT_EQ(state_.dialog, app::DialogKind::SaveChanges);

    state_.continue_after_save = app::story_file::save_story(state_, false);  // "Save & continue"
    ASSERT_TRUE(state_.continue_after_save);
    // Save & continue only arms the exit: close_allowed waits for the job to finish, and finishing
    // clears the dialog, the parked request and the flag.
    EXPECT_FALSE(state_.close_allowed);
    ASSERT_TRUE(test_support::finish_background_job(state_, gui_));
    EXPECT_TRUE(state_.close_allowed);
    EXPECT_FALSE(state_.dialog);
    EXPECT_FALSE(state_.pending_file_request);
    EXPECT_FALSE(state_.continue_after_save);
}

TEST_F(FileRequests, SaveAndContinueWaitsWhenTheStoryChangedDuringTheSave) {
    state_.dirty = true;
    state_.story_path = folder_ / "story.inkv";
    request_file_action(state_, ExitRequest{});
    state_.continue_after_save = app::story_file::save_story(state_, false);
    // An edit during the save makes the saved copy stale, so the exit is not taken: the dialog and
    // the parked request stay for the user, and only the continue flag is dropped.
    ++state_.edit_generation;
    ASSERT_TRUE(test_support::finish_background_job(state_, gui_));
    EXPECT_FALSE(state_.close_allowed);
    EXPECT_EQ(state_.dialog, app::DialogKind::SaveChanges);
    EXPECT_TRUE(state_.pending_file_request);
    EXPECT_FALSE(state_.continue_after_save);
}

TEST_F(FileRequests, AWorkerThatEndsWithoutReplyingFreesTheSlot) {
    take_slot();
    state_.continue_after_save = true;
    app::story_file::poll_background_job(state_, gui_);
    EXPECT_TRUE(state_.background_job);  // still running

    sender_.reset();
    // With the sender gone the channel closes without a message, which the poll reports as an
    // error, freeing the slot and cancelling any pending continue.
    app::story_file::poll_background_job(state_, gui_);
    EXPECT_FALSE(state_.background_job);
    EXPECT_EQ(state_.error_message, "The file worker stopped unexpectedly.");
    EXPECT_FALSE(state_.continue_after_save);
}

TEST_F(FileRequests, ErrorsAndNoticesOfTheSlotGoWhereTheyBelong) {
    take_slot();
    // An error with context reads as context, colon, message; a notice reply goes to the status
    // line instead of the error.
    ASSERT_TRUE(sender_->try_send(std::unexpected(base::Error("Disk full").context("Could not write the story"))));
    app::story_file::poll_background_job(state_, gui_);
    EXPECT_EQ(state_.error_message, "Could not write the story: Disk full");
    EXPECT_FALSE(state_.background_job);

    take_slot();
    ASSERT_TRUE(sender_->try_send(app::story_file::NoticeReply{"Reference sheet copied"}));
    app::story_file::poll_background_job(state_, gui_);
    EXPECT_EQ(state_.status, "Reference sheet copied");
}

}  // namespace
