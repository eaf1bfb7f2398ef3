/*
 * Tests recovery::list_recoveries and recovery::discard_recovery over a root folder of session
 * folders built by make_ended_session. Each session holds an "owner.lock", a "current.json" record
 * and a snapshot. Listing returns only sessions whose name, record, snapshot and owner file pass
 * its checks and whose owner is not running, ordered by saved time and then by snapshot name.
 * Discarding removes the record and the snapshot only while they still match the listed entry,
 * keeps the session folder, and refuses linked folders, a linked owner file and claimed sessions.
 */
#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "recovery/file_handle.hpp"
#include "recovery/listing.hpp"
#include "recovery/session.hpp"
#include "recovery_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using recovery_test::make_ended_session;
using recovery_test::write_file;

class RecoveryListing : public testing::Test {
protected:
    RecoveryListing() {
        fs::create_directory(temporary_ / "root");
        // Made canonical so it compares equal to the root_dir that listing reports, even when the
        // root is passed with a trailing ".".
        root_ = fs::canonical(temporary_ / "root");
    }

    // Returns the listed session ids in order; on a listing error it records a failure and returns
    // an empty list.
    std::vector<std::string> listed_sessions() {
        const auto listed = recovery::list_recoveries(root_);
        EXPECT_TRUE(listed) << listed.error().message();
        std::vector<std::string> names;
        if (listed) {
            for (const recovery::RecoveryEntry& entry : *listed) names.push_back(entry.session_id);
        }
        return names;
    }

    test_support::TempDir temporary_;
    fs::path root_;
};

TEST_F(RecoveryListing, MissingRootIsAnEmptyListAndStaysMissing) {
    const fs::path missing = temporary_ / "missing";
    const auto listed = recovery::list_recoveries(missing);
    ASSERT_TRUE(listed);
    EXPECT_TRUE(listed->empty());
    // Listing a missing root does not create it.
    EXPECT_FALSE(fs::exists(missing));
}

TEST_F(RecoveryListing, RootThatIsAFileCannotBeLocated) {
    write_file(temporary_ / "file", "x");
    const auto listed = recovery::list_recoveries(temporary_ / "file");
    ASSERT_FALSE(listed);
    // The error's chain is joined with ": ", outermost message first.
    EXPECT_EQ(listed.error().message(),
              "Could not locate recovery folder: Could not verify recovery storage: Not a directory");
}

TEST_F(RecoveryListing, NewestFirstThenHigherSnapshotNameFirst) {
    // 02, saved at 300, comes first; 01, 03 and 04 tie at 100 and then sort by snapshot name
    // descending, "0b0" > "0b" > "0a", giving 04, 03, 01.
    make_ended_session(root_, "01", 100, 1, "0a");
    make_ended_session(root_, "02", 300, 1);
    make_ended_session(root_, "03", 100, 1, "0b");
    make_ended_session(root_, "04", 100, 1, "0b0");
    EXPECT_EQ(listed_sessions(),
              (std::vector<std::string>{"session-02", "session-04", "session-03", "session-01"}));
}

TEST_F(RecoveryListing, EntriesCarryTheRecordAndTheirFolders) {
    const recovery::RecoveryEntry expected = make_ended_session(root_, "ab", 42, 7);
    // A root spelled with a trailing "." still yields the canonical root_dir.
    const auto listed = recovery::list_recoveries(temporary_ / "root" / ".");
    ASSERT_TRUE(listed && listed->size() == 1);
    EXPECT_EQ(listed->front(), expected);
    EXPECT_EQ(listed->front().root_dir, root_);
    EXPECT_EQ(listed->front().session_dir, root_ / "session-ab");
    EXPECT_EQ(listed->front().original_path, fs::path("/stories/ab.inkv"));
}

