/*
 * Tests the file-level checks of one recovery session folder. check_session_folder tests a folder
 * and its name step by step, and read_record and read_current_record refuse records that are
 * malformed, too large, inconsistent or linked. remove_if_present tolerates a missing path, and
 * remove_snapshot deletes only real snapshot files inside the named session folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "recovery/session_files.hpp"
#include "recovery_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using recovery_test::make_ended_session;
using recovery_test::write_file;
using testing::StartsWith;

// Each test starts from one ended session, "session-a1", saved at time 10 with revision 3, in a
// canonical root.
class SessionFiles : public testing::Test {
protected:
    SessionFiles() {
        fs::create_directory(temporary_ / "root");
        // Canonicalising the root lets expected paths compare equal to the resolved paths the
        // checks produce.
        root_ = fs::canonical(temporary_ / "root");
        entry_ = make_ended_session(root_, "a1", 10, 3);
        folder_ = entry_.session_dir;
    }

    test_support::TempDir temporary_;
    fs::path root_;
    recovery::RecoveryEntry entry_;
    fs::path folder_;
};

// A real folder named "session-a1" outside the root, and a link inside the root that points to the
// real session.
TEST_F(SessionFiles, SessionFolderChecksRunInOrder) {
    fs::create_directory(temporary_ / "session-a1");
    fs::create_directory_symlink(folder_, root_ / "session-b2");
    struct Case {
        fs::path folder;
        std::string name;
        std::string message;  // empty: accepted
    };
    // Each case passes the checks before it and fails the next one: the name's form, the name
    // matching the folder, the folder lying under the root, the folder not being a link, and the
    // folder existing. "session-x" has the wrong form, while "session-a2" has the right form but
    // names another folder.
    const std::vector<Case> cases = {
        {folder_, "session-a1", ""},
        {folder_, "session-x", "Invalid recovery session name"},
        {folder_, "session-a2", "Mismatched recovery session"},
        {temporary_ / "session-a1", "session-a1", "Recovery session leaves its root folder"},
        {root_ / "session-b2", "session-b2", "Recovery session cannot be a symbolic link"},
        {root_ / "session-c3", "session-c3", "No such file or directory"},
    };
    for (const Case& c : cases) {
        const auto checked = recovery::check_session_folder(root_, c.folder, c.name);
        if (c.message.empty()) {
            EXPECT_TRUE(checked) << c.folder;
        } else {
            ASSERT_FALSE(checked) << c.folder;
            EXPECT_EQ(checked.error().message(), c.message) << c.folder;
        }
    }
}

TEST_F(SessionFiles, ReadsAWellFormedRecord) {
    const auto record = recovery::read_record(folder_, "session-a1");
    ASSERT_TRUE(record) << record.error().message();
    EXPECT_EQ(record->snapshot_file, entry_.snapshot_file);
    EXPECT_EQ(record->revision, 3u);
}

TEST_F(SessionFiles, RefusesRecordsThatCannotBeTrusted) {
    const std::string valid = recovery_test::read_file(folder_ / "current.json");
    // Replaces the first match only. If from is not in the text, find returns npos and replace
    // throws std::out_of_range.
    const auto record_with = [&](const std::string& from, const std::string& to) {
        std::string text = valid;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        std::string content;
        std::string message_start;
    };
    // A wrong version, a session id that does not match the folder, or a snapshot name containing
    // ".." parses fine but is refused as an invalid snapshot. Text one byte over 32768 is refused
    // as too large before any parsing.
    const std::vector<Case> cases = {
        {"not json", "Recovery metadata is invalid: "},
        {record_with("{", R"({"extra":1,)"), "Recovery metadata is invalid: unknown field `extra`"},
        {record_with(R"("version":1)", R"("version":2)"), "Recovery metadata identifies an invalid snapshot"},
        {record_with("session-a1", "session-a2"), "Recovery metadata identifies an invalid snapshot"},
        {record_with("snapshot-a1.inkv", "../snapshot-a1.inkv"), "Recovery metadata identifies an invalid snapshot"},
        {std::string(32'769, ' '), "Recovery metadata is too large"},
    };
    for (const Case& c : cases) {
        write_file(folder_ / "current.json", c.content);
        const auto record = recovery::read_record(folder_, "session-a1");
        ASSERT_FALSE(record) << c.message_start;
        EXPECT_THAT(record.error().message(), StartsWith(c.message_start));
    }

    // A record padded to exactly the limit is still read.
    write_file(folder_ / "current.json", valid + std::string(32'768 - valid.size(), ' '));
    EXPECT_TRUE(recovery::read_record(folder_, "session-a1"));
}

// The link's target holds a valid record, yet both readers refuse to read through the link.
TEST_F(SessionFiles, NeverFollowsALinkedRecord) {
    write_file(temporary_ / "elsewhere.json", recovery_test::read_file(folder_ / "current.json"));
    fs::remove(folder_ / "current.json");
    fs::create_symlink(temporary_ / "elsewhere.json", folder_ / "current.json");
    const auto read = recovery::read_record(folder_, "session-a1");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().message(), "Invalid recovery metadata file");
    const auto current = recovery::read_current_record(folder_, "session-a1");
    ASSERT_FALSE(current);
    EXPECT_EQ(current.error().message(), "Invalid recovery metadata file");
}

// A missing record is a successful empty answer from read_current_record, but an error from
// read_record.
TEST_F(SessionFiles, MissingRecordIsNoneOnlyForTheCurrentRecordQuestion) {
    fs::remove(folder_ / "current.json");
    const auto current = recovery::read_current_record(folder_, "session-a1");
    ASSERT_TRUE(current);
    EXPECT_FALSE(*current);
    const auto record = recovery::read_record(folder_, "session-a1");
    ASSERT_FALSE(record);
    EXPECT_EQ(record.error().message(), "No such file or directory");
}

// A missing path counts as success. A directory that still holds a file cannot be removed and
// fails.
TEST_F(SessionFiles, RemoveIfPresentAcceptsAMissingFile) {
    EXPECT_TRUE(recovery::remove_if_present(folder_ / "missing"));
    fs::create_directory(folder_ / "busy");
    write_file(folder_ / "busy" / "x", "");
    EXPECT_FALSE(recovery::remove_if_present(folder_ / "busy"));
}

// current.json does not have the snapshot name form, so it is refused and stays in place. A
// well-formed snapshot name that does not exist is success.
TEST_F(SessionFiles, RemovesOnlyRealSnapshotsOfTheSession) {
    const auto unrelated = recovery::remove_snapshot(folder_, "current.json");
    ASSERT_FALSE(unrelated);
    EXPECT_EQ(unrelated.error().message(), "Refusing to remove an unrelated recovery file");
    EXPECT_TRUE(fs::exists(folder_ / "current.json"));

    EXPECT_TRUE(recovery::remove_snapshot(folder_, "snapshot-ffff.inkv"));

    write_file(temporary_ / "precious.inkv", "keep me");
    // A link to a real file is refused, and the target keeps its content.
    fs::create_symlink(temporary_ / "precious.inkv", folder_ / "snapshot-1.inkv");
    const auto linked = recovery::remove_snapshot(folder_, "snapshot-1.inkv");
    ASSERT_FALSE(linked);
    EXPECT_EQ(linked.error().message(), "Refusing to remove a linked recovery file");
    EXPECT_EQ(recovery_test::read_file(temporary_ / "precious.inkv"), "keep me");

    // A link whose target does not exist is removed, unlike a link to a real file.
    fs::create_symlink(temporary_ / "gone.inkv", folder_ / "snapshot-2.inkv");
    EXPECT_TRUE(recovery::remove_snapshot(folder_, "snapshot-2.inkv"));
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(folder_ / "snapshot-2.inkv")));

    // The folder named through a link is not the folder the file lies in.
    fs::create_directory_symlink(folder_, temporary_ / "session-link");
    // The real snapshot is refused when reached through a linked folder, because the resolved
    // folder differs from the named one.
    const auto outside = recovery::remove_snapshot(temporary_ / "session-link", entry_.snapshot_file);
    ASSERT_FALSE(outside);
    EXPECT_EQ(outside.error().message(), "Refusing to remove a file outside this recovery session");

    EXPECT_TRUE(recovery::remove_snapshot(folder_, entry_.snapshot_file));
    EXPECT_FALSE(fs::exists(folder_ / entry_.snapshot_file));
}

}  // namespace
