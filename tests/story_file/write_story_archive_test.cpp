/*
 * Tests story_file::write_story_archive. It checks the layout of the written ZIP: a deflated
 * manifest first, stored asset entries, fixed timestamps and no comment. It checks round trips
 * through read_story_archive, the inclusive manifest size limit, and how saving goes through a
 * temporary file next to the target. The temporary-file tests occupy names by pid and counter,
 * break the final rename, save through symlinks, fail folder flushes through fsync_spy and kill a
 * child in the middle of a save. Each checks what the target then holds and that no temporary file
 * is left behind.
 */
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>

#include "archive_fixture.hpp"
#include "base/temporary_file.hpp"
#include "model/json/story_json.hpp"
#include "raw_zip.hpp"
#include "story_file/story_archive.hpp"
#include "support/fsync_spy.hpp"
#include "support/temp_dir.hpp"

namespace {

using test_support::TempDir;

// Fields read from one central directory record: the name, the compression method, and the DOS
// time and date.
struct CentralEntry {
    std::string name;
    std::uint16_t method;
    std::uint16_t time;
    std::uint16_t date;
};

// Reads a little-endian value of size bytes at index at, assembling from the last byte down. For
// example, bytes 21 00 read with size 2 give 33.
std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

// Walks the central directory of a ZIP file written without a comment.
std::vector<CentralEntry> central_entries(const std::vector<std::uint8_t>& zip, std::uint32_t* comment_length) {
    // With no comment, the end record is the last 22 bytes. The entry count is at offset 10, the
    // directory offset at 16 and the comment length at 20; the comment length is passed back so
    // callers can check it is zero.
    const std::size_t end = zip.size() - 22;
    EXPECT_EQ(le(zip, end, 4), 0x06054b50u);
    *comment_length = le(zip, end + 20, 2);
    const std::uint32_t count = le(zip, end + 10, 2);
    std::size_t at = le(zip, end + 16, 4);
    std::vector<CentralEntry> entries;
    for (std::uint32_t i = 0; i < count; ++i) {
        EXPECT_EQ(le(zip, at, 4), 0x02014b50u);
        // In a central record, the name length sits at 28, the extra length at 30, the comment
        // length at 32 and the local header offset at 42; the name starts at 46.
        const std::uint32_t name_length = le(zip, at + 28, 2);
        const std::uint32_t extra_length = le(zip, at + 30, 2);
        const std::uint32_t local = le(zip, at + 42, 4);
        EXPECT_EQ(extra_length, 0u);
        // The local header's time and date, at offsets 10 and 12, must equal the directory
        // record's, at 12 and 14.
        EXPECT_EQ(le(zip, local + 10, 2), le(zip, at + 12, 2)) << "local and central time agree";
        EXPECT_EQ(le(zip, local + 12, 2), le(zip, at + 14, 2)) << "local and central date agree";
        entries.push_back({std::string(zip.begin() + static_cast<long>(at) + 46,
                                       zip.begin() + static_cast<long>(at + 46 + name_length)),
                           static_cast<std::uint16_t>(le(zip, at + 10, 2)),
                           static_cast<std::uint16_t>(le(zip, at + 12, 2)),
                           static_cast<std::uint16_t>(le(zip, at + 14, 2))});
        // Steps past the fixed 46 bytes, the name, the extra field and the record's comment to
        // reach the next record.
        at += 46 + name_length + extra_length + le(zip, at + 32, 2);
    }
    return entries;
}

// Lists bare filenames in sorted order, so tests can compare a whole folder's contents, including
// any leftover temporary files.
std::vector<std::filesystem::path> files_in(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(WriteStoryArchive, WritesManifestThenStoredAssetsDatedNineteenEighty) {
    TempDir dir;
    auto fixture = test_archive::story_with_images();
    ASSERT_TRUE(story_file::write_story_archive(dir / "My story.inkv", fixture.story, fixture.images));

    // Starts at 1, so the zero checked below must have been written by central_entries.
    std::uint32_t comment_length = 1;
    const auto entries = central_entries(test_zip::read_file(dir / "My story.inkv"), &comment_length);
    ASSERT_EQ(entries.size(), 2u) << "the Background asset has no bytes and gets no entry";
    EXPECT_EQ(entries[0].name, "manifest.json");
    EXPECT_EQ(entries[0].method, 8);
    EXPECT_EQ(entries[1].name, "assets/" + std::to_string(fixture.story.assets[0].id) + ".bin");
    EXPECT_EQ(entries[1].method, 0);
    for (const auto& entry : entries) {
        // Every entry carries DOS time 0 and date 33 (year offset 0, month 1, day 1), whatever the
        // time of the save.
        EXPECT_EQ(entry.time, 0);
        EXPECT_EQ(entry.date, 33);
    }
    EXPECT_EQ(comment_length, 0u);
    EXPECT_EQ(files_in(dir.path()), std::vector<std::filesystem::path>{"My story.inkv"}) << "no temporary file left";
}

TEST(WriteStoryArchive, SaveThenOpenGivesAnEqualStoryAndTheSameBytes) {
    TempDir dir;
    auto fixture = test_archive::story_with_images();
    ASSERT_TRUE(story_file::write_story_archive(dir / "s.inkv", fixture.story, fixture.images));
    auto loaded = story_file::read_story_archive(dir / "s.inkv");
    ASSERT_TRUE(loaded) << loaded.error().message();
    EXPECT_EQ(loaded->story, fixture.story);
    // Only the Image asset's bytes come back; the Background asset had none to store.
    ASSERT_EQ(loaded->images.size(), 1u);
    const auto id = fixture.story.assets[0].id;
    EXPECT_EQ(*loaded->images.at(id), *fixture.images.at(id));
}

TEST(WriteStoryArchive, ManifestLimitIsInclusive) {
    TempDir dir;
    auto fixture = test_archive::story_with_images();
    // Scripts of at most 1,000,000 bytes each, grown until the manifest is exactly 16 MiB.
    // Scripts hold at most 1,000,000 bytes each: add enough beats first, then
    // grow their scripts until the manifest is exactly 16 MiB.
    auto& beats = fixture.story.chapters[0].panels;
    // Adds beats until beats.size() * 1,000,000 is at least max_manifest_bytes + 1,000,000,
    // leaving enough script room for the padding below.
    while (beats.size() * 1'000'000 < story_file::max_manifest_bytes + 1'000'000) {
        model::Panel beat;
        beat.id = *model::allocate_id(fixture.story);
        beat.height = 100;
        beats.push_back(beat);
    }
    // missing is how far the manifest falls short of the limit. Each plain 'a' adds exactly one
    // byte to the JSON, so appending missing of them across the scripts lands on the limit.
    std::size_t missing = story_file::max_manifest_bytes - model::encode_story(fixture.story)->size();
    for (model::Panel& beat : beats) {
        const std::size_t add = std::min<std::size_t>(missing, 1'000'000 - beat.script.size());
        beat.script.append(add, 'a');
        missing -= add;
    }
    ASSERT_EQ(model::encode_story(fixture.story)->size(), story_file::max_manifest_bytes);
    EXPECT_TRUE(story_file::write_story_archive(dir / "exact.inkv", fixture.story, fixture.images));

    // One more title byte puts the manifest one byte over, which is refused without leaving any
    // file.
    fixture.story.title += "b";
    auto result = story_file::write_story_archive(dir / "over.inkv", fixture.story, fixture.images);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message(), "Story manifest is too large");
    EXPECT_EQ(files_in(dir.path()), std::vector<std::filesystem::path>{"exact.inkv"});
}

// Builds a name in the pattern ".<target>.<pid>.<counter>.tmp" that the writer's temporary files
// take, so the test can occupy those names beforehand.
std::string temporary_name(const std::string& target, std::uint64_t counter) {
    return "." + target + "." + std::to_string(::getpid()) + "." + std::to_string(counter) + ".tmp";
}

TEST(WriteStoryArchive, TakenTemporaryNamesAreSkippedAndAHundredTakenFail) {
    // The process-wide counter's value is unknown here, so take a wide range of names.
    constexpr std::uint64_t range = 20'000;
    TempDir dir;
    auto fixture = test_archive::story_with_images();
    // Every even counter from 0 to 19,998 is taken for a.inkv, and the save still succeeds by
    // moving on to a free name.
    for (std::uint64_t n = 0; n < range; n += 2) test_zip::write_file(dir / temporary_name("a.inkv", n), {});
    ASSERT_TRUE(story_file::write_story_archive(dir / "a.inkv", fixture.story, fixture.images));

    // All 20,000 names are taken for b.inkv, so the save must give up after its limit of tries and
    // leave the old bytes in place.
    for (std::uint64_t n = 0; n < range; ++n) test_zip::write_file(dir / temporary_name("b.inkv", n), {});
    test_zip::write_file(dir / "b.inkv", test_zip::bytes_of("previous"));
    auto result = story_file::write_story_archive(dir / "b.inkv", fixture.story, fixture.images);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message(), "Could not allocate a temporary story file");
    EXPECT_EQ(test_zip::read_file(dir / "b.inkv"), test_zip::bytes_of("previous"));
}

