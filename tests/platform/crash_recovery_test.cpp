// An author edits the sample story, the program is killed once its recovery
// copy is on disk, and the next start offers the copy; the restored story,
// saved under a new name, holds the edit.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/program_session.hpp"
#include "recovery/listing.hpp"
#include "story_file/story_archive.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The first copy is written at the first 60-s mark after start-up.
constexpr auto copy_limit = std::chrono::seconds(180);
constexpr auto recovery_save_limit = std::chrono::seconds(60);

// Where the 1280 x 760 window shows what the test clicks, in pixels.
constexpr int new_menu_x = 83, new_menu_y = 23;            // "+ New" in the top bar
constexpr int chapter_entry_x = 107, chapter_entry_y = 58;  // its "Chapter" entry
constexpr int chapter_create_x = 456, chapter_create_y = 506;  // "Create" in the "New chapter" dialog
constexpr int restore_x = 444, restore_y = 394;            // "Restore copy" in the "Recovery" window
// Both buttons are filled with the accent (122, 184, 245), seen left of their labels.
constexpr unsigned long recovery_accent = 0x7AB8F5;
constexpr int chapter_create_fill_x = 435;
constexpr int restore_fill_x = 408;
// Areas of the window that change when the "+ New" menu opens and when the
// "Recovery" window gives way to the restored story, away from the pointer.
constexpr test_support::Area new_menu_body{64, 50, 80, 140};
constexpr test_support::Area recovery_row{520, 320, 300, 60};

const std::string chapter_name = "Kept after a crash";

bool holds_committed_copy(const fs::path& recovery_folder) {
    std::error_code error;
    for (fs::recursive_directory_iterator it(recovery_folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().filename() == "current.json") return true;
    }
    return false;
}

class CrashRecovery : public test_support::InputProgramTest {};

TEST_F(CrashRecovery, AKilledSessionIsOfferedAtTheNextStartAndRestoresTheEdit) {
    // A new chapter in the sample story, named by the author.
    start_program({"--demo"});
    auto window = wait_for_window();
    ASSERT_TRUE(window) << "the program's window did not show";
    auto frame = wait_for_still_frame(*window);
    ASSERT_TRUE(frame) << "the sample story never settled";
    click(*window, new_menu_x, new_menu_y);
    frame = wait_for_next_still_frame(*window, *frame, new_menu_body);
    ASSERT_TRUE(frame) << "\"+ New\" opened nothing";
    click(*window, chapter_entry_x, chapter_entry_y);
    // The name field's blinking cursor keeps the dialog from ever standing still.
    ASSERT_TRUE(wait_for_colour(*window, chapter_create_fill_x, chapter_create_y, recovery_accent))
        << "the \"New chapter\" dialog did not show";
    type(chapter_name);  // replaces the proposed name, which the dialog selects
    click(*window, chapter_create_x, chapter_create_y);

    // Killed like a crash once the copy is on disk.
    const auto until = Clock::now() + copy_limit;
    while (Clock::now() < until && !program().poll_exit() && !holds_committed_copy(recovery_folder())) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    ASSERT_TRUE(holds_committed_copy(recovery_folder())) << "no recovery copy in " << recovery_folder();
    ASSERT_TRUE(program().kill_now());
    const auto left = recovery::list_recoveries(recovery_folder());
    ASSERT_TRUE(left) << left.error().message();
    ASSERT_EQ(left->size(), 1u);
    EXPECT_EQ(left->front().title, "After the rain");

    // The next start offers the copy; restored and saved, it holds the chapter.
    start_program();
    window = wait_for_window();
    ASSERT_TRUE(window) << "the program's window did not show after the restart";
    frame = wait_for_still_frame(*window);
    ASSERT_TRUE(frame) << "the start screen never settled";
    ASSERT_TRUE(test_support::shows_colour(*frame, restore_fill_x, restore_y, recovery_accent))
        << "the \"Recovery\" window did not offer the copy";
    click(*window, restore_x, restore_y);
    frame = wait_for_next_still_frame(*window, *frame, recovery_row);
    ASSERT_TRUE(frame) << "\"Restore copy\" changed nothing";
    key("ctrl+shift+s");
    const fs::path saved = home() / "restored.inkv";
    answer_dialog("Save File", "ctrl+a", saved.string());
    for (const auto limit = Clock::now() + recovery_save_limit; Clock::now() < limit && !fs::exists(saved);) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(fs::exists(saved)) << "the restored story was not saved";

    const auto loaded = story_file::read_story_archive(saved);
    ASSERT_TRUE(loaded) << loaded.error().message();
    EXPECT_EQ(loaded->story.title, "After the rain");
    const auto& chapters = loaded->story.chapters;
    EXPECT_TRUE(std::ranges::any_of(chapters, [](const auto& chapter) { return chapter.name == chapter_name; }))
        << "the restored story lacks the chapter made before the crash";
    EXPECT_EQ(chapters.size(), 2u);

    // Saved, the story is clean: the window closes at once.
    ASSERT_TRUE(wait_for_still_frame(*window));
    close_and_expect_clean_exit(*window);
}

}  // namespace
