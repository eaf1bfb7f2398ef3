/*
 * Tests story_file::read_story_archive on files built with raw_zip and the archive fixture,
 * checking the exact message for each way a file is refused. The refusals cover paths that cannot
 * be opened or are not regular files, files that are not ZIP or are too large, duplicate, foreign
 * or oversized entries, too many entries, and missing, invalid or unsupported manifests.
 * read_error maps a successful open to "(opened)", so every check compares one string. Other tests
 * bound memory use on a hostile PNG and check that an older manifest is upgraded with imported
 * bubble presets.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "archive_fixture.hpp"
#include "compositor/test_images.hpp"
#include "model/json/story_json.hpp"
#include "raw_zip.hpp"
#include "story_file/story_archive.hpp"
#include "support/peak_memory.hpp"
#include "support/temp_dir.hpp"

namespace {

using test_support::TempDir;
using test_zip::RawEntry;

std::string manifest_of(const model::Story& story) { return *model::encode_story(story); }

std::string read_error(const std::filesystem::path& path) {
    auto loaded = story_file::read_story_archive(path);
    return loaded ? std::string("(opened)") : loaded.error().message();
}

// Overwrites s.inkv with the built entries, then reads it.
std::string read_error(const TempDir& dir, const std::vector<RawEntry>& entries) {
    test_zip::write_file(dir / "s.inkv", test_zip::build(entries));
    return read_error(dir / "s.inkv");
}

// The manifest entry is deflated, as the writer stores it.
RawEntry manifest_entry(const std::string& json) { return {"manifest.json", test_zip::bytes_of(json), true, {}}; }

TEST(ReadStoryArchive, RefusesFilesThatAreNotStoryArchives) {
    TempDir dir;
    // rfind(prefix, 0) == 0 checks that the message starts with the prefix; the operating system's
    // error text after it can vary.
    EXPECT_EQ(read_error(dir / "absent.inkv").rfind("Could not open " + (dir / "absent.inkv").string() + ": ", 0),
              0u);

    test_zip::write_file(dir / "text.inkv", test_zip::bytes_of("just some text, not a zip file"));
    EXPECT_EQ(read_error(dir / "text.inkv").rfind("This is not a valid .inkv story archive: ", 0), 0u);

    // This file is not a ZIP at all, so getting the size message shows that the size is checked
    // before the contents are parsed.
    std::filesystem::resize_file(dir / "text.inkv", story_file::max_archive_bytes + 1);
    EXPECT_EQ(read_error(dir / "text.inkv"), "Story file exceeds the 512 MiB safety limit");
}

TEST(ReadStoryArchive, SomethingOtherThanAFileCannotBeOpened) {
    TempDir dir;
    std::filesystem::create_directory(dir / "folder.inkv");
    EXPECT_EQ(read_error(dir / "folder.inkv"), "Could not open " + (dir / "folder.inkv").string() + ": Is a directory");
    // A named pipe with no writer would hold a blocking open forever.
    ASSERT_EQ(::mkfifo((dir / "pipe.inkv").c_str(), 0600), 0);
    EXPECT_EQ(read_error(dir / "pipe.inkv"), "Could not open " + (dir / "pipe.inkv").string() + ": Not a regular file");
}

TEST(ReadStoryArchive, AStoryWithAPngClaimingAHugeChunkIsRefusedCheaply) {
    TempDir dir;
    auto fixture = test_archive::story_with_images();
    const model::Asset& sky = fixture.story.assets[0];
    // The PNG declares a zTXt chunk of 0x7fff'fff0 bytes, about 2 GiB, while the file holds only a
    // few hundred bytes. The reader has to find that the data ends early without allocating for
    // the claimed length.
    const auto hostile = test_images::png_claiming_chunk(sky.width, sky.height, "zTXt", 0x7fff'fff0);
    test_zip::write_file(dir / "s.inkv", test_zip::build({manifest_entry(manifest_of(fixture.story)),
                                                          {"assets/" + std::to_string(sky.id) + ".bin", hostile,
                                                           false, {}}}));
    std::string error;
    // The rise in the process's peak memory during the read must stay under 32u << 20, that is 32
    // MiB.
    const auto growth = test_support::peak_memory_growth([&] { error = read_error(dir / "s.inkv"); });
    EXPECT_EQ(error, "Invalid image data for Sky: PNG data ends early");
    ASSERT_TRUE(growth.has_value()) << "the kernel cannot reset the peak memory of this process";
    EXPECT_LT(*growth, 32u << 20) << "once 1.3 GB for this file of a few hundred bytes";
}

TEST(ReadStoryArchive, EntryChecksInTheirOrder) {
    TempDir dir;
    const std::string json = manifest_of(test_archive::story_with_images().story);
    const std::vector<std::uint8_t> png = test_archive::png_of_size(2, 2);

    struct Case {
        const char* what;
        std::vector<RawEntry> entries;
        std::string message;
    };
    // Each case holds just enough to reach one check. A backslash-ended name also counts as a
    // directory, and a non-canonical asset name is treated as a foreign entry. An empty message
    // means only the "Story manifest is invalid: " prefix is compared, since the JSON parser's
    // text follows it.
    const std::vector<Case> cases = {
        {"duplicate names", {manifest_entry(json), manifest_entry(json)}, "Story contains duplicate archive entries"},
        {"declared manifest size over its limit",
         {{"manifest.json", test_zip::bytes_of(json), true, story_file::max_manifest_bytes + 1}},
         "Archive entry is too large: manifest.json"},
        {"declared asset size over its limit",
         {manifest_entry(json), {"assets/5.bin", png, false, story_file::max_asset_entry_bytes + 1}},
         "Archive entry is too large: assets/5.bin"},
        {"folder entry", {manifest_entry(json), {"assets/", {}, false, {}}}, "Unexpected directory in story archive"},
        {"backslash folder entry", {{"assets\\", {}, false, {}}}, "Unexpected directory in story archive"},
        {"leading zero", {manifest_entry(json), {"assets/007.bin", png, false, {}}},
         "Unexpected entry in story archive: assets/007.bin"},
        {"foreign name", {manifest_entry(json), {"notes.txt", {}, false, {}}},
         "Unexpected entry in story archive: notes.txt"},
        {"no manifest", {}, "Story is missing manifest.json: No such file"},
        {"image absent from the manifest", {manifest_entry(json), {"assets/999999.bin", png, false, {}}},
         "Archive contains an image absent from the manifest"},
        {"manifest that is not JSON", {manifest_entry("{")}, ""},
    };
    for (const Case& c : cases) {
        const std::string error = read_error(dir, c.entries);
        if (c.message.empty()) {
            EXPECT_EQ(error.rfind("Story manifest is invalid: ", 0), 0u) << c.what << ": " << error;
        } else {
            EXPECT_EQ(error, c.message) << c.what;
        }
    }
}

TEST(ReadStoryArchive, SizeTotalsAreCheckedOnDeclaredSizes) {
    TempDir dir;
    std::vector<RawEntry> entries;
    // Nine entries declaring 64 MiB each pass one by one but not together.
    for (int i = 1; i <= 9; ++i) {
        // Each entry holds one byte but declares max_asset_entry_bytes. 9 × 64 MiB = 576 MiB, so
        // the refusal comes from the declared total, even ahead of the missing manifest.
        entries.push_back({"assets/" + std::to_string(i) + ".bin", {1}, false, story_file::max_asset_entry_bytes});
    }
    EXPECT_EQ(read_error(dir, entries), "Story expands beyond the 512 MiB safety limit");
}

TEST(ReadStoryArchive, AnEntryThatInflatesPastItsDeclaredSizeIsCutOff) {
    TempDir dir;
    // The manifest declares only 100 bytes yet inflates to max_manifest_bytes + 1 spaces, so the
    // limit on bytes read is what stops it.
    const std::string big(story_file::max_manifest_bytes + 1, ' ');
    EXPECT_EQ(read_error(dir, {{"manifest.json", test_zip::bytes_of(big), true, 100u}}),
              "Archive entry exceeds its size limit");
}

TEST(ReadStoryArchive, EntryCountLimit) {
    TempDir dir;
    std::vector<RawEntry> entries;
    // 4097 empty asset entries pass the count check and then fail on the missing manifest; adding
    // entry 4098 trips the count check instead.
    for (int i = 1; i <= 4097; ++i) entries.push_back({"assets/" + std::to_string(i) + ".bin", {}, false, {}});
    EXPECT_EQ(read_error(dir, entries), "Story is missing manifest.json: No such file") << "4097 entries pass";
    entries.push_back({"assets/4098.bin", {}, false, {}});
    EXPECT_EQ(read_error(dir, entries), "Story contains too many archive entries");
}

TEST(ReadStoryArchive, AHostileEntryCountIsRefusedFromTheEndRecord) {
    TempDir dir;
    auto bytes = test_zip::build({{"assets/1.bin", {}, false, {}}});
    // Claim 65,535 entries in the end record; the directory itself holds one.
    const std::size_t end = bytes.size() - 22;
    // Bytes 8–11 of the end record hold the entry counts for this disk and in total. Setting both
    // to 0xFFFF makes the count refusal come from the end record alone.
    bytes[end + 8] = bytes[end + 9] = bytes[end + 10] = bytes[end + 11] = 0xFF;
    test_zip::write_file(dir / "s.inkv", bytes);
    EXPECT_EQ(read_error(dir / "s.inkv"), "Story contains too many archive entries");
}

TEST(ReadStoryArchive, ManifestVersions) {
    TempDir dir;
    const model::Story story = test_archive::story_with_images().story;
    const std::string json = manifest_of(story);
    const std::string version9 = "\"version\":9";
    // The encoder writes the version as the first key, with no spaces, so with_version can splice
    // another number in its place.
    ASSERT_EQ(json.rfind("{" + version9, 0), 0u);
    const auto with_version = [&](const std::string& v) {
        // version9.size() + 1 = 12 skips the opening brace and the 11 characters of "version":9,
        // keeping the rest of the manifest.
        return "{\"version\":" + v + json.substr(version9.size() + 1);
    };
    // Versions 0 and 10 lie just outside the supported 1 through 9.
    EXPECT_EQ(read_error(dir, {manifest_entry(with_version("0"))}),
              "Unsupported .inkv version 0 (this app supports versions 1 through 9)");
    EXPECT_EQ(read_error(dir, {manifest_entry(with_version("10"))}),
              "Unsupported .inkv version 10 (this app supports versions 1 through 9)");
}

TEST(ReadStoryArchive, AnOlderManifestOpensAsTheCurrentVersionWithItsStylesAsPresets) {
    TempDir dir;
    model::Story story = model::new_story("Old", 800, 6400);
    // With no presets and version 3, the manifest looks older. The reader must restore the three
    // built-in presets and turn this layer's text style into an imported preset.
    story.bubble_presets.clear();
    story.version = 3;
    model::Layer layer;
    layer.id = *model::allocate_id(story);
    layer.name = "Hello";
    layer.width = 300;
    layer.height = 120;
    model::Text text;
    text.text = "Hello there";
    text.size = 30;
    text.bubble = true;
    text.color = {10, 10, 10, 255};
    text.style.font = model::LetteringFont::ComicNeue;
    layer.kind = text;
    story.chapters[0].layers.push_back(layer);
    test_zip::write_file(dir / "old.inkv", test_zip::build({manifest_entry(*model::encode_story(story))}));

    auto loaded = story_file::read_story_archive(dir / "old.inkv");
    ASSERT_TRUE(loaded) << loaded.error().message();
    EXPECT_EQ(loaded->story.version, 9u);
    ASSERT_EQ(loaded->story.bubble_presets.size(), 4u) << "three built-in presets and one imported look";
    EXPECT_EQ(loaded->story.bubble_presets[3].name, "Imported · Hello");
    // The text layer's style must now point at the imported preset by its id.
    const auto& linked = std::get<model::Text>(loaded->story.chapters[0].layers[0].kind);
    EXPECT_EQ(linked.style.preset_id, loaded->story.bubble_presets[3].id);
}

}  // namespace