TEST(WriteStoryArchive, FailuresLeaveTheTargetAndNoTemporaryFile) {
    TempDir dir;
    auto fixture = test_archive::story_with_images();

    // A target that is a non-empty folder makes the final rename fail.
    std::filesystem::create_directory(dir / "taken.inkv");
    test_zip::write_file(dir / "taken.inkv" / "keep", test_zip::bytes_of("kept"));
    auto renamed = story_file::write_story_archive(dir / "taken.inkv", fixture.story, fixture.images);
    ASSERT_FALSE(renamed);
    EXPECT_EQ(renamed.error().headline(),
              "Could not save " + (dir / "taken.inkv").string() + ". The previous file is unchanged.");
    EXPECT_EQ(renamed.error().chain().size(), 2u) << "the file system's error is attached";
    EXPECT_EQ(test_zip::read_file(dir / "taken.inkv" / "keep"), test_zip::bytes_of("kept"));
    EXPECT_EQ(files_in(dir.path()), std::vector<std::filesystem::path>{"taken.inkv"});

    // A missing parent folder makes creating the temporary file fail, giving a different headline
    // from a failed rename.
    auto missing = story_file::write_story_archive(dir / "no such folder" / "s.inkv", fixture.story, fixture.images);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().headline(), "Could not create a temporary story file");
    EXPECT_EQ(missing.error().chain().size(), 2u);

    // A path ending in a separator has no filename and is refused with its own message.
    auto unnamed = story_file::write_story_archive(dir.path() / "", fixture.story, fixture.images);
    ASSERT_FALSE(unnamed);
    EXPECT_EQ(unnamed.error().message(), "Choose a story filename");
}