TEST_F(RecoveryListing, SkipsForeignDamagedAndLiveSessions) {
    // The only session that passes every check; each session built after it fails one check.
    make_ended_session(root_, "0ca1", 1, 1);

    // Foreign names and a file named like a session.
    make_ended_session(root_, "0g", 1, 1);
    // An underscore in the name, a capital "S", and below a plain file with a session's name are
    // all skipped.
    fs::rename(root_ / "session-0g", root_ / "session-0_g");
    make_ended_session(root_, "0b", 1, 1);
    fs::rename(root_ / "session-0b", root_ / "Session-0b");
    write_file(root_ / "session-0f", "");

    // A session folder that is a link, to a good session outside the root and inside it.
    fs::create_directory(temporary_ / "outside");
    make_ended_session(temporary_ / "outside", "1a", 1, 1);
    // Linked session folders are skipped, both one leading outside the root and one pointing back
    // inside it.
    fs::create_directory_symlink(temporary_ / "outside" / "session-1a", root_ / "session-1a");
    fs::create_directory_symlink(root_ / "session-0ca1", root_ / "session-1b");

    // Ended sessions without a copy, with a missing snapshot, with a snapshot
    // that is a link out of the folder, with a damaged or foreign record.
    fs::create_directory(root_ / "session-2a");
    // A session that has a lock file but no record.
    write_file(root_ / "session-2a" / "owner.lock", "");
    make_ended_session(root_, "2b", 1, 1);
    fs::remove(root_ / "session-2b" / "snapshot-2b.inkv");
    make_ended_session(root_, "2c", 1, 1);
    fs::remove(root_ / "session-2c" / "snapshot-2c.inkv");
    write_file(temporary_ / "elsewhere.inkv", "x");
    fs::create_symlink(temporary_ / "elsewhere.inkv", root_ / "session-2c" / "snapshot-2c.inkv");
    make_ended_session(root_, "2d", 1, 1);
    write_file(root_ / "session-2d" / "current.json", "{");
    make_ended_session(root_, "2e", 1, 1);
    // A record with an unknown "more" field is rejected.
    write_file(root_ / "session-2e" / "current.json",
               R"({"version":1,"session_id":"session-2e","title":"","original_path":null,)"
               R"("saved_unix_seconds":1,"revision":1,"snapshot_file":"snapshot-2e.inkv","more":0})");
    make_ended_session(root_, "2f", 1, 1);
    // A session whose owner file is missing.
    fs::remove(root_ / "session-2f" / "owner.lock");

    // Sessions whose owner still runs: this process's own live session, and
    // one claimed through another open of its lock file.
    auto own = recovery::create_session(root_);
    ASSERT_TRUE(own);
    // substr(8) drops the 8-character "session-" prefix, so this gives the live session a record
    // and a snapshot while it still holds its lock.
    make_ended_session(root_, (*own)->session_name.substr(8), 1, 1);
    make_ended_session(root_, "3a", 1, 1);
    // A separate open of the lock file; holding an exclusive lock through it makes session-3a look
    // owned.
    recovery::FileHandle other_owner(::open((root_ / "session-3a" / "owner.lock").c_str(), O_RDWR));
    ASSERT_TRUE(recovery::lock_exclusive(other_owner));

    EXPECT_EQ(listed_sessions(), std::vector<std::string>{"session-0ca1"});

    // Listing released every lock it took.
    other_owner = recovery::FileHandle();
    own->reset();
    const std::vector<std::string> after = listed_sessions();
    // 0ca1, the formerly live session and 3a: had the first listing kept any lock, fewer would
    // appear.
    EXPECT_EQ(after.size(), 3u);
}

class RecoveryDiscard : public RecoveryListing {
protected:
    // Saved at 5, revision 9, snapshot named after the id.
    RecoveryDiscard() { entry_ = make_ended_session(root_, "d1", 5, 9); }

    recovery::RecoveryEntry entry_;
};

