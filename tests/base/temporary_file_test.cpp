/*
 * Tests the save path built on TemporaryFile: create a temporary file next to the target, write
 * it, flush and close it, replace the target, then flush the folder. The checks cover kept
 * permission bits, the umask for new files, and links, which are followed so that the link stays
 * and the file it ends at is replaced. They also check that a loop of links fails before writing,
 * that a failing folder flush is reported after the replacement, and which leftovers are removed.
 * A sync spy records flushed folders and can inject failures, and forked children supply the
 * process ids of ended and running writers.
 */
#include "base/temporary_file.hpp"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/temporary_name.hpp"
#include "support/fsync_spy.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
namespace spy = test_support::fsync_spy;
using test_support::TempDir;

constexpr int tries = 100;

void write_text(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

unsigned mode_of(const fs::path& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 07777u;
}

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // Sorted so that comparisons do not depend on directory order.
    std::sort(names.begin(), names.end());
    return names;
}

// Every step of a save: create, write, flush, replace, flush the folder.
base::Result<void> save_text(const fs::path& target, const std::string& text) {
    auto file = base::TemporaryFile::create_for(target, tries);
    // A creation failure carries both a kind and a cause; only the cause is passed on here.
    if (!file) return std::unexpected(file.error().cause);
    if (auto ok = file->write_all(text.data(), text.size()); !ok) return ok;
    if (auto ok = file->flush_and_close(); !ok) return ok;
    if (auto ok = file->replace_target(); !ok) return ok;
    return file->flush_folder();
}

mode_t current_umask() {
    // umask can only be read by setting it, so the old mask is put back straight away.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

TEST(TemporaryFile, ReplacingAFileKeepsItsPermissionBits) {
    for (const unsigned mode : {0600u, 0640u, 0644u, 0664u, 0444u, 0700u}) {
        SCOPED_TRACE(mode);
        TempDir dir;
        write_text(dir / "story.inkv", "old");
        fs::permissions(dir / "story.inkv", fs::perms(mode));
        ASSERT_TRUE(save_text(dir / "story.inkv", "new"));
        EXPECT_EQ(read_text(dir / "story.inkv"), "new");
        // This includes 0444: a read-only target is still replaced and keeps 0444.
        EXPECT_EQ(mode_of(dir / "story.inkv"), mode);
        // Only the target is left, with no temporary file beside it.
        EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"story.inkv"});
    }
}

TEST(TemporaryFile, ANewFileGetsTheUsualModeUnderTheUmask) {
    TempDir dir;
    ASSERT_TRUE(save_text(dir / "story.inkv", "new"));
    // For example, under a umask of 022 this is 0644.
    EXPECT_EQ(mode_of(dir / "story.inkv"), 0666u & ~current_umask());
}

struct LinkCase {
    const char* name;
    std::string link_text;          // as stored in the link "story.inkv" in folder a
    std::string linked;             // the file it ends at, relative to the test folder
    std::optional<std::string> hop;  // a second link on the way, relative to the test folder
};

TEST(TemporaryFile, ALinkIsFollowedAndStays) {
    const std::vector<LinkCase> cases = {
        {"relative, same folder", "real.inkv", "a/real.inkv", {}},
        {"relative, other folder", "../b/real.inkv", "b/real.inkv", {}},
        {"absolute", "", "b/real.inkv", {}},
        {"chain of two links", "../b/hop.inkv", "b/real.inkv", "b/hop.inkv"},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::create_directory(dir / "a");
        fs::create_directory(dir / "b");
        write_text(dir / c.linked, "old");
        fs::permissions(dir / c.linked, fs::perms(0600));
        // The hop link holds a relative name, which is resolved in its own folder b.
        if (c.hop) fs::create_symlink("real.inkv", dir / *c.hop);
        const std::string text = c.link_text.empty() ? (dir / c.linked).string() : c.link_text;
        fs::create_symlink(text, dir / "a" / "story.inkv");

        spy::reset();
        ASSERT_TRUE(save_text(dir / "a" / "story.inkv", "new"));
        EXPECT_TRUE(fs::is_symlink(dir / "a" / "story.inkv"));
        // The link's stored text is unchanged, whether it is relative or absolute.
        EXPECT_EQ(fs::read_symlink(dir / "a" / "story.inkv").string(), text);
        EXPECT_EQ(read_text(dir / c.linked), "new");
        EXPECT_EQ(mode_of(dir / c.linked), 0600u) << "the linked file's bits, not the link's";
        // Only the folder of the final file is flushed, not the folder of the link.
        EXPECT_EQ(spy::flushed_folders(), std::vector{spy::id_of((dir / c.linked).parent_path())});
        // No temporary file left in either folder.
        for (const char* folder : {"a", "b"}) {
            for (const std::string& name : names_in(dir / folder)) EXPECT_FALSE(name.ends_with(".tmp")) << name;
        }
    }
}

TEST(TemporaryFile, ADanglingLinkCreatesTheFileItNames) {
    TempDir dir;
    // The link names a file that does not exist yet, and the save creates that file through the
    // link.
    fs::create_symlink("real.inkv", dir / "story.inkv");
    ASSERT_TRUE(save_text(dir / "story.inkv", "new"));
    EXPECT_TRUE(fs::is_symlink(dir / "story.inkv"));
    EXPECT_EQ(read_text(dir / "real.inkv"), "new");
}