// lstat reports on the path itself, not on a link's target, and the mask keeps only the permission
// bits.
unsigned mode_of(const std::filesystem::path& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 07777u;
}

TEST(WriteStoryArchive, SavingThroughALinkKeepsTheLinkAndTheLinkedFilesMode) {
    TempDir dir;
    auto fixture = test_archive::story_with_images();
    std::filesystem::create_directory(dir / "stories");
    ASSERT_TRUE(story_file::write_story_archive(dir / "stories" / "real.inkv", fixture.story, fixture.images));
    std::filesystem::permissions(dir / "stories" / "real.inkv", std::filesystem::perms(0600));
    std::filesystem::create_symlink("stories/real.inkv", dir / "link.inkv");

    fixture.story.title = "Saved through the link";
    // The save must replace the file in stories while keeping the link, the link's target text and
    // the file's 0600 mode, and it must leave no temporary file beside the target.
    ASSERT_TRUE(story_file::write_story_archive(dir / "link.inkv", fixture.story, fixture.images));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.inkv"));
    EXPECT_EQ(std::filesystem::read_symlink(dir / "link.inkv"), "stories/real.inkv");
    EXPECT_EQ(mode_of(dir / "stories" / "real.inkv"), 0600u);
    const auto loaded = story_file::read_story_archive(dir / "stories" / "real.inkv");
    ASSERT_TRUE(loaded) << loaded.error().message();
    EXPECT_EQ(loaded->story.title, "Saved through the link");
    EXPECT_EQ(files_in(dir / "stories"), std::vector<std::filesystem::path>{"real.inkv"});

    // A failed save through a link leaves the link and the file it names.
    std::filesystem::create_symlink("taken", dir / "link to folder.inkv");
    std::filesystem::create_directory(dir / "taken");
    test_zip::write_file(dir / "taken" / "keep", test_zip::bytes_of("kept"));
    // The link names a non-empty folder, so the final rename fails and both the link and the
    // folder's contents stay as they were.
    auto failed = story_file::write_story_archive(dir / "link to folder.inkv", fixture.story, fixture.images);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().headline(),
              "Could not save " + (dir / "link to folder.inkv").string() + ". The previous file is unchanged.");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link to folder.inkv"));
    EXPECT_EQ(test_zip::read_file(dir / "taken" / "keep"), test_zip::bytes_of("kept"));
    EXPECT_EQ(files_in(dir.path()), (std::vector<std::filesystem::path>{"link to folder.inkv", "link.inkv",
                                                                          "stories", "taken"}));
}

