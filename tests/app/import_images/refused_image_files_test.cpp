/*
 * Checks that the group-reference, location-background and character-reference imports refuse the
 * same bad files, each in its own wording. The fixture adds group 900 and location 901 to the
 * character fixture's story and allocates ids from 1000. shown_after queues one dialog answer,
 * runs an import and returns the error shown. The bad files are a named pipe, /dev/zero, a
 * directory, an undecodable file, and a sparse file one byte over 64 MiB. Afterwards the story,
 * undo history and image store must all be unchanged.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/character_io/character_io_fixture.hpp"
#include "app/character_io/import_character_references.hpp"
#include "app/groups_ui/import_group_references.hpp"
#include "app/groups_ui/world_records.hpp"
#include "app/import_images/import_files.hpp"

namespace {

// One story with a character, a group and an open location: each refused
// file is chosen in the three imports that read files for them.
class RefusedImageFiles : public test_support::CharacterIoTest {
protected:
    // The ids allocated from 1000 lie above the group and location ids given below.
    RefusedImageFiles() {
        state.story.groups.push_back(test_support::world_group(group_id, "Crew"));
        state.story.locations.push_back(test_support::named_location(location_id, "Harbour"));
        state.story.next_id = 1000;
    }

    // What the error window shows after `import` picks `path` in the dialog.
    std::string shown_after(const std::function<void()>& import, const std::filesystem::path& path) {
        // Cleared first, so an empty result means this import showed nothing rather than an
        // earlier message.
        state.error_message.reset();
        dialogs->open_many_answers.push_back({path});
        import();
        return state.error_message.value_or("");
    }

    static constexpr std::uint64_t group_id = 900;
    static constexpr std::uint64_t location_id = 901;
};

TEST_F(RefusedImageFiles, TheGroupLocationAndCharacterImportsGiveTheSameReasons) {
    const std::filesystem::path pipe = folder / "pipe.png";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::filesystem::path over = write("over.png", {});
    std::filesystem::resize_file(over, 67'108'865);  // sparse: nothing is read
    struct Case {
        std::filesystem::path path;
        std::string group;
        std::string location;
        std::string character;
    };
    // Group messages carry no prefix, while location and character messages add their own. The
    // character import says character reference for a decode failure, and each import words the
    // size limit differently.
    const Case cases[] = {
        {pipe, "Not a regular file", "Could not import image: Not a regular file",
         "Could not add reference: Not a regular file"},
        {"/dev/zero", "Not a regular file", "Could not import image: Not a regular file",
         "Could not add reference: Not a regular file"},
        {folder.path(), "Is a directory", "Could not import image: Is a directory",
         "Could not add reference: Is a directory"},
        {write("notes.png", {'h', 'i'}), "Use a PNG, JPEG, or WebP image",
         "Could not decode image: Use a PNG, JPEG, or WebP image",
         "Could not add character reference: Use a PNG, JPEG, or WebP image"},
        {over, "Reference exceeds 64 MB", "Could not import image: Image exceeds the 64 MB import limit.",
         "Could not add reference: Reference image exceeds 64 MB"},
    };
    const model::Story before = state.story;
    for (const Case& refused : cases) {
        const std::string file = refused.path.string();
        EXPECT_EQ(shown_after([&] { app::groups_ui::import_group_references(state, group_id); }, refused.path),
                  refused.group)
            << file;

        // Set before every call so the dialog import files the image as a background of the open
        // Harbour location.
        state.library_tab = app::LibraryTab::Locations;
        state.open_location = location_id;
        EXPECT_EQ(shown_after([&] { app::import_images::import_images_dialog(state); }, refused.path), refused.location)
            << file;

        EXPECT_EQ(
            shown_after([&] { app::character_io::import_character_references(state, character_id); }, refused.path),
            refused.character)
            << file;
    }
    // Every refusal left the story as it was, with no undo step and no stored bytes.
    EXPECT_EQ(state.story, before);
    EXPECT_TRUE(state.undo.empty());
    EXPECT_TRUE(state.image_store.empty());
}

}  // namespace
