/*
 * Tests recovery::commit_snapshot and recovery::discard_current against a real session folder made
 * under a temporary directory. Each commit writes a snapshot file and a "current.json" record, and
 * only the latest pair stays beside "owner.lock". The tests check what is listed and restored once
 * the session ends, and that a failed commit leaves the previous pair byte for byte. They also
 * check the order of folder flushes through the fsync spy, that a damaged record or a poisoned
 * lock stops later work, and that commits from two threads do not interleave.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "model/validate_story.hpp"
#include "recovery/commit.hpp"
#include "recovery/listing.hpp"
#include "recovery/open_recovery.hpp"
#include "recovery/session.hpp"
#include "recovery/session_files.hpp"
#include "recovery_fixture.hpp"
#include "story_file/archive_fixture.hpp"
#include "support/fsync_spy.hpp"

namespace {

namespace fs = std::filesystem;
using recovery_test::permission_bits;
using recovery_test::read_file;
using testing::StartsWith;

class CommitSnapshot : public testing::Test {
protected:
    // Each test gets a fresh session whose folder lies under temporary_/recovery; temporary_ is
    // declared first, so it already exists when this body runs.
    CommitSnapshot() {
        auto created = recovery::create_session(temporary_ / "recovery");
        EXPECT_TRUE(created) << created.error().message();
        session_ = *created;
    }

    // The names in the session folder other than "owner.lock".
    std::vector<std::string> session_files() const {
        // Sorted so the comparisons below don't depend on directory order; "current.json" always
        // sorts before any "snapshot-..." name because 'c' comes before 's'.
        std::vector<std::string> names;
        for (const auto& item : fs::directory_iterator(session_->session_dir)) {
            if (item.path().filename() != "owner.lock") names.push_back(item.path().filename().string());
        }
        std::ranges::sort(names);
        return names;
    }

    test_support::TempDir temporary_;
    // Declared after temporary_, so it is destroyed first and the session ends before its folder
    // is removed.
    std::shared_ptr<recovery::RecoverySession> session_;
    test_archive::StoryWithImages story_ = test_archive::story_with_images();
};

TEST_F(CommitSnapshot, CommittedCopyIsListedAfterItsSessionEndsAndRestoresTheStory) {
    // The path is only recorded and is never opened, so it need not exist.
    const fs::path original = "/home/me/My story.inkv";
    const auto entry = recovery::commit_snapshot(*session_, story_.story, story_.images, original, 17);
    ASSERT_TRUE(entry) << entry.error().message();
    EXPECT_EQ(entry->session_id, session_->session_name);
    EXPECT_EQ(entry->title, "Archive test");
    EXPECT_EQ(entry->original_path, original);
    EXPECT_EQ(entry->revision, 17u);
    EXPECT_EQ(entry->root_dir, session_->root_dir);
    EXPECT_EQ(entry->session_dir, session_->session_dir);
    // Exactly two files: the record, and the snapshot that this commit's entry names.
    EXPECT_EQ(session_files(), (std::vector<std::string>{"current.json", entry->snapshot_file}));
    // 0600 means only the owner may read or write the record and the snapshot.
    EXPECT_EQ(permission_bits(session_->session_dir / "current.json"), 0600u);
    EXPECT_EQ(permission_bits(session_->session_dir / entry->snapshot_file), 0600u);

    // A live session is never offered, not even to its own process.
    EXPECT_TRUE(recovery::list_recoveries(session_->root_dir)->empty());
    const auto claimed = recovery::open_recovery(*entry);
    ASSERT_FALSE(claimed);
    EXPECT_EQ(claimed.error().headline(), "This recovery belongs to a running Inkvale instance");

    // Dropping the fixture's pointer ends the session; from then on the same entry is listed and
    // can be opened.
    session_.reset();
    const auto listed = recovery::list_recoveries(temporary_ / "recovery");
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 1u);
    EXPECT_EQ(listed->front(), *entry);

    const auto restored = recovery::open_recovery(listed->front());
    ASSERT_TRUE(restored) << restored.error().message();
    EXPECT_EQ(restored->story, story_.story);
    ASSERT_EQ(restored->images.size(), story_.images.size());
    // Images are compared by their bytes, looked up by id, and not by pointer.
    for (const auto& [id, bytes] : story_.images) EXPECT_EQ(*restored->images.at(id), *bytes);
}

TEST_F(CommitSnapshot, EachCommitReplacesTheSnapshotOfThePreviousOne) {
    const auto first = recovery::commit_snapshot(*session_, story_.story, story_.images, std::nullopt, 1);
    story_.story.title = "Second";
    const auto second = recovery::commit_snapshot(*session_, story_.story, story_.images, std::nullopt, 2);
    ASSERT_TRUE(first && second);
    // A new snapshot name on each commit means the old file is removed rather than overwritten in
    // place.
    EXPECT_NE(first->snapshot_file, second->snapshot_file);
    EXPECT_EQ(session_files(), (std::vector<std::string>{"current.json", second->snapshot_file}));
    const auto record = recovery::read_record(session_->session_dir, session_->session_name);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->title, "Second");
    EXPECT_EQ(record->revision, 2u);
    EXPECT_FALSE(record->original_path);
}

TEST_F(CommitSnapshot, FailedCommitLeavesThePreviousCopyAsItWas) {
    const auto previous = recovery::commit_snapshot(*session_, story_.story, story_.images, std::nullopt, 1);
    ASSERT_TRUE(previous);
    const std::string previous_record = read_file(session_->session_dir / "current.json");
    const std::string previous_snapshot = read_file(session_->session_dir / previous->snapshot_file);

    // Every case must fail before it touches either file, which the three checks below confirm.
    struct Case {
        std::string name;
        model::Story story;
        std::optional<fs::path> original_path;
        std::string message_start;
    };
    model::Story without_chapters = story_.story;
    without_chapters.chapters.clear();
    std::vector<Case> cases = {
        {"metadata above 32768 bytes", story_.story, fs::path("/" + std::string(33'000, 'p')),
         "Recovery metadata is too large"},
        {"path that is not UTF-8", story_.story, fs::path(std::string("/\xfe.inkv")),
         "path contains invalid UTF-8 characters"},
        {"story that fails validation", without_chapters, std::nullopt,
         model::validate_story(without_chapters, story_.images).error().message()},
    };
    for (const Case& c : cases) {
        const auto failed = recovery::commit_snapshot(*session_, c.story, story_.images, c.original_path, 2);
        ASSERT_FALSE(failed) << c.name;
        EXPECT_THAT(failed.error().message(), StartsWith(c.message_start)) << c.name;
        EXPECT_EQ(session_files(), (std::vector<std::string>{"current.json", previous->snapshot_file})) << c.name;
        EXPECT_EQ(read_file(session_->session_dir / "current.json"), previous_record) << c.name;
        EXPECT_EQ(read_file(session_->session_dir / previous->snapshot_file), previous_snapshot) << c.name;
    }
}

TEST_F(CommitSnapshot, TheSessionFolderReachesTheDiskBeforeTheOldSnapshotGoes) {
    namespace spy = test_support::fsync_spy;
    const auto first = recovery::commit_snapshot(*session_, story_.story, story_.images, std::nullopt, 1);
    ASSERT_TRUE(first);
    const spy::FolderId session_folder = spy::id_of(session_->session_dir);

    // The snapshot's folder after its rename, then again after "current.json".
    spy::reset();
    const auto second = recovery::commit_snapshot(*session_, story_.story, story_.images, std::nullopt, 2);
    ASSERT_TRUE(second);
    // One flush of the session folder after the snapshot's rename, then one after the record's.
    EXPECT_EQ(spy::flushed_folders(), (std::vector{session_folder, session_folder}));
    const std::string second_record = read_file(session_->session_dir / "current.json");

    // The snapshot's folder flush fails: nothing names it, so it goes.
    spy::reset();
    // A count of 0 makes the first folder flush fail, which is the snapshot's; reset then clears
    // the failure mode before the files are read.
    spy::fail_folder_flushes_after(0);
    const auto unflushed_snapshot = recovery::commit_snapshot(*session_, story_.story, story_.images, std::nullopt, 3);
    spy::reset();
    ASSERT_FALSE(unflushed_snapshot);
    EXPECT_EQ(unflushed_snapshot.error().message(), "Could not flush the story archive: Input/output error");
    EXPECT_EQ(session_files(), (std::vector<std::string>{"current.json", second->snapshot_file}));
    EXPECT_EQ(read_file(session_->session_dir / "current.json"), second_record);

    // The record's folder flush fails: the record names the new snapshot, and
    // the previous one stays for a record that a power cut could bring back.
    spy::fail_folder_flushes_after(1);
    const auto unflushed_record = recovery::commit_snapshot(*session_, story_.story, story_.images, std::nullopt, 4);
    spy::reset();
    ASSERT_FALSE(unflushed_record);
    EXPECT_EQ(unflushed_record.error().message(), "Could not commit recovery metadata: Input/output error");
    const auto record = recovery::read_record(session_->session_dir, session_->session_name);
    ASSERT_TRUE(record);
    // The record on disk already names revision 4, even though the commit reported failure.
    EXPECT_EQ(record->revision, 4u);
    EXPECT_TRUE(fs::exists(session_->session_dir / record->snapshot_file));
    EXPECT_TRUE(fs::exists(session_->session_dir / second->snapshot_file));
}

TEST_F(CommitSnapshot, DamagedRecordStopsFurtherCommits) {
    ASSERT_TRUE(recovery::commit_snapshot(*session_, story_.story, story_.images, std::nullopt, 1));
    std::string record = read_file(session_->session_dir / "current.json");
    // Inserts, right after the opening brace, a field the record reader does not know, so reading
    // the record fails.
    record.insert(1, R"("later":true,)");
    recovery_test::write_file(session_->session_dir / "current.json", record);

    const auto failed = recovery::commit_snapshot(*session_, story_.story, story_.images, std::nullopt, 2);
    ASSERT_FALSE(failed);
    EXPECT_THAT(failed.error().message(), StartsWith("Recovery metadata is invalid: unknown field `later`"));
    // Still two files: the refused commit left no new snapshot behind.
    EXPECT_EQ(session_files().size(), 2u);
}

TEST_F(CommitSnapshot, PoisonedLockRefusesEveryLaterCommitAndDiscard) {
    ASSERT_TRUE(recovery::commit_snapshot(*session_, story_.story, story_.images, std::nullopt, 1));
    // Set directly, so both the commit and the discard below must check this flag before they
    // touch any file.
    session_->poisoned = true;
    const auto committed = recovery::commit_snapshot(*session_, story_.story, story_.images, std::nullopt, 2);
    ASSERT_FALSE(committed);
    EXPECT_EQ(committed.error().message(), "Recovery worker lock was poisoned");
    const auto discarded = recovery::discard_current(*session_);
    ASSERT_FALSE(discarded);
    EXPECT_EQ(discarded.error().message(), "Recovery worker lock was poisoned");
    EXPECT_EQ(session_files().size(), 2u);
}

TEST_F(CommitSnapshot, CommitsFromTwoThreadsNeverInterleave) {
    // Each thread writes only its own element, so the two threads share no result.
    std::vector<base::Result<recovery::RecoveryEntry>> results(2);
    const auto commit = [&](std::size_t index) {
        results[index] = recovery::commit_snapshot(*session_, story_.story, story_.images, std::nullopt, index);
    };
    {
        std::jthread first(commit, 0);
        std::jthread second(commit, 1);
    }
    ASSERT_TRUE(results[0] && results[1]);
    const auto record = recovery::read_record(session_->session_dir, session_->session_name);
    ASSERT_TRUE(record);
    // Whichever commit came last, only its snapshot remains, with no stray file left by the other.
    EXPECT_EQ(session_files(), (std::vector<std::string>{"current.json", record->snapshot_file}));
}

TEST_F(CommitSnapshot, DiscardRemovesTheCopyAndKeepsTheSession) {
    // Discarding when nothing has been committed still succeeds.
    EXPECT_TRUE(recovery::discard_current(*session_));  // nothing committed yet
    ASSERT_TRUE(recovery::commit_snapshot(*session_, story_.story, story_.images, std::nullopt, 1));
    ASSERT_TRUE(recovery::discard_current(*session_));
    // Both the record and the snapshot are gone; session_files leaves out the lock, which the next
    // line checks.
    EXPECT_TRUE(session_files().empty());
    EXPECT_TRUE(fs::exists(session_->session_dir / "owner.lock"));
    // The session goes on accepting copies.
    EXPECT_TRUE(recovery::commit_snapshot(*session_, story_.story, story_.images, std::nullopt, 2));
}

}  // namespace
