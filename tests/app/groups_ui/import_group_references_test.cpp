#include "app/groups_ui/import_group_references.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/app_state.hpp"
#include "app/groups_ui/world_records.hpp"
#include "app/fake_platform.hpp"
#include "app/file_test_support.hpp"
#include "model/new_story.hpp"

namespace {

namespace fs = std::filesystem;
using app::groups_ui::max_reference_file_bytes;
using app::groups_ui::read_reference_file;

class ReferenceFiles : public ::testing::Test {
protected:
    ReferenceFiles() {
        folder = fs::temp_directory_path() / ("group_refs_" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    ~ReferenceFiles() override { fs::remove_all(folder); }

    fs::path write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // A file of that size without writing its bytes (a sparse file).
    fs::path sized(const std::string& name, std::uintmax_t size) const {
        const fs::path path = write(name, {});
        fs::resize_file(path, size);
        return path;
    }

    fs::path folder;
};

TEST_F(ReferenceFiles, ExactlyTheLimitIsReadAndOneByteMoreIsRefused) {
    const auto at_limit = read_reference_file(sized("limit.png", max_reference_file_bytes));
    ASSERT_TRUE(at_limit) << at_limit.error().message();
    EXPECT_EQ(at_limit->size(), max_reference_file_bytes);
    const auto over = read_reference_file(sized("over.png", max_reference_file_bytes + 1));
    ASSERT_FALSE(over);
    EXPECT_EQ(over.error().message(), "Reference exceeds 64 MB");
}

TEST_F(ReferenceFiles, OnlyRegularFilesAreRead) {
    const fs::path pipe = folder / "pipe.png";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // A pipe without a writer would block a plain read for ever.
    const auto from_pipe = read_reference_file(pipe);
    ASSERT_FALSE(from_pipe);
    EXPECT_EQ(from_pipe.error().message(), "Not a regular file");

    const auto from_device = read_reference_file("/dev/zero");
    ASSERT_FALSE(from_device);
    EXPECT_EQ(from_device.error().message(), "Not a regular file");

    const auto from_folder = read_reference_file(folder);
    ASSERT_FALSE(from_folder);
    EXPECT_EQ(from_folder.error().message(), "Is a directory");

    const auto missing = read_reference_file(folder / "missing.png");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message(), "No such file or directory");
}

TEST_F(ReferenceFiles, EachFileIsItsOwnStepAndTheLastFailureIsShown) {
    auto state = std::make_unique<app::AppState>();
    state->story = model::new_story("Groups", 800, 1600);
    state->story.groups.push_back(test_support::world_group(900, "Crew"));
    state->story.next_id = 1000;
    auto dialogs = std::make_shared<test_support::FakeFileDialogs>();
    dialogs->open_many_answers.push_back(
        {write("harbour.png", test_support::png_bytes(8, 6)), write("broken.png", {1, 2, 3}),
         write("deck.webp.png", test_support::png_bytes(5, 4))});
    state->file_dialogs = dialogs;

    app::groups_ui::import_group_references(*state, 900);

    ASSERT_EQ(dialogs->open_requests.size(), 1u);
    EXPECT_EQ(dialogs->open_requests[0].title, "Add group references");
    ASSERT_EQ(dialogs->open_requests[0].filters.size(), 1u);
    EXPECT_EQ(dialogs->open_requests[0].filters[0].extensions, (std::vector<std::string>{"png", "jpg", "jpeg", "webp"}));
    const model::WorldGroup& group = state->story.groups.front();
    ASSERT_EQ(group.reference_ids.size(), 2u);
    ASSERT_EQ(state->story.assets.size(), 2u);
    EXPECT_EQ(state->story.assets[0].name, "harbour");
    EXPECT_EQ(state->story.assets[1].name, "deck.webp");
    EXPECT_EQ(state->undo.size(), 2u);
    ASSERT_TRUE(state->error_message);
    EXPECT_FALSE(state->error_message->empty());
    EXPECT_EQ(state->status, "Group reference added");
}

}  // namespace
