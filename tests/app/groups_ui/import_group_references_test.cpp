/*
 * Tests the file import of group references, using a fake dialog and real files on disk. The
 * fixture makes a temporary folder per process and removes it afterwards. write puts raw bytes
 * into it. The dialog's single answer lists three paths, and import_group_references is expected
 * to handle each file on its own: the bad file fails alone, while the others become assets and
 * references.
 */
#include "app/groups_ui/import_group_references.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/app_state.hpp"
#include "app/fake_platform.hpp"
#include "app/file_test_support.hpp"
#include "app/groups_ui/world_records.hpp"
#include "model/new_story.hpp"

namespace {

namespace fs = std::filesystem;

class ReferenceFiles : public ::testing::Test {
protected:
    ReferenceFiles() {
        // The process id in the folder name keeps test runs that happen at the same time from
        // sharing a folder.
        folder = fs::temp_directory_path() / ("group_refs_" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    ~ReferenceFiles() override { fs::remove_all(folder); }

    fs::path write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    fs::path folder;
};

TEST_F(ReferenceFiles, EachFileIsItsOwnStepAndTheLastFailureIsShown) {
    auto state = std::make_unique<app::AppState>();
    state->story = model::new_story("Groups", 800, 1600);
    state->story.groups.push_back(test_support::world_group(900, "Crew"));
    state->story.next_id = 1000;
    auto dialogs = std::make_shared<test_support::FakeFileDialogs>();
    // The second file is three bytes that are not an image. The third ends in ".png" after another
    // dot.
    dialogs->open_many_answers.push_back({write("harbour.png", test_support::png_bytes(8, 6)),
                                          write("broken.png", {1, 2, 3}),
                                          write("deck.webp.png", test_support::png_bytes(5, 4))});
    state->file_dialogs = dialogs;

    app::groups_ui::import_group_references(*state, 900);

    ASSERT_EQ(dialogs->open_requests.size(), 1u);
    EXPECT_EQ(dialogs->open_requests[0].title, "Add group references");
    ASSERT_EQ(dialogs->open_requests[0].filters.size(), 1u);
    EXPECT_EQ(dialogs->open_requests[0].filters[0].extensions,
              (std::vector<std::string>{"png", "jpg", "jpeg", "webp"}));
    const model::WorldGroup& group = state->story.groups.front();
    // Only the two readable files become references and assets, and each adds its own undo step.
    ASSERT_EQ(group.reference_ids.size(), 2u);
    ASSERT_EQ(state->story.assets.size(), 2u);
    EXPECT_EQ(state->story.assets[0].name, "harbour");
    // Only the last extension is removed from the file name when it becomes the asset name.
    EXPECT_EQ(state->story.assets[1].name, "deck.webp");
    EXPECT_EQ(state->undo.size(), 2u);
    // The failure's message and the last success's status are both left in the state after the
    // import.
    EXPECT_EQ(state->error_message, "Use a PNG, JPEG, or WebP image");
    EXPECT_EQ(state->status, "Group reference added");
}

}  // namespace
