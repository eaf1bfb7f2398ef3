#include "app/ui/text_edit_buffer.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using app::ui::CaretMove;
using app::ui::TextEditBuffer;

// Every character one point wide, rows ten points wide: the sentence wraps
// into "the quick " / "brown fox " / "jumps over".
TextEditBuffer wrapped(std::string_view text) {
    TextEditBuffer buffer(text);
    buffer.set_wrap(10.0f, [](char32_t) { return 1.0f; }, nullptr, 1.0f);
    return buffer;
}

constexpr std::string_view sentence = "the quick brown fox jumps over";

TEST(TextEditBuffer, CursorMovesByWrappedRowsAndRowEnds) {
    TextEditBuffer buffer = wrapped(sentence);
    ASSERT_EQ(buffer.rows().size(), 3u);
    struct Step {
        CaretMove move;
        int expected;
    };
    buffer.select(2, 2);
    const Step steps[] = {
        {CaretMove::Down, 12},     // same column, next row
        {CaretMove::Down, 22},     //
        {CaretMove::Down, 22},     // the last row stays
        {CaretMove::Up, 12},       //
        {CaretMove::RowEnd, 19},   // before the space that wrapped the row
        {CaretMove::RowStart, 10}, //
        {CaretMove::Up, 0},        //
        {CaretMove::TextEnd, 30},  //
        {CaretMove::RowStart, 20}, //
        {CaretMove::RowEnd, 30},   // the last row ends with the text
    };
    for (const Step& step : steps) {
        buffer.move(step.move, false);
        EXPECT_EQ(buffer.cursor(), step.expected) << static_cast<int>(step.move);
    }
    EXPECT_EQ(buffer.utf8(), sentence) << "moving never changes the text";
}

TEST(TextEditBuffer, UpAndDownKeepTheColumnAcrossShortRows) {
    TextEditBuffer buffer = wrapped("abcdefgh\nab\nabcdefgh");
    buffer.select(6, 6);
    buffer.move(CaretMove::Down, false);
    EXPECT_EQ(buffer.cursor(), 11) << "the end of the short row, before its line break";
    buffer.move(CaretMove::Down, false);
    EXPECT_EQ(buffer.cursor(), 18) << "back to the column the cursor came from";
    buffer.move(CaretMove::Up, false, 5);
    EXPECT_EQ(buffer.cursor(), 0) << "a page past the first row goes to the start";
}

TEST(TextEditBuffer, WordMovesCrossSoftBreaks) {
    TextEditBuffer buffer = wrapped(sentence);
    buffer.select(7, 7);
    buffer.move(CaretMove::WordRight, false);
    EXPECT_EQ(buffer.cursor(), 10) << "the start of the word on the next row";
    buffer.move(CaretMove::WordRight, false);
    EXPECT_EQ(buffer.cursor(), 16);
    buffer.move(CaretMove::WordLeft, false);
    EXPECT_EQ(buffer.cursor(), 10);
    buffer.move(CaretMove::WordLeft, false);
    EXPECT_EQ(buffer.cursor(), 4) << "back over the soft break";
}

TEST(TextEditBuffer, SelectionAcrossASoftBreakCopiesTheTextAsStored) {
    TextEditBuffer buffer = wrapped(sentence);
    buffer.select(4, 4);
    buffer.move(CaretMove::Down, true);
    EXPECT_EQ(buffer.selected_utf8(), "quick brow");
    buffer.move(CaretMove::WordRight, true);
    EXPECT_EQ(buffer.selected_utf8(), "quick brown ");
    buffer.place(3.0f, 2, true);  // a drag onto the third row
    EXPECT_EQ(buffer.selected_utf8(), "quick brown fox jum");
    buffer.select_word(12);
    EXPECT_EQ(buffer.selected_utf8(), "brown");
}

TEST(TextEditBuffer, EditsUndoAndRedoAndRewrap) {
    TextEditBuffer buffer = wrapped(sentence);
    buffer.select(9, 9);
    buffer.insert(U"er");  // "quicker" no longer fits its row
    EXPECT_EQ(buffer.utf8(), "the quicker brown fox jumps over");
    EXPECT_EQ(buffer.rows()[0].end, 4);
    buffer.erase_back(true);
    EXPECT_EQ(buffer.utf8(), "the  brown fox jumps over");
    buffer.undo();
    EXPECT_EQ(buffer.utf8(), "the quicker brown fox jumps over");
    buffer.undo();
    EXPECT_EQ(buffer.utf8(), sentence);
    buffer.redo();
    EXPECT_EQ(buffer.utf8(), "the quicker brown fox jumps over");
}

TEST(TextEditBuffer, CharactersBeyondTheBasicPlaneStayWhole) {
    TextEditBuffer buffer = wrapped("a\U0001F600b");
    EXPECT_EQ(buffer.size(), 3);
    buffer.select(2, 2);
    buffer.erase_back(false);
    EXPECT_EQ(buffer.utf8(), "ab");
}

}  // namespace
