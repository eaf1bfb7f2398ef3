// An author exports the sample chapter as JPEG slices for WEBTOON into a
// folder picked in the native dialog, then inserts space in the chapter at a
// point of the canvas and saves: the slices and the report are on disk, and
// in the saved story every layer below the cut lies 400 px lower.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "model/sample_story.hpp"
#include "platform/program_session.hpp"
#include "story_file/story_archive.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto export_limit = std::chrono::seconds(120);
constexpr auto export_save_limit = std::chrono::seconds(60);

// Where the 1280 x 760 window shows what the test clicks, in pixels.
constexpr int export_x = 1241, export_y = 24;    // "Export" in the top bar
constexpr int jpeg_x = 446, jpeg_y = 376;        // "JPEG" in "Export chapter"
constexpr int webtoon_x = 430, webtoon_y = 326;  // "WEBTOON"
constexpr int start_x = 429, start_y = 544;      // "Export…" once JPEG adds its quality row
constexpr int png_start_y = 510;                 // "Export…" for PNG, as the window opens
constexpr int done_x = 489, done_y = 452;        // "Done" in "Export complete"
constexpr int canvas_x = 465, canvas_y = 640;    // a point of the chapter on the canvas
constexpr int spacing_x = 517, spacing_y = 739;  // "Spacing here…" in the canvas menu
constexpr int apply_x = 1013, apply_y = 647;     // "Apply" in the spacing review
// The accent fill (122, 184, 245) of "Export…", "Done" and "Apply", left of their labels.
constexpr unsigned long export_accent = 0x7AB8F5;
constexpr int start_fill_x = 404, done_fill_x = 472, apply_fill_x = 975;
constexpr std::uint32_t inserted = 400;  // a quarter of the sample chapter's 1600 px width

class ExportAndSpacing : public test_support::StillProgramTest {
protected:
    // The export folder inside `parent` once its report is written.
    static std::optional<fs::path> finished_export(const fs::path& parent) {
        std::error_code error;
        for (fs::directory_iterator it(parent, error), end; !error && it != end; it.increment(error)) {
            if (it->path().filename().string().starts_with("Inkvale-export-") &&
                fs::exists(it->path() / "export-report.txt")) {
                return it->path();
            }
        }
        return std::nullopt;
    }
};

TEST_F(ExportAndSpacing, TheSampleChapterIsExportedAndReSpacedFromTheWindows) {
    start_program({"--demo"});
    const auto window = wait_for_window();
    ASSERT_TRUE(window) << "the program's window did not show";
    auto frame = wait_for_still_frame(*window);
    ASSERT_TRUE(frame) << "the sample story never settled";

    // "Export", JPEG for WEBTOON, "Export…" and a folder of the home.
    click(*window, export_x, export_y);
    ASSERT_TRUE(wait_for_colour(*window, start_fill_x, png_start_y, export_accent))
        << "\"Export chapter\" did not show";
    click(*window, jpeg_x, jpeg_y);
    ASSERT_TRUE(wait_for_colour(*window, start_fill_x, start_y, export_accent)) << "\"JPEG\" showed no quality";
    click(*window, webtoon_x, webtoon_y);
    ASSERT_TRUE(wait_for_still_frame(*window));
    click(*window, start_x, start_y);
    const fs::path parent = home() / "exports";
    fs::create_directories(parent);
    answer_dialog("Choose export folder", "ctrl+l", parent.string() + "/");
    std::optional<fs::path> folder;
    for (const auto limit = Clock::now() + export_limit; Clock::now() < limit && !folder;) {
        folder = finished_export(parent);
        if (!folder) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    ASSERT_TRUE(folder) << "no finished export in " << parent;
    int slices = 0;
    for (const auto& entry : fs::directory_iterator(*folder)) {
        if (entry.path().extension() == ".jpg") ++slices;
    }
    EXPECT_GT(slices, 0) << "no JPEG slices in " << *folder;
    ASSERT_TRUE(wait_for_colour(*window, done_fill_x, done_y, export_accent)) << "\"Export complete\" did not show";
    click(*window, done_x, done_y);
    frame = wait_for_still_frame(*window);
    ASSERT_TRUE(frame);

    // "Spacing here…" on the canvas, then "Apply" with the review's 400 px.
    move_pointer(*window, canvas_x, canvas_y);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(xdotool({"click", "3"}));
    frame = wait_for_next_still_frame(*window, *frame);
    ASSERT_TRUE(frame) << "the canvas menu did not open";
    click(*window, spacing_x, spacing_y);
    // The review dims the window behind it, so no still frame is waited for here.
    ASSERT_TRUE(wait_for_colour(*window, apply_fill_x, apply_y, export_accent)) << "the spacing review did not show";
    click(*window, apply_x, apply_y);
    ASSERT_TRUE(wait_for_still_frame(*window));

    key("ctrl+shift+s");
    const fs::path saved = home() / "spaced.inkv";
    answer_dialog("Save File", "ctrl+a", saved.string());
    for (const auto limit = Clock::now() + export_save_limit; Clock::now() < limit && !fs::exists(saved);) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(fs::exists(saved)) << "the spaced story was not saved";
    const auto loaded = story_file::read_story_archive(saved);
    ASSERT_TRUE(loaded) << loaded.error().message();

    const model::Story sample = model::sample_story();
    const model::Chapter& before = sample.chapters.front();
    const model::Chapter& after = loaded->story.chapters.front();
    EXPECT_EQ(after.height, before.height + inserted);
    ASSERT_EQ(after.layers.size(), before.layers.size());
    int moved = 0;
    for (std::size_t i = 0; i < before.layers.size(); ++i) {
        const float shift = after.layers[i].y - before.layers[i].y;
        EXPECT_TRUE(shift == 0.0f || shift == static_cast<float>(inserted)) << before.layers[i].name;
        if (shift != 0.0f) ++moved;
    }
    EXPECT_GT(moved, 0) << "no layer lies below the cut";
    ASSERT_TRUE(wait_for_still_frame(*window));
    close_and_expect_clean_exit(*window);
}

}  // namespace