TEST_F(RecoveryDiscard, RemovesTheCopyButKeepsTheSessionFolder) {
    ASSERT_TRUE(recovery::discard_recovery(entry_));
    EXPECT_FALSE(fs::exists(entry_.session_dir / "current.json"));
    EXPECT_FALSE(fs::exists(entry_.session_dir / entry_.snapshot_file));
    EXPECT_TRUE(fs::exists(entry_.session_dir / "owner.lock"));
    EXPECT_TRUE(listed_sessions().empty());
    // A second discard, with the copy already gone, still succeeds.
    EXPECT_TRUE(recovery::discard_recovery(entry_));  // already gone: success
}

TEST_F(RecoveryDiscard, LeavesACopyThatChangedSinceTheListing) {
    // Revision 10 with the same snapshot, then revision 9 with snapshot d2: each differs from
    // entry_, so the discard succeeds but leaves the files.
    for (const auto& [revision, snapshot] : {std::pair<std::uint64_t, std::string>{10, "d1"}, {9, "d2"}}) {
        make_ended_session(root_, "d1", 5, revision, snapshot);
        ASSERT_TRUE(recovery::discard_recovery(entry_));
        EXPECT_TRUE(fs::exists(entry_.session_dir / "current.json"));
        EXPECT_TRUE(fs::exists(entry_.session_dir / ("snapshot-" + snapshot + ".inkv")));
    }
}

TEST_F(RecoveryDiscard, RefusesASessionThatIsClaimed) {
    // The claim holds the session's lock for as long as claim lives.
    const auto claim = recovery::claim_session(entry_);
    ASSERT_TRUE(claim) << claim.error().message();
    const auto discarded = recovery::discard_recovery(entry_);
    ASSERT_FALSE(discarded);
    EXPECT_EQ(discarded.error().headline(), "This recovery belongs to a running Inkvale instance");
    // Two links in the chain: the headline and the cause beneath it.
    EXPECT_EQ(discarded.error().chain().size(), 2u);
    EXPECT_TRUE(fs::exists(entry_.session_dir / "current.json"));
}

TEST_F(RecoveryDiscard, NeverFollowsALinkedSessionFolder) {
    // A link to a session outside the root, and one to a session inside it.
    fs::create_directory(temporary_ / "outside");
    const recovery::RecoveryEntry outside = make_ended_session(temporary_ / "outside", "e1", 5, 9);
    fs::create_directory_symlink(outside.session_dir, root_ / "session-e1");
    fs::create_directory_symlink(entry_.session_dir, root_ / "session-e2");
    struct Case {
        recovery::RecoveryEntry target;
        std::string link_name;
        std::string message;
    };
    for (const Case& c : {Case{outside, "session-e1", "Recovery session leaves its root folder"},
                          Case{entry_, "session-e2", "Recovery session cannot be a symbolic link"}}) {
        recovery::RecoveryEntry entry = c.target;
        entry.root_dir = root_;
        entry.session_id = c.link_name;
        entry.session_dir = root_ / c.link_name;
        const auto discarded = recovery::discard_recovery(entry);
        ASSERT_FALSE(discarded) << c.link_name;
        EXPECT_EQ(discarded.error().message(), c.message);
        // The link's target keeps both its record and its snapshot.
        EXPECT_TRUE(fs::exists(c.target.session_dir / "current.json"));
        EXPECT_TRUE(fs::exists(c.target.session_dir / c.target.snapshot_file));
    }
}

TEST_F(RecoveryDiscard, RefusesALinkedOwnerFile) {
    fs::remove(entry_.session_dir / "owner.lock");
    write_file(temporary_ / "lock", "");
    // owner.lock is replaced by a link to a file outside the session.
    fs::create_symlink(temporary_ / "lock", entry_.session_dir / "owner.lock");
    const auto discarded = recovery::discard_recovery(entry_);
    ASSERT_FALSE(discarded);
    EXPECT_EQ(discarded.error().message(), "Invalid recovery owner file");
}

}  // namespace
