/*
 * Creates a uniquely named hidden staging folder inside a destination, writes files into it and
 * records them in write order. Destroying the staging object removes its own files, and removes
 * the folder only when nothing else is left in it. The commit tests check three cases: every
 * staged file lands in the destination under its name; a name already present refuses the commit
 * before anything is placed; a failure midway removes what was already placed. copy_into_new_file
 * is tested separately for its created flag and for refusing to overwrite.
 */
#include "exporter/export_staging.hpp"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "exporter/commit_export.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

// Copies the characters into bytes one for one. An empty view gives an empty vector, which
// write_staged_file accepts as an empty file.
std::vector<std::uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file in binary mode. A file that cannot be opened yields an empty string
    // rather than an error.
    return {std::istreambuf_iterator<char>(in), {}};
}

// Creates or truncates the file and writes the text unchanged. It is used to occupy names and to
// plant files the staging code did not write.
void write_text(const fs::path& path, std::string_view text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<std::string> staged_entries(const fs::path& folder) {
    std::vector<std::string> names;
    // Keeps only names, not full paths, sorted so comparisons do not depend on directory order.
    // directory_iterator throws if the folder does not exist.
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The counter value at the end of a staging folder name.
std::uint64_t counter_of(const fs::path& staging) {
    const std::string name = staging.filename().string();
    // Takes the digits after the last dash, so a name ending in -1234-7 gives 7. If there is no
    // dash, rfind returns npos and npos + 1 wraps to 0, so stoull sees the whole name.
    return std::stoull(name.substr(name.rfind('-') + 1));
}

std::string staging_name(std::uint64_t counter) {
    // Rebuilds the name create_export_staging is expected to use from the current process id and a
    // counter. This lets tests occupy future names before the call.
    return ".inkvale-export-" + std::to_string(::getpid()) + "-" + std::to_string(counter);
}

TEST(ExportStaging, NamesAreUniqueAndTakenNamesAreSkipped) {
    test_support::TempDir dir;
    auto first = exporter::create_export_staging(dir.path());
    ASSERT_TRUE(first.has_value()) << first.error().message();
    // The counter is read back rather than assumed, because earlier calls in the same process may
    // already have advanced it.
    const std::uint64_t n = counter_of(first->path);
    EXPECT_EQ(first->path, dir / staging_name(n));
    EXPECT_TRUE(fs::is_directory(first->path));

    // The next two names are taken, by a folder and by a file.
    fs::create_directory(dir / staging_name(n + 1));
    write_text(dir / staging_name(n + 2), "not ours");
    // The expected n + 3 shows two things. The counter continues from n + 1, and a taken name is
    // skipped, whether a folder or a plain file holds it.
    auto second = exporter::create_export_staging(dir.path());
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->path, dir / staging_name(n + 3));
}

TEST(ExportStaging, GivesUpAfterAHundredTakenNames) {
    test_support::TempDir dir;
    std::uint64_t next = 0;
    {
        auto probe = exporter::create_export_staging(dir.path());
        ASSERT_TRUE(probe.has_value());
        // The probe is destroyed at the end of this block, so its own folder is not among the
        // taken names; only the next counter value is kept.
        next = counter_of(probe->path) + 1;
    }
    // Occupies exactly max_staging_tries consecutive names starting at the next counter, so every
    // attempt of the following call finds its name taken.
    for (std::uint64_t i = 0; i < exporter::max_staging_tries; ++i) fs::create_directory(dir / staging_name(next + i));
    const auto refused = exporter::create_export_staging(dir.path());
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().message(), "Cannot allocate export staging directory");

    // A missing parent folder is a different failure from running out of names. It has a different
    // headline and a chain of two entries.
    const auto missing = exporter::create_export_staging(dir / "missing");
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().headline(), "Cannot create export staging directory");
    EXPECT_EQ(missing.error().chain().size(), 2u);
}

TEST(ExportStaging, CleanupRemovesItsFilesAndOnlyAnEmptyFolder) {
    test_support::TempDir dir;
    fs::path clean_path;
    {
        auto staging = exporter::create_export_staging(dir.path()).value();
        clean_path = staging.path;
        ASSERT_TRUE(exporter::write_staged_file(staging, "a.png", bytes_of("aaa")));
        ASSERT_TRUE(exporter::write_staged_file(staging, "b.png", bytes_of("")));
        EXPECT_EQ(read_text(staging.path / "a.png"), "aaa");
        // files holds full paths in the order they were written, including the zero-byte file.
        EXPECT_EQ(staging.files, (std::vector<fs::path>{staging.path / "a.png", staging.path / "b.png"}));

        // Writing the same name a second time fails and leaves the first contents in place, so
        // write_staged_file never replaces a staged file.
        const auto again = exporter::write_staged_file(staging, "a.png", bytes_of("x"));
        ASSERT_FALSE(again.has_value());
        EXPECT_EQ(read_text(staging.path / "a.png"), "aaa");
    }
    // Leaving the block destroyed the staging object. With only its own files inside, both the
    // files and the folder are gone.
    EXPECT_FALSE(fs::exists(clean_path));

    fs::path kept_path;
    {
        auto staging = exporter::create_export_staging(dir.path()).value();
        kept_path = staging.path;
        ASSERT_TRUE(exporter::write_staged_file(staging, "a.png", bytes_of("aaa")));
        // A file the staging object never wrote stays in its folder.
        write_text(staging.path / "foreign.txt", "someone else's");
    }
    // Only the recorded file was removed; the folder survives because it is not empty.
    EXPECT_EQ(staged_entries(kept_path), std::vector<std::string>{"foreign.txt"});
}

