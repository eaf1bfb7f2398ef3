/*
 * Tests refiling an asset's image. refile_asset either fills an image-less asset in place under a
 * new id, or, when the asset already has an image, adds a second asset as a new version.
 * move_asset_references carries an id over to every record that names it. add_asset_image is the
 * user path: it asks the file dialogs for a file, checks it and refiles. The fixture works in a
 * temporary folder that is removed afterwards, and expect_story_saves proves that each result
 * still validates and writes.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "app/app_state.hpp"
#include "app/fake_platform.hpp"
#include "app/panels/asset_image_import.hpp"
#include "app/panels/refile_asset.hpp"
#include "app/story_file/save_story.hpp"
#include "compositor/test_images.hpp"
#include "model/sample_story.hpp"
#include "model/validate_story.hpp"
#include "story_file/story_archive.hpp"

namespace {

namespace fs = std::filesystem;

// A story whose image-less character and background are named by a group, a
// location and (for an image) a character reference.
class RefileAsset : public ::testing::Test {
protected:
    // assets[0] and assets[1] are the sample's character and background. Each new record takes its
    // id from next_id so that it cannot clash with the sample's ids.
    RefileAsset() {
        state.story = model::sample_story();
        mira = state.story.assets[0].id;
        station = state.story.assets[1].id;
        state.story.locations.push_back({.id = state.story.next_id++, .name = "Harbour", .asset_ids = {station},
                                         .profile = {}});
        model::WorldGroup crew;
        crew.id = state.story.next_id++;
        crew.name = "Crew";
        crew.character_ids = {mira};
        state.story.groups.push_back(crew);
        dialogs = std::make_shared<test_support::FakeFileDialogs>();
        state.file_dialogs = dialogs;
        // The folder name carries the process id so that test processes running at the same time
        // do not share a folder.
        folder = fs::temp_directory_path() / fmt::format("inkvale-refile-{}", ::getpid());
        fs::create_directories(folder);
    }
    ~RefileAsset() override { fs::remove_all(folder); }

    // Returns assets.size() when the id is absent, so callers pass only ids that exist.
    std::size_t index_of(std::uint64_t id) const {
        const auto& assets = state.story.assets;
        return static_cast<std::size_t>(std::ranges::find(assets, id, &model::Asset::id) - assets.begin());
    }

    fs::path write_file(const char* name, const std::vector<std::uint8_t>& bytes) {
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // collect_story_images gathers from image_store the image bytes the story uses. Both
    // validate_story and write_story_archive must succeed with them.
    void expect_story_saves() {
        const auto images = app::story_file::collect_story_images(state.story, state.image_store);
        EXPECT_TRUE(model::validate_story(state.story, images).has_value());
        const auto written = ::story_file::write_story_archive(folder / "story.inkv", state.story, images);
        EXPECT_TRUE(written.has_value()) << (written ? "" : written.error().message());
    }

    app::AppState state;
    std::uint64_t mira = 0;
    std::uint64_t station = 0;
    std::shared_ptr<test_support::FakeFileDialogs> dialogs;
    fs::path folder;
};

// Refiling the image-less background keeps its place and name and gives it a new id and the new
// width. The location, selection, status and dirty flag follow, with one undo step. Refiling the
// character then moves the group's member list to its new id.
TEST_F(RefileAsset, AnImagelessAssetIsReplacedInPlaceAndEveryReferenceFollows) {
    const std::size_t index = index_of(station);
    const auto id = app::panels::refile_asset(state, index, test_images::flat_grey_png(6, 3), 6, 3);
    ASSERT_TRUE(id);
    EXPECT_EQ(state.story.assets[index].id, *id);
    EXPECT_EQ(state.story.assets[index].name, "Rainy station");
    EXPECT_EQ(state.story.assets[index].width, 6u);
    EXPECT_EQ(state.story.locations[0].asset_ids, (std::vector<std::uint64_t>{*id}));
    EXPECT_EQ(state.selected_asset, *id);
    EXPECT_EQ(state.status, "Reference added");
    EXPECT_TRUE(state.dirty);
    EXPECT_EQ(state.undo.size(), 1u);
    expect_story_saves();

    const auto character = app::panels::refile_asset(state, index_of(mira), test_images::flat_grey_png(4, 4), 4, 4);
    ASSERT_TRUE(character);
    EXPECT_EQ(state.story.groups[0].character_ids, (std::vector<std::uint64_t>{*character}));
    expect_story_saves();
}

// Works on a copy of the story that adds one more record of each other kind able to name an asset:
// a group reference, a character reference and an image layer. After station moves to 900 and mira
// to 901, each of these records holds the new id.
TEST_F(RefileAsset, MovingReferencesCoversEveryRecordThatNamesTheAsset) {
    model::Story story = state.story;
    story.groups[0].reference_ids = {mira};
    story.assets[0].character.references.push_back({.asset_id = station, .label = "Station", .notes = {}});
    model::Image image;
    image.asset_id = station;
    story.chapters[0].layers.emplace_back().kind = std::move(image);
    app::panels::move_asset_references(story, station, 900);
    app::panels::move_asset_references(story, mira, 901);
    EXPECT_EQ(story.locations[0].asset_ids, (std::vector<std::uint64_t>{900}));
    EXPECT_EQ(story.groups[0].character_ids, (std::vector<std::uint64_t>{901}));
    EXPECT_EQ(story.groups[0].reference_ids, (std::vector<std::uint64_t>{901}));
    EXPECT_EQ(story.assets[0].character.references[0].asset_id, 900u);
    EXPECT_EQ(std::get<model::Image>(story.chapters[0].layers.back().kind).asset_id, 900u);
}

// Both assets get images first, so refiling them again takes the version path. A new asset with
// the same name is appended, the location and the group list the old and new ids in that order,
// and the selection follows the newest version.
TEST_F(RefileAsset, AnAssetWithAnImageGetsASecondVersionInItsLocationAndGroups) {
    ASSERT_TRUE(app::panels::refile_asset(state, index_of(station), test_images::flat_grey_png(6, 3), 6, 3));
    ASSERT_TRUE(app::panels::refile_asset(state, index_of(mira), test_images::flat_grey_png(5, 5), 5, 5));
    const std::uint64_t first = state.story.locations[0].asset_ids[0];
    const std::uint64_t character = state.story.groups[0].character_ids[0];
    const std::size_t assets = state.story.assets.size();

    const auto version = app::panels::refile_asset(state, index_of(first), test_images::flat_grey_png(7, 2), 7, 2);
    ASSERT_TRUE(version);
    EXPECT_EQ(state.story.assets.size(), assets + 1);
    EXPECT_EQ(state.story.assets.back().name, "Rainy station");
    EXPECT_EQ(state.story.locations[0].asset_ids, (std::vector<std::uint64_t>{first, *version}));
    const auto character_version =
        app::panels::refile_asset(state, index_of(character), test_images::flat_grey_png(3, 3), 3, 3);
    ASSERT_TRUE(character_version);
    EXPECT_EQ(state.story.groups[0].character_ids, (std::vector<std::uint64_t>{character, *character_version}));
    EXPECT_EQ(state.selected_asset, *character_version);
    expect_story_saves();
}

// With next_id at its largest value, refile_asset returns no id and leaves both the story and the
// undo stack unchanged.
TEST_F(RefileAsset, NoIdLeftChangesNothing) {
    state.story.next_id = std::numeric_limits<std::uint64_t>::max();
    const model::Story before = state.story;
    EXPECT_FALSE(app::panels::refile_asset(state, index_of(station), test_images::flat_grey_png(2, 2), 2, 2));
    EXPECT_EQ(state.story, before);
    EXPECT_TRUE(state.undo.empty());
}

// The fake dialog answers with a 9×4 PNG. The request must offer one Images filter with four
// extensions, and the image lands on the background at assets index 1.
TEST_F(RefileAsset, PlusImageReadsChecksAndFilesTheChosenFile) {
    dialogs->open_answers.push_back(write_file("new.png", test_images::flat_grey_png(9, 4)));
    app::panels::add_asset_image(state, station);
    ASSERT_EQ(dialogs->open_requests.size(), 1u);
    ASSERT_EQ(dialogs->open_requests[0].filters.size(), 1u);
    EXPECT_EQ(dialogs->open_requests[0].filters[0].name, "Images");
    EXPECT_EQ(dialogs->open_requests[0].filters[0].extensions,
              (std::vector<std::string>{"png", "jpg", "jpeg", "webp"}));
    EXPECT_FALSE(state.error_message);
    EXPECT_EQ(state.story.assets[1].width, 9u);
    EXPECT_EQ(state.status, "Reference added");
    expect_story_saves();

    // No answer is queued this time, so the dialog reports a cancel, which must not set an error.
    app::panels::add_asset_image(state, station);  // cancelled
    EXPECT_FALSE(state.error_message);
}

// Each case queues one path and must set an error starting with the expected message while leaving
// the story untouched. For the missing file, only the common prefix is checked.
TEST_F(RefileAsset, PlusImageRefusesLargeAndBrokenFiles) {
    const fs::path large = folder / "large.png";
    std::ofstream(large).close();
    // Grows the empty file to this size with zero bytes. Its expected message shows that the size
    // is reported rather than the content.
    fs::resize_file(large, 67'108'865);
    const fs::path pipe = folder / "pipe.png";
    // mkfifo creates a named pipe, and reading from one waits for a writer. The expected message
    // shows that the pipe is turned away as not a regular file.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        fs::path path;
        const char* message;
    } cases[] = {
        {large, "Could not add reference: Image is too large"},
        {write_file("text.png", {'h', 'e', 'l', 'l', 'o'}), "Could not add reference: Use a PNG, JPEG, or WebP image"},
        {folder / "missing.png", "Could not add reference: "},
        {pipe, "Could not add reference: Not a regular file"},
    };
    const model::Story before = state.story;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        state.error_message.reset();
        dialogs->open_answers.push_back(c.path);
        app::panels::add_asset_image(state, station);
        ASSERT_TRUE(state.error_message);
        EXPECT_TRUE(state.error_message->starts_with(c.message)) << *state.error_message;
        EXPECT_EQ(state.story, before);
    }
}

}  // namespace
