/*
 * Tests that open_reader builds the reader from the canvas: the first chapter in phone width, with
 * the canvas view's top row as both jump target and offset. Opening the reader also ends every
 * canvas press, drag and snap guide. An active chapter index of 1 on a fresh story opens no
 * reader.
 */
#include "app/reader_ui/open_reader.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/app_state.hpp"
#include "model/new_story.hpp"

namespace {

using app::reader_ui::open_reader;
using app::reader_ui::ReaderWidth;

TEST(OpenReader, OpensTheActiveChapterAtTheCanvasRowInPhoneWidth) {
    struct Case {
        float top_y, row;
    };
    // A row inside the chapter carries over unchanged, while a negative row and a NaN row both
    // become 0.
    for (const Case c :
         {Case{5000.0f, 5000.0f}, Case{-30.0f, 0.0f}, Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        app::AppState state;
        state.story = model::new_story("Reading", 800, 9600);
        state.canvas_view.top_y = c.top_y;
        open_reader(state);
        ASSERT_TRUE(state.reader);
        EXPECT_EQ(state.reader->chapter_id, state.story.chapters.front().id);
        EXPECT_EQ(state.reader->width, ReaderWidth::Phone);
        // The jump target and the kept offset start out as the same chapter row.
        EXPECT_EQ(state.reader->jump_to, c.row);
        EXPECT_EQ(state.reader->offset, c.row);
    }
}

TEST(OpenReader, EndsTheCanvasPressesAndNeedsAnActiveChapter) {
    app::AppState state;
    state.story = model::new_story("Reading", 800, 9600);
    state.pressed_layer = 3;
    state.pointer_drag = app::canvas::PointerDrag{3, 0};
    state.resize_drag = app::canvas::ResizeDrag{3, {1.0f, 2.0f}, 1.0f};
    state.move_drag = app::canvas::MoveDrag{};
    state.snap_guides.push_back({});
    open_reader(state);
    EXPECT_FALSE(state.pressed_layer);
    EXPECT_FALSE(state.pointer_drag);
    EXPECT_FALSE(state.resize_drag);
    EXPECT_FALSE(state.move_drag);
    EXPECT_TRUE(state.snap_guides.empty());

    app::AppState outside;
    outside.story = model::new_story("Reading", 800, 9600);
    // With index 1 the reader stays empty.
    outside.active_chapter = 1;
    open_reader(outside);
    EXPECT_FALSE(outside.reader);
}

}  // namespace
