// An image tile of the library dragged onto the canvas in the real program,
// with xdotool: the image lands with its top-left corner where the pointer
// let go, and the saved story holds it there.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <variant>

#include "compositor/encode_image.hpp"
#include "compositor/rgba_bitmap.hpp"
#include "model/new_story.hpp"
#include "platform/program_session.hpp"
#include "story_file/story_archive.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto drag_save_limit = std::chrono::seconds(60);
constexpr std::uint32_t chapter_width = 800;
constexpr unsigned long page_white = 0xFFFFFF;
constexpr unsigned long harbour_colour = 0xCC6633;  // (204, 102, 51), the image's one colour

// Where the 1280 x 760 window shows what the test uses, in pixels.
constexpr int images_tab_x = 63, images_tab_y = 303;                 // "Images" in the library panel
constexpr int library_drag_tile_x = 100, library_drag_tile_y = 508;  // the first tile of the Images list
constexpr int page_row_y = 420;                                      // a row that crosses the page
constexpr int page_column_search_from = 150;                         // above the page's top edge

// A story of one empty chapter and one 240 x 120 image.
::story_file::LoadedStory story_with_an_image() {
    ::story_file::LoadedStory loaded{model::new_story("Library drag", chapter_width, 6400), {}};
    model::Asset image;
    image.id = loaded.story.next_id++;
    image.name = "Harbour";
    image.kind = model::AssetKind::Image;
    image.width = 240;
    image.height = 120;
    auto png = compositor::encode_png(compositor::RgbaBitmap::filled(240, 120, {204, 102, 51, 255}));
    EXPECT_TRUE(png);
    if (png) loaded.images[image.id] = std::make_shared<const std::vector<std::uint8_t>>(std::move(*png));
    loaded.story.assets.push_back(std::move(image));
    return loaded;
}

class LibraryDrag : public test_support::StillProgramTest {};

TEST_F(LibraryDrag, ATileDroppedOnThePageLandsAtTheDropPoint) {
    const fs::path path = home() / "drag.inkv";
    const auto loaded = story_with_an_image();
    ASSERT_TRUE(::story_file::write_story_archive(path, loaded.story, loaded.images));
    const std::uint64_t image_id = loaded.story.assets.back().id;

    start_program({path.string()});
    const auto window = wait_for_window();
    ASSERT_TRUE(window) << "the program's window did not show";
    ASSERT_TRUE(wait_for_still_frame(*window)) << "the story never settled";
    click(*window, images_tab_x, images_tab_y);
    // A busy machine may draw the tab late: the tile's thumbnail tells when it is there.
    ASSERT_TRUE(wait_for_colour(*window, library_drag_tile_x, library_drag_tile_y, harbour_colour))
        << "the Images tab never showed the image's tile";
    const auto frame = wait_for_still_frame(*window);
    ASSERT_TRUE(frame);

    // The page: the white run across its row, and its top edge above.
    int left = 200;
    while (left < 900 && !test_support::shows_colour(*frame, left, page_row_y, page_white, 0)) ++left;
    int right = left;
    while (test_support::shows_colour(*frame, right, page_row_y, page_white, 0)) ++right;
    int top = page_column_search_from;
    while (top < page_row_y && !test_support::shows_colour(*frame, left + 4, top, page_white, 0)) ++top;
    ASSERT_GT(right - left, 100) << "no page found";
    const float zoom = static_cast<float>(right - left) / static_cast<float>(chapter_width);
    const int drop_x = left + 60;
    const int drop_y = top + 90;

    // Pressed on the tile, held a moment, moved over the page in steps, let go.
    move_pointer(*window, library_drag_tile_x, library_drag_tile_y);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(xdotool({"mousedown", "1"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    for (int step = 1; step <= 8; ++step) {
        move_pointer(*window, library_drag_tile_x + (drop_x - library_drag_tile_x) * step / 8,
                     library_drag_tile_y + (drop_y - library_drag_tile_y) * step / 8);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(xdotool({"mouseup", "1"}));
    ASSERT_TRUE(wait_for_colour(*window, drop_x + 10, drop_y + 10, harbour_colour))
        << "the image never showed where the tile was let go";
    key("ctrl+s");

    // The story on disk holds the placed image.
    const auto give_up = Clock::now() + drag_save_limit;
    std::optional<model::Layer> placed;
    while (!placed && Clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const auto saved = ::story_file::read_story_archive(path);
        if (saved && !saved->story.chapters[0].layers.empty()) placed = saved->story.chapters[0].layers.back();
    }
    ASSERT_TRUE(placed) << "the placed image was never saved";
    ASSERT_TRUE(std::holds_alternative<model::Image>(placed->kind));
    EXPECT_EQ(std::get<model::Image>(placed->kind).asset_id, image_id);
    const float tolerance = 2.0f / zoom;
    EXPECT_NEAR(placed->x, static_cast<float>(drop_x - left) / zoom, tolerance);
    EXPECT_NEAR(placed->y, static_cast<float>(drop_y - top) / zoom, tolerance);

    close_and_expect_clean_exit(*window);
}

}  // namespace
