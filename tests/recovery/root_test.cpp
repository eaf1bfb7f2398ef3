/*
 * Tests how the recovery root is chosen from environment variables, and how check_root resolves
 * and probes a root. It also tests that create_private_folders makes each new folder 0700.
 * SharedTemporaryRoot forces the last fallback, under TMPDIR, and checks the extra refusals there:
 * a linked folder and a folder owned by another user. These refusals apply both to create_session
 * and to list_recoveries.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "recovery/listing.hpp"
#include "recovery/root.hpp"
#include "recovery/session.hpp"
#include "recovery_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using recovery_test::EnvironmentGuard;
using recovery_test::permission_bits;
using testing::HasSubstr;

// Every variable the root lookup reads. Each case saves and restores all five of them.
const std::vector<std::string> root_variables = {"LOCALAPPDATA", "XDG_DATA_HOME", "HOME", "USERPROFILE", "TMPDIR"};

TEST(RecoveryRoot, FollowsTheEnvironmentInItsOrder) {
    test_support::TempDir temporary;
    struct Case {
        std::optional<std::string> local_app_data, xdg_data_home, home, user_profile;
        fs::path expected;
    };
    const fs::path tmp = temporary.path();
    // An empty LOCALAPPDATA or XDG_DATA_HOME is skipped like an unset one. An empty HOME or
    // USERPROFILE, by contrast, ends the search and gives a relative ".local/share" path; only an
    // unset one falls through. LOCALAPPDATA and the TMPDIR fallback use "Inkvale", while the
    // others use "inkvale".
    const std::vector<Case> cases = {
        {"/l", "/x", "/h", "/u", "/l/Inkvale/recovery"},
        {"", "/x", "/h", "/u", "/x/inkvale/recovery"},
        {std::nullopt, "", "/h", "/u", "/h/.local/share/inkvale/recovery"},
        {"", std::nullopt, std::nullopt, "/u", "/u/.local/share/inkvale/recovery"},
        {std::nullopt, std::nullopt, "", "/u", ".local/share/inkvale/recovery"},
        {std::nullopt, std::nullopt, std::nullopt, "", ".local/share/inkvale/recovery"},
        {"", "", std::nullopt, std::nullopt, tmp / "Inkvale" / "recovery"},
    };
    for (const Case& c : cases) {
        // A fresh guard for each case, so each iteration starts from, and goes back to, the
        // environment the test began with.
        EnvironmentGuard environment(root_variables);
        environment.set("LOCALAPPDATA", c.local_app_data);
        environment.set("XDG_DATA_HOME", c.xdg_data_home);
        environment.set("HOME", c.home);
        environment.set("USERPROFILE", c.user_profile);
        // TMPDIR points into this test's temporary folder, so the last case's expected path is
        // known.
        environment.set("TMPDIR", tmp.string());
        EXPECT_EQ(recovery::recovery_root(), c.expected) << c.expected;
    }
}

// The link is resolved to the real folder. The real folder stays empty afterwards, so any file
// check_root writes to test the root is removed again.
TEST(CheckRoot, GivesTheCanonicalRootAndLeavesNoProbe) {
    test_support::TempDir temporary;
    fs::create_directory(temporary / "real");
    fs::create_directory_symlink(temporary / "real", temporary / "linked");
    const auto root = recovery::check_root(temporary / "linked");
    ASSERT_TRUE(root) << root.error().message();
    EXPECT_EQ(*root, fs::canonical(temporary / "real"));
    EXPECT_TRUE(fs::is_empty(temporary / "real"));
}

// Both a regular file and a missing folder fail, with a two-entry error chain, and the check
// creates nothing for the missing one.
TEST(CheckRoot, RefusesARootWhereNoFileCanBeCreated) {
    test_support::TempDir temporary;
    recovery_test::write_file(temporary / "file", "x");
    for (const fs::path& root : {temporary / "file", temporary / "missing"}) {
        const auto checked = recovery::check_root(root);
        ASSERT_FALSE(checked);
        EXPECT_EQ(checked.error().headline(), "Could not verify recovery storage");
        EXPECT_EQ(checked.error().chain().size(), 2u);
    }
    EXPECT_FALSE(fs::exists(temporary / "missing"));
}

// The parent is set to 0755 first, so the test can show that existing folders keep their mode.
// Only the three new levels become 0700.
TEST(CreatePrivateFolders, MakesEveryMissingFolderPrivate) {
    test_support::TempDir temporary;
    fs::permissions(temporary.path(), fs::perms(0755));
    const fs::path deep = temporary / "a" / "b" / "c";
    ASSERT_TRUE(recovery::create_private_folders(deep));
    for (const fs::path& folder : {temporary / "a", temporary / "a" / "b", deep}) {
        EXPECT_EQ(permission_bits(folder), 0700u) << folder;
    }
    EXPECT_EQ(permission_bits(temporary.path()), 0755u);
    // Calling again on folders that already exist still succeeds.
    EXPECT_TRUE(recovery::create_private_folders(deep));
}

// The last fallback lies in the shared temporary folder, where another user
// could have prepared the folders before us.
class SharedTemporaryRoot : public testing::Test {
protected:
    // The four home-style variables are unset, so recovery_root falls through to TMPDIR, which
    // points into this fixture's temporary folder.
    SharedTemporaryRoot() : environment_(root_variables) {
        for (const char* name : {"LOCALAPPDATA", "XDG_DATA_HOME", "HOME", "USERPROFILE"}) {
            environment_.set(name, std::nullopt);
        }
        environment_.set("TMPDIR", temporary_.path().string());
    }

    // temporary_ is declared first, so it is constructed before the constructor body reads its
    // path. It is destroyed last, after environment_ has restored the variables.
    test_support::TempDir temporary_;
    EnvironmentGuard environment_;
};

TEST_F(SharedTemporaryRoot, IsCreatedPrivateToThisUser) {
    const fs::path root = recovery::recovery_root();
    // The last fallback is the same path that shared_temporary_root returns.
    ASSERT_EQ(root, recovery::shared_temporary_root());
    const auto session = recovery::create_session(root);
    ASSERT_TRUE(session) << session.error().message();
    // Both folders that create_session made below the temporary folder are private, as are the
    // session folder and the lock file.
    EXPECT_EQ(permission_bits(temporary_ / "Inkvale"), 0700u);
    EXPECT_EQ(permission_bits(root), 0700u);
    EXPECT_EQ(permission_bits((*session)->session_dir), 0700u);
    EXPECT_EQ(permission_bits((*session)->session_dir / "owner.lock"), 0600u);
}

// A link put in place of "Inkvale" is refused, and nothing is written into the folder the link
// points to.
TEST_F(SharedTemporaryRoot, RefusesALinkedFolder) {
    fs::create_directories(temporary_ / "elsewhere" / "recovery");
    fs::create_directory_symlink(temporary_ / "elsewhere", temporary_ / "Inkvale");
    const auto session = recovery::create_session(recovery::recovery_root());
    ASSERT_FALSE(session);
    EXPECT_EQ(session.error().message(), "Recovery folder cannot be a symbolic link");
    EXPECT_TRUE(fs::is_empty(temporary_ / "elsewhere" / "recovery"));
}

TEST_F(SharedTemporaryRoot, RefusesAFolderOfAnotherUser) {
    constexpr uid_t other_user = 4242;
    const fs::path root = recovery::recovery_root();
    fs::create_directories(root);
    // Tests run as root, which may hand the folder to another user.
    ASSERT_EQ(::chown(root.c_str(), other_user, other_user), 0);

    // The same folder spelled three ways, plain, with a trailing separator and through "..", is
    // refused each time. Spelling the path differently does not get past the owner check.
    for (const fs::path& spelling : {root, root / "", root / ".." / "recovery"}) {
        const auto session = recovery::create_session(spelling);
        ASSERT_FALSE(session) << spelling;
        EXPECT_EQ(session.error().message(), "Recovery folder belongs to another user");
    }
    EXPECT_TRUE(fs::is_empty(root));

    // Listing the root fails on the same owner check, with "Could not locate recovery folder: " in
    // front of the message.
    const auto listed = recovery::list_recoveries(root);
    ASSERT_FALSE(listed);
    EXPECT_EQ(listed.error().message(), "Could not locate recovery folder: Recovery folder belongs to another user");
}

// A root outside the shared temporary folder passes check_root even when another user owns it.
TEST(RecoveryRootSafety, OtherRootsAreNotCheckedForOwnership) {
    test_support::TempDir temporary;
    ASSERT_EQ(::chown(temporary.path().c_str(), 4242, 4242), 0);
    EXPECT_TRUE(recovery::check_root(temporary.path()));
}

}  // namespace