TEST(WriteStoryArchive, ASaveIsDoneOnlyOnceItsFolderIsFlushed) {
    namespace spy = test_support::fsync_spy;
    TempDir dir;
    auto fixture = test_archive::story_with_images();
    // fsync_spy records which folders are flushed; one successful save must flush exactly the
    // target's folder.
    spy::reset();
    ASSERT_TRUE(story_file::write_story_archive(dir / "s.inkv", fixture.story, fixture.images));
    EXPECT_EQ(spy::flushed_folders(), std::vector{spy::id_of(dir.path())});

    // The new file is already in place when the flush fails: the save reports
    // the failure, and what the file holds is the new story, whole.
    fixture.story.title = "Unflushed";
    // Every folder flush fails from here on, after the new file has been renamed into place.
    spy::fail_folder_flushes_after(0);
    auto result = story_file::write_story_archive(dir / "s.inkv", fixture.story, fixture.images);
    spy::reset();
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message(), "Could not flush the story archive: Input/output error");
    const auto loaded = story_file::read_story_archive(dir / "s.inkv");
    ASSERT_TRUE(loaded) << loaded.error().message();
    EXPECT_EQ(loaded->story.title, "Unflushed");
    EXPECT_EQ(files_in(dir.path()), std::vector<std::filesystem::path>{"s.inkv"});
}

TEST(WriteStoryArchive, TheTemporaryFileOfAKilledSaveGoesAtTheNextSave) {
    TempDir dir;
    auto fixture = test_archive::story_with_images();
    ASSERT_TRUE(story_file::write_story_archive(dir / "s.inkv", fixture.story, fixture.images));
    const auto previous = test_zip::read_file(dir / "s.inkv");

    // A save killed halfway: its temporary file holds part of a story.
    const pid_t child = ::fork();
    if (child == 0) {
        auto file = base::TemporaryFile::create_for(dir / "s.inkv", 100);
        if (file) (void)file->write_all("PK", 2);
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const auto left = files_in(dir.path());
    // The leftover file sorts first because its name starts with a dot.
    ASSERT_EQ(left.size(), 2u);
    EXPECT_TRUE(left[0].string().starts_with(".s.inkv." + std::to_string(child) + ".")) << left[0];
    EXPECT_EQ(test_zip::read_file(dir / "s.inkv"), previous);

    fixture.story.title = "Next save";
    // The next save must clear the dead process's temporary file as well as writing the story.
    ASSERT_TRUE(story_file::write_story_archive(dir / "s.inkv", fixture.story, fixture.images));
    EXPECT_EQ(files_in(dir.path()), std::vector<std::filesystem::path>{"s.inkv"});
}

TEST(WriteStoryArchive, AnInvalidStoryWritesNothing) {
    TempDir dir;
    auto fixture = test_archive::story_with_images();
    // A story with no chapters is refused before any file, temporary or final, is created.
    fixture.story.chapters.clear();
    auto result = story_file::write_story_archive(dir / "s.inkv", fixture.story, fixture.images);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message(), "A story must contain at least one chapter");
    EXPECT_TRUE(files_in(dir.path()).empty());
}

}  // namespace