// Builds a destination folder with a staging folder inside it, holding one file per given name
// whose contents are "data of " followed by the name.
struct Staged {
    test_support::TempDir dir;
    // dir is declared first, so it is constructed before destination is computed from it.
    fs::path destination = dir / "dest";
    // Held in an optional so a test can destroy the staging object, and with it the staging
    // folder, before listing the destination.
    std::optional<exporter::ExportStaging> staging;

    explicit Staged(const std::vector<std::string>& names) {
        fs::create_directory(destination);
        staging.emplace(exporter::create_export_staging(destination).value());
        for (const std::string& name : names) {
            EXPECT_TRUE(exporter::write_staged_file(*staging, name, bytes_of("data of " + name)));
        }
    }
};

TEST(CommitStagedFiles, PlacesEveryFileUnderItsName) {
    Staged s({"chapter-00001.png", "chapter-00002.png", "export-report.txt"});
    ASSERT_TRUE(exporter::commit_staged_files(*s.staging, s.destination));
    // The staging folder lives inside destination, so it is reset before listing. Afterwards only
    // the placed files remain.
    s.staging.reset();
    EXPECT_EQ(staged_entries(s.destination),
              (std::vector<std::string>{"chapter-00001.png", "chapter-00002.png", "export-report.txt"}));
    EXPECT_EQ(read_text(s.destination / "chapter-00002.png"), "data of chapter-00002.png");
}

TEST(CommitStagedFiles, ATakenNameRefusesBeforeAnythingIsPlaced) {
    Staged s({"chapter-00001.png", "chapter-00002.png", "chapter-00003.png", "export-report.txt"});
    // Occupies the third name before the commit, with contents that differ from the staged file.
    write_text(s.destination / "chapter-00003.png", "older");
    const auto committed = exporter::commit_staged_files(*s.staging, s.destination);
    ASSERT_FALSE(committed.has_value());
    EXPECT_EQ(committed.error().message(),
              "Export file already exists: " + (s.destination / "chapter-00003.png").string() +
                  ". Choose another folder.");
    s.staging.reset();
    // Neither the first two images nor the report were placed, so the name check covers all files
    // before any file is placed.
    EXPECT_EQ(staged_entries(s.destination), std::vector<std::string>{"chapter-00003.png"});
    EXPECT_EQ(read_text(s.destination / "chapter-00003.png"), "older");
}

TEST(CommitStagedFiles, AFailedPlacementRemovesWhatWasPlaced) {
    Staged s({"chapter-00001.png", "chapter-00002.png", "export-report.txt"});
    // The second staged file vanishes: placing it fails after the first was placed.
    fs::remove(s.staging->files[1]);
    const auto committed = exporter::commit_staged_files(*s.staging, s.destination);
    ASSERT_FALSE(committed.has_value());
    // files[1] is chapter-00002.png because files keeps write order. The headline names its target
    // in the destination.
    EXPECT_EQ(committed.error().headline(), "Cannot create " + (s.destination / "chapter-00002.png").string());
    EXPECT_EQ(committed.error().chain().size(), 2u);
    s.staging.reset();
    // chapter-00001.png had already been placed and was removed again, leaving the destination
    // empty.
    EXPECT_TRUE(staged_entries(s.destination).empty());
}

TEST(CopyIntoNewFile, CopiesFlushedAndNeverReplaces) {
    test_support::TempDir dir;
    // 200,000 bytes, so the comparison below checks that the whole content arrived, not just a
    // first part.
    write_text(dir / "staged", std::string(200'000, 'z'));
    bool created = false;
    ASSERT_TRUE(exporter::copy_into_new_file(dir / "staged", dir / "target", created));
    EXPECT_TRUE(created);
    EXPECT_EQ(read_text(dir / "target"), std::string(200'000, 'z'));

    write_text(dir / "taken", "keep");
    // The taken target is refused, created stays false and the existing contents are kept.
    const auto refused = exporter::copy_into_new_file(dir / "staged", dir / "taken", created);
    ASSERT_FALSE(refused.has_value());
    EXPECT_FALSE(created);
    EXPECT_EQ(refused.error().headline(), "Cannot create " + (dir / "taken").string());
    EXPECT_EQ(read_text(dir / "taken"), "keep");

    const auto unreadable = exporter::copy_into_new_file(dir / "missing", dir / "other", created);
    ASSERT_FALSE(unreadable.has_value());
    // created is true even though the copy failed. It reports that this call made the target,
    // which here happens before reading the missing source fails.
    EXPECT_TRUE(created);
}

}  // namespace
