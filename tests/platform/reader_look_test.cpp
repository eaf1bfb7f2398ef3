// The reader at phone width, opened from the sample story: captured from the
// real program, held against a reference image, and measured: the page is a
// white column 360 points wide whose column (page and scroll bar room)
// stands in the middle of the window.

#include <gtest/gtest.h>

#include <optional>

#include "platform/program_session.hpp"
#include "platform/reference_screens.hpp"

namespace {

// Where the 1280 x 760 window shows the tool shelf's "Read" button, and a
// point that lies on the tool shelf before and on the reader's page after.
constexpr int read_button_x = 827, read_button_y = 117;
constexpr int page_top_x = 640, page_top_y = 70;
// Points are pixels here: Xvfb reports no content scale.
constexpr int phone_page_width = 360;
constexpr int scroll_bar_room = 16;
constexpr unsigned long reader_look_page_white = 0xFFFFFF;

struct Span {
    int left = 0;
    int right = 0;  // one past the last pixel
};

// The run of page-white pixels on row `y` around column `x`.
Span white_run(const compositor::RgbaBitmap& frame, int x, int y) {
    Span span{x, x};
    while (span.left > 0 && test_support::shows_colour(frame, span.left - 1, y, reader_look_page_white, 0)) --span.left;
    while (test_support::shows_colour(frame, span.right, y, reader_look_page_white, 0)) ++span.right;
    return span;
}

class ReaderLook : public test_support::StillProgramTest {};

TEST_F(ReaderLook, ThePhoneWidthPageIsA360PointColumnInTheMiddle) {
    start_program({"--demo"});
    const auto window = wait_for_window();
    ASSERT_TRUE(window) << "the program's window did not show";
    auto frame = wait_for_still_frame(*window);
    ASSERT_TRUE(frame) << "the sample story never settled";
    click(*window, read_button_x, read_button_y);  // and the pointer stays there, over the page
    ASSERT_TRUE(wait_for_colour(*window, page_top_x, page_top_y, reader_look_page_white)) << "\"Read\" opened no page";
    frame = wait_for_still_frame(*window);
    ASSERT_TRUE(frame) << "the reader never settled";

    EXPECT_EQ(test_support::compare_with_reference(*frame, "reader_phone"), "");

    // The page's top edge, found down the window's middle below the reader's
    // bar; the sample chapter begins with white above its first picture.
    const int middle = window->width / 2;
    std::optional<int> page_top;
    for (int y = 48; y < window->height && !page_top; ++y) {
        if (test_support::shows_colour(*frame, middle, y, reader_look_page_white, 0)) page_top = y;
    }
    ASSERT_TRUE(page_top) << "no white page in the middle of the window";
    const Span page = white_run(*frame, middle, *page_top + 2);
    EXPECT_EQ(page.right - page.left, phone_page_width);
    const int column_middle_twice = page.left + page.left + phone_page_width + scroll_bar_room;
    EXPECT_NEAR(column_middle_twice, window->width, 2) << "the page's column is off the window's middle";
}

}  // namespace
