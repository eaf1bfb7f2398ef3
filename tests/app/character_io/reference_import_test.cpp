/*
 * Tests importing image files as character references. import_character_references asks the fake
 * dialog for several paths and adds each file as a new image asset plus a reference, labelled with
 * the file name minus its last extension. The tests cover the per-character cap, and refusals that
 * must leave the story, undo history and image store untouched. They also cover the 64 MiB size
 * bound, both at the limit and one byte over, and check that a file that cannot be read does not
 * stop the ones after it. POSIX calls create files of exact sizes and a named pipe.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/character_io/add_character_reference.hpp"
#include "app/character_io/character_io_fixture.hpp"
#include "app/character_io/import_character_references.hpp"
#include "app/history/history.hpp"
#include "model/ids.hpp"

namespace {

using ReferenceImport = test_support::CharacterIoTest;

TEST_F(ReferenceImport, FilesBecomeReferencesLabelledByTheirNamesUntilTheLimit) {
    // With 23 references already present one import reaches 24, so only the first of the three
    // chosen files is added and the other two are refused.
    for (int i = 0; i < 23; ++i) add_reference("old " + std::to_string(i));
    const auto first = write("hero.front.png", test_support::png_bytes(5, 7));
    const auto second = write("side.png", test_support::png_bytes(4, 4));
    const auto third = write("back.png", test_support::png_bytes(4, 4));
    dialogs->open_many_answers.push_back({first, second, third});
    // Counted after the fixture's assets, so the check below proves exactly one new image asset.
    const std::size_t assets = state.story.assets.size();

    app::character_io::import_character_references(state, character_id);

    ASSERT_EQ(dialogs->open_requests.size(), 1u);
    EXPECT_EQ(dialogs->open_requests[0].title, "Add character references");
    ASSERT_EQ(dialogs->open_requests[0].filters.size(), 1u);
    EXPECT_EQ(dialogs->open_requests[0].filters[0].name, "Images");
    EXPECT_EQ(dialogs->open_requests[0].filters[0].extensions,
              (std::vector<std::string>{"png", "jpg", "jpeg", "webp"}));

    ASSERT_EQ(character().character.references.size(), 24u);
    const model::CharacterReference& added = character().character.references.back();
    EXPECT_EQ(added.label, "hero.front");
    EXPECT_EQ(added.notes, "");
    ASSERT_EQ(state.story.assets.size(), assets + 1);
    const model::Asset& image = state.story.assets.back();
    EXPECT_EQ(image.id, added.asset_id);
    EXPECT_EQ(image.name, "hero.front");
    EXPECT_EQ(image.kind, model::AssetKind::Image);
    EXPECT_EQ(image.width, 5u);
    EXPECT_EQ(image.height, 7u);
    EXPECT_TRUE(state.image_store.contains(image.id));
    EXPECT_EQ(state.status, "Reference added");
    EXPECT_EQ(state.selected_asset, character_id);
    // The refusals set error_message while status still reports the earlier successful add.
    EXPECT_EQ(state.error_message,
              "Could not add character reference: Each character can hold 24 additional references");
    EXPECT_EQ(state.undo.size(), 1u) << "the refusals record nothing";

    // The whole import is one undo step, which takes the count back to 23.
    app::history::undo(state);
    EXPECT_EQ(character().character.references.size(), 23u);
}

TEST_F(ReferenceImport, RefusalsLeaveStoryHistoryAndImagesAsTheyWere) {
    struct Case {
        const char* what;
        std::uint64_t character;
        std::vector<std::uint8_t> bytes;
        std::string error;
    };
    // Each case runs on an untouched state, and the story copy, empty undo list and empty image
    // store show nothing was partly applied. 999 is not a character id in the fixture. 67,108,865
    // bytes is one byte over 64 MiB, and add_character_reference reports it against the story's
    // embedded-image budget.
    const std::vector<Case> cases{
        {"no character", 999, test_support::png_bytes(2, 2),
         "Could not add character reference: Choose a character first"},
        {"not an image", character_id, {'n', 'o'}, "Could not add character reference: Use a PNG, JPEG, or WebP image"},
        {"over the budget", character_id, std::vector<std::uint8_t>(67'108'865, 0),
         "Could not add character reference: This image would exceed the story's 496 MB embedded-image budget. "
         "Use a smaller image or start another story."},
    };
    for (const Case& refused : cases) {
        const model::Story before = state.story;
        app::character_io::add_character_reference(state, refused.character, refused.bytes, "x");
        EXPECT_EQ(state.error_message, refused.error) << refused.what;
        EXPECT_EQ(state.story, before) << refused.what;
        EXPECT_TRUE(state.undo.empty()) << refused.what;
        EXPECT_TRUE(state.image_store.empty()) << refused.what;
    }
    // With the id counter at exhausted_next_id no new image id can be handed out, so even a valid
    // PNG is refused and nothing is recorded.
    state.story.next_id = model::exhausted_next_id;
    app::character_io::add_character_reference(state, character_id, test_support::png_bytes(2, 2), "x");
    EXPECT_EQ(state.error_message, "Could not add character reference: Story ID space exhausted");
    EXPECT_TRUE(state.undo.empty());
}

TEST_F(ReferenceImport, TheSixtyFourMebibyteBoundIsCheckedBeforeReadingAndWhileReading) {
    // Creates a file of exactly size bytes without writing them: ftruncate extends the new empty
    // file with zero bytes.
    const auto sized = [&](const std::string& name, off_t size) {
        const auto path = folder / name;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_EQ(::ftruncate(fd, size), 0);
        ::close(fd);
        return path;
    };
    // 67,108,864 is exactly 64 MiB and must pass the size check. The zero-filled content then
    // fails decoding, which shows the bound is inclusive.
    const auto exact = sized("exact.png", 67'108'864);
    const auto over = sized("over.png", 67'108'865);

    dialogs->open_many_answers.push_back({over});
    app::character_io::import_character_references(state, character_id);
    // The oversized file is refused with the reading step's wording, not the decoder's.
    EXPECT_EQ(state.error_message, "Could not add reference: Reference image exceeds 64 MB");
    dialogs->open_many_answers.push_back({exact});
    app::character_io::import_character_references(state, character_id);
    EXPECT_EQ(state.error_message, "Could not add character reference: Use a PNG, JPEG, or WebP image")
        << "exactly 64 MiB is read and goes on to the decoder";
}

TEST_F(ReferenceImport, AFileThatIsNotReadDoesNotStopTheNext) {
    // A named pipe is not a regular file and is refused for that reason, while good.png after it
    // is still imported.
    const auto pipe = folder / "pipe.png";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto good = write("good.png", test_support::png_bytes(3, 3));
    dialogs->open_many_answers.push_back({pipe, good});
    app::character_io::import_character_references(state, character_id);
    EXPECT_EQ(state.error_message, "Could not add reference: Not a regular file");
    ASSERT_EQ(character().character.references.size(), 1u) << "the next file is still added";
    // The label is the file name without .png.
    EXPECT_EQ(character().character.references[0].label, "good");
}

}  // namespace
