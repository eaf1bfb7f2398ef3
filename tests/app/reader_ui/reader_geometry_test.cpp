/*
 * Checks the reader's page geometry. Phone pages are 360 points wide and Wide pages 420. Either is
 * capped at the available width less 24, but never below 80. The scale is the page width divided
 * by the chapter's width in pixels.
 */
#include "app/reader_ui/reader_geometry.hpp"

#include <gtest/gtest.h>

namespace {

using app::reader_ui::reader_page_width;
using app::reader_ui::reader_scale;
using app::reader_ui::ReaderWidth;

TEST(ReaderGeometry, PageWidthFollowsTheWidthWithinTheAvailableRoom) {
    struct Case {
        ReaderWidth width;
        float available, page;
    };
    // For example, Wide in 430 gives 430 - 24 = 406. Wide in 100 would give 76, so it is raised to
    // the 80 floor.
    for (const Case c : {Case{ReaderWidth::Phone, 1000.0f, 360.0f}, Case{ReaderWidth::Wide, 1000.0f, 420.0f},
                         Case{ReaderWidth::Phone, 100.0f, 80.0f}, Case{ReaderWidth::Wide, 100.0f, 80.0f},
                         Case{ReaderWidth::Wide, 430.0f, 406.0f}, Case{ReaderWidth::Phone, 430.0f, 360.0f},
                         Case{ReaderWidth::Wide, 0.0f, 80.0f}}) {
        EXPECT_FLOAT_EQ(reader_page_width(c.width, c.available), c.page) << c.available;
    }
}

TEST(ReaderGeometry, ScaleIsPageWidthPerChapterPixel) {
    EXPECT_FLOAT_EQ(reader_scale(360.0f, 800), 0.45f);
    EXPECT_FLOAT_EQ(reader_scale(420.0f, 800), 0.525f);
    // A zero chapter width gives the page width itself as the scale.
    EXPECT_FLOAT_EQ(reader_scale(80.0f, 0), 80.0f);
}

}  // namespace