TEST(TemporaryFile, ALoopOfLinksFailsBeforeAnythingIsWritten) {
    TempDir dir;
    fs::create_symlink("b.inkv", dir / "a.inkv");
    fs::create_symlink("a.inkv", dir / "b.inkv");
    auto file = base::TemporaryFile::create_for(dir / "a.inkv", tries);
    ASSERT_FALSE(file);
    EXPECT_EQ(file.error().failure, base::TemporaryFile::CreateFailure::System);
    EXPECT_EQ(file.error().cause.message(), "Too many levels of symbolic links");
    // Nothing was written: the folder holds only the two links.
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"a.inkv", "b.inkv"}));
}

TEST(TemporaryFile, TheFolderIsFlushedAfterTheReplacement) {
    TempDir dir;
    write_text(dir / "story.inkv", "old");
    spy::reset();
    ASSERT_TRUE(save_text(dir / "story.inkv", "new"));
    EXPECT_EQ(spy::flushed_folders(), std::vector{spy::id_of(dir.path())});

    // A failing folder flush is reported; the replacement itself has happened.
    spy::reset();
    // The first folder flush fails; the reset just after the save turns the injection off again
    // before the checks.
    spy::fail_folder_flushes_after(0);
    auto saved = save_text(dir / "story.inkv", "newer");
    spy::reset();
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().message(), "Input/output error");
    // The new text is in place even though the save reported an error.
    EXPECT_EQ(read_text(dir / "story.inkv"), "newer");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"story.inkv"});
}

// A process id that belonged to a process which has ended.
pid_t ended_process() {
    // The child exits at once and is reaped, so the pid returned belonged to a process that has
    // ended.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// A child process that runs until the guard is dropped.
class RunningProcess {
public:
    // The child waits in pause until it is killed; only the parent keeps the pid.
    RunningProcess() : pid_(::fork()) {
        if (pid_ == 0) {
            ::pause();
            ::_exit(0);
        }
    }
    // The kill is followed by waitpid, so the child is reaped.
    ~RunningProcess() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;
    [[nodiscard]] pid_t pid() const { return pid_; }

private:
    pid_t pid_;
};

TEST(TemporaryFile, LeftoversOfEndedWritersOfThisTargetAreRemoved) {
    TempDir dir;
    const RunningProcess running;
    const pid_t ended = ended_process();
    // Its writer has ended and it names this target, which sets it apart from every kept name
    // below.
    const std::string dead_leftover = base::temporary_name("story.inkv", ended, 7);
    const std::vector<std::string> kept = {
        base::temporary_name("story.inkv", running.pid(), 3),  // its writer may still be at work
        base::temporary_name("story.inkv", ::getpid(), 999'999),  // this process's own
        base::temporary_name("other.inkv", ended, 1),            // another target's
        ".story.inkv." + std::to_string(ended) + ".x.tmp",       // not the pattern
        ".story.inkv." + std::to_string(ended) + ".4.tmp.bak",
        "story.inkv." + std::to_string(ended) + ".4.tmp",
        ".story.inkv.0.4.tmp",
    };
    write_text(dir / "story.inkv", "old");
    write_text(dir / dead_leftover, "half a story");
    for (const std::string& name : kept) write_text(dir / name, "keep");
    const std::string dead_folder = base::temporary_name("story.inkv", ended, 8);
    fs::create_directory(dir / dead_folder);  // not a file: never removed

    ASSERT_TRUE(save_text(dir / "story.inkv", "new"));
    const std::vector<std::string> names = names_in(dir.path());
    EXPECT_EQ(std::count(names.begin(), names.end(), dead_leftover), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), dead_folder), 1);
    for (const std::string& name : kept) EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
    // The two extra names are the target and the leftover folder.
    EXPECT_EQ(names.size(), kept.size() + 2);
    EXPECT_EQ(read_text(dir / "story.inkv"), "new");
}

TEST(TemporaryFile, LeftoversOfAnotherUserAreLeftAlone) {
    TempDir dir;
    const std::string leftover = base::temporary_name("story.inkv", ended_process(), 1);
    write_text(dir / leftover, "someone else's");
    // Giving a file to another uid needs root; without it the test is skipped.
    if (::chown((dir / leftover).c_str(), ::geteuid() + 1, static_cast<gid_t>(-1)) != 0) {
        GTEST_SKIP() << "handing a file to another user needs root";
    }
    ASSERT_TRUE(save_text(dir / "story.inkv", "new"));
    EXPECT_TRUE(fs::exists(dir / leftover));
}

TEST(TemporaryName, NamesAndTheirProcessIds) {
    // The name is built from a dot, the target name, the pid, a counter, and a .tmp ending.
    EXPECT_EQ(base::temporary_name("My story.inkv", 912, 0), ".My story.inkv.912.0.tmp");
    EXPECT_EQ(base::temporary_name_pid(".My story.inkv.912.0.tmp", "My story.inkv"), 912);
    // The pid is found after the given target name even when that name itself contains dots.
    EXPECT_EQ(base::temporary_name_pid(".a.b.7.12.tmp", "a.b"), 7);
    // Each of these is rejected: a missing or empty field, a signed or zero pid, a pid too large,
    // a wrong ending or start, another target, a missing separator, a counter that is not a
    // number, or an extra .tmp.
    for (const char* other : {".a.b.7.tmp", ".a.b..12.tmp", ".a.b.7..tmp", ".a.b.-7.12.tmp", ".a.b.+7.12.tmp",
                              ".a.b.0.12.tmp", ".a.b.99999999999.1.tmp", ".a.b.7.12.tm", "a.b.7.12.tmp",
                              ".a.c.7.12.tmp", ".a.b7.12.tmp", ".a.b.7.1x.tmp", ".a.b.7.12.tmp.tmp"}) {
        EXPECT_EQ(base::temporary_name_pid(other, "a.b"), std::nullopt) << other;
    }
}

}  // namespace
