/*
 * Tests create_session. It makes a uniquely named, private session folder under the canonical
 * root, creating missing parent folders, with an "owner.lock" file whose exclusive lock stays held
 * while any shared copy of the returned session lives. can_lock_again checks the lock from a
 * separate open of the lock file.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "recovery/file_handle.hpp"
#include "recovery/names.hpp"
#include "recovery/session.hpp"
#include "recovery_fixture.hpp"

namespace {

namespace fs = std::filesystem;

// A second, independent open of a session's lock file, as another process
// (or another part of this one) would make it.
bool can_lock_again(const fs::path& lock_file) {
    // A separate open of the file, so its lock request competes with the lock the session holds.
    recovery::FileHandle other(::open(lock_file.c_str(), O_RDWR | O_CLOEXEC));
    // False if the file cannot be opened or the lock is refused.
    return other.is_open() && recovery::lock_exclusive(other).has_value();
}

TEST(CreateSession, MakesALockedSessionFolderInTheCanonicalRoot) {
    test_support::TempDir temporary;
    fs::create_directory(temporary / "real");
    fs::create_directory_symlink(temporary / "real", temporary / "link");
    // The root lies behind a link, and its last two levels do not exist yet, so create_session
    // must create them.
    const fs::path root = temporary / "link" / "inkvale" / "recovery";

    auto session = recovery::create_session(root);
    ASSERT_TRUE(session) << session.error().message();
    const recovery::RecoverySession& s = **session;
    // root_dir is stored resolved, not as the linked spelling that was passed in.
    EXPECT_EQ(s.root_dir, fs::canonical(root));
    EXPECT_EQ(s.session_dir, s.root_dir / s.session_name);
    EXPECT_TRUE(recovery::is_session_name(s.session_name));
    EXPECT_TRUE(fs::is_regular_file(s.session_dir / "owner.lock"));
    // A new session has a lock but no record until something is saved.
    EXPECT_FALSE(fs::exists(s.session_dir / "current.json"));
    EXPECT_EQ(recovery_test::permission_bits(s.session_dir), 0700u);
    EXPECT_EQ(recovery_test::permission_bits(s.session_dir / "owner.lock"), 0600u);
    // The "inkvale" level created on the way to the root is also private.
    EXPECT_EQ(recovery_test::permission_bits(temporary / "real" / "inkvale"), 0700u);
}

TEST(CreateSession, HoldsTheLockUntilTheLastHolderLetsGo) {
    test_support::TempDir temporary;
    auto session = recovery::create_session(temporary.path());
    ASSERT_TRUE(session);
    const fs::path lock_file = (*session)->session_dir / "owner.lock";
    // The session is a shared_ptr. Resetting the returned pointer leaves job_copy holding the
    // lock, and the lock is released only after both are gone.
    std::shared_ptr<recovery::RecoverySession> job_copy = *session;

    EXPECT_FALSE(can_lock_again(lock_file));
    session->reset();
    EXPECT_FALSE(can_lock_again(lock_file));
    job_copy.reset();
    EXPECT_TRUE(can_lock_again(lock_file));
    EXPECT_TRUE(fs::exists(lock_file));  // nothing is removed
}

TEST(CreateSession, EverySessionGetsItsOwnFolder) {
    test_support::TempDir temporary;
    auto first = recovery::create_session(temporary.path());
    auto second = recovery::create_session(temporary.path());
    ASSERT_TRUE(first && second);
    EXPECT_NE((*first)->session_dir, (*second)->session_dir);
}

// The parent is a regular file, so the error ends with the system's "Not a directory" text.
TEST(CreateSession, ReportsARootThatCannotBeCreated) {
    test_support::TempDir temporary;
    recovery_test::write_file(temporary / "file", "x");
    const auto session = recovery::create_session(temporary / "file" / "recovery");
    ASSERT_FALSE(session);
    EXPECT_EQ(session.error().message(), "Could not create recovery folder: Not a directory");
}

}  // namespace
