/*
 * Tests recovery::open_recovery against one ended session made by make_ended_session. It refuses a
 * copy whose record or snapshot no longer matches the listed entry. For a snapshot that is not a
 * valid archive, it passes on the archive reader's error and leaves the files on disk. It also
 * refuses a session whose owner lock is held elsewhere.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "recovery/file_handle.hpp"
#include "recovery/listing.hpp"
#include "recovery/open_recovery.hpp"
#include "recovery_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using recovery_test::make_ended_session;
using recovery_test::write_file;
using testing::StartsWith;

class OpenRecovery : public testing::Test {
protected:
    OpenRecovery() {
        fs::create_directory(temporary_ / "root");
        root_ = fs::canonical(temporary_ / "root");
        entry_ = make_ended_session(root_, "0e", 5, 9);
    }

    test_support::TempDir temporary_;
    fs::path root_;
    recovery::RecoveryEntry entry_;
};

TEST_F(OpenRecovery, RefusesACopyThatIsNoLongerTheListedOne) {
    struct Case {
        std::string name;
        std::function<void()> change;
        std::string message;
    };
    const fs::path folder = entry_.session_dir;
    const std::vector<Case> cases = {
        {"another revision", [&] { make_ended_session(root_, "0e", 5, 10); },
         "This recovery has changed; refresh the recovery list"},
        {"another snapshot", [&] { make_ended_session(root_, "0e", 5, 9, "0f"); },
         "This recovery has changed; refresh the recovery list"},
        {"record removed", [&] { fs::remove(folder / "current.json"); }, "No such file or directory"},
        {"snapshot removed", [&] { fs::remove(folder / entry_.snapshot_file); }, "The recovery snapshot is missing"},
        {"snapshot linked out of the folder",
         [&] {
             fs::remove(folder / entry_.snapshot_file);
             write_file(temporary_ / "other.inkv", "x");
             fs::create_symlink(temporary_ / "other.inkv", folder / entry_.snapshot_file);
         },
         "Recovery snapshot leaves its session folder"},
    };
    for (const Case& c : cases) {
        // Each case rebuilds the session from scratch, so an earlier case's change does not carry
        // over.
        fs::remove_all(folder);
        make_ended_session(root_, "0e", 5, 9);
        c.change();
        const auto opened = recovery::open_recovery(entry_);
        ASSERT_FALSE(opened) << c.name;
        EXPECT_EQ(opened.error().message(), c.message) << c.name;
    }
}

TEST_F(OpenRecovery, DamagedSnapshotGivesTheReadersErrorAndStaysOnDisk) {
    const auto opened = recovery::open_recovery(entry_);
    ASSERT_FALSE(opened);
    EXPECT_THAT(opened.error().message(), StartsWith("This is not a valid .inkv story archive"));
    EXPECT_TRUE(fs::exists(entry_.session_dir / "current.json"));
    EXPECT_TRUE(fs::exists(entry_.session_dir / entry_.snapshot_file));
    // The claim ended with the open.
    EXPECT_TRUE(recovery::claim_session(entry_));
}

TEST_F(OpenRecovery, RefusesASessionWhoseOwnerRuns) {
    // An exclusive lock held through a separate open of the owner file makes the session look
    // owned by a running process.
    recovery::FileHandle owner(::open((entry_.session_dir / "owner.lock").c_str(), O_RDWR));
    ASSERT_TRUE(recovery::lock_exclusive(owner));
    const auto opened = recovery::open_recovery(entry_);
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().headline(), "This recovery belongs to a running Inkvale instance");
}

}  // namespace
