/*
 * Tests TextEditBuffer, which holds text as code points, wraps it into rows from a width and a
 * per-character advance, moves a caret and selection over whole user-perceived characters, and
 * keeps undo history in steps. wrapped() gives every character an advance of one point, so row
 * breaks and x positions can be worked out by counting. Positions given to select and place and
 * returned by cursor are code point indices. The cases trace moves, deletions and clicks across
 * combining marks, emoji sequences, flags, CR LF and jamo, compare stepping over the whole text
 * with ICU's character boundaries, and check how typing groups into undo runs.
 */
#include "app/ui/text_edit_buffer.hpp"

#include <gtest/gtest.h>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using app::ui::CaretMove;
using app::ui::TextEditBuffer;
using app::ui::TextSpan;

// Every character one point wide, rows ten points wide: the sentence wraps
// into "the quick " / "brown fox " / "jumps over".
TextEditBuffer wrapped(std::string_view text, float width = 10.0f) {
    TextEditBuffer buffer(text);
    // Only the width and the one-point advance matter to the cases below; the other two arguments
    // are the same every time.
    buffer.set_wrap(
        width, [](char32_t) { return 1.0f; }, nullptr, 1.0f);
    return buffer;
}

constexpr std::string_view sentence = "the quick brown fox jumps over";

TEST(TextEditBuffer, CursorMovesByWrappedRowsAndRowEnds) {
    TextEditBuffer buffer = wrapped(sentence);
    // Ten-point rows hold "the quick " at 0–9, "brown fox " at 10–19 and "jumps over" at 20–29.
    ASSERT_EQ(buffer.rows().size(), 3u);
    struct Step {
        CaretMove move;
        int expected;
    };
    // The caret starts at column 2 of row 0: Down gives 12, then 22, and Down on the last row goes
    // to 30, the end of the text; RowEnd on row 1 stops at 19, before the space that ends the row.
    buffer.select(2, 2);
    const Step steps[] = {
        {CaretMove::Down, 12},      // same column, next row
        {CaretMove::Down, 22},      //
        {CaretMove::Down, 30},      // past the last row: the text's end
        {CaretMove::Up, 12},        //
        {CaretMove::RowEnd, 19},    // before the space that wrapped the row
        {CaretMove::RowStart, 10},  //
        {CaretMove::Up, 0},         //
        {CaretMove::TextEnd, 30},   //
        {CaretMove::RowStart, 20},  //
        {CaretMove::RowEnd, 30},    // the last row ends with the text
    };
    for (const Step& step : steps) {
        buffer.move(step.move, false);
        EXPECT_EQ(buffer.cursor(), step.expected) << static_cast<int>(step.move);
    }
    EXPECT_EQ(buffer.utf8(), sentence) << "moving never changes the text";
}

TEST(TextEditBuffer, UpAndDownKeepTheColumnAcrossShortRows) {
    // Rows: "abcdefgh" at 0–7, a newline at 8, "ab" at 9–10, a newline at 11, then "abcdefgh" at
    // 12–19; from column 6, Down reaches 11, then 12 + 6 = 18.
    TextEditBuffer buffer = wrapped("abcdefgh\nab\nabcdefgh");
    buffer.select(6, 6);
    buffer.move(CaretMove::Down, false);
    EXPECT_EQ(buffer.cursor(), 11) << "the end of the short row, before its line break";
    buffer.move(CaretMove::Down, false);
    EXPECT_EQ(buffer.cursor(), 18) << "back to the column the cursor came from";
    // With a count of 5, Up goes past the first row and stops at position 0.
    buffer.move(CaretMove::Up, false, 5);
    EXPECT_EQ(buffer.cursor(), 0) << "a page past the first row goes to the start";
}

// What a reader sees as one character, several code points each.
const std::string acute = "e\u0301";                                      // e + combining acute
// In code points, acute is two, family five (three people and two joiners), thumb two, flag two,
// crlf two and jamo three; the positions in the cases use these counts.
const std::string family = "\U0001F469\u200D\U0001F469\u200D\U0001F467";  // three people joined
const std::string thumb = "\U0001F44D\U0001F3FD";                         // a hand + a skin tone
const std::string flag = "\U0001F1EB\U0001F1F7";                          // two regional letters
const std::string crlf = "\r\n";
const std::string jamo = "\u1100\u1161\u11A8";  // one Hangul syllable from its three letters

TEST(TextEditBuffer, CaretMovesAndDeletesByWholeCharactersAndRowEnds) {
    using Act = std::function<void(TextEditBuffer&)>;
    // Each Act is one user action; move and click build one for a given caret move or x position.
    const auto move = [](CaretMove m, bool extend = false) -> Act {
        return [m, extend](TextEditBuffer& b) { b.move(m, extend); };
    };
    const auto click = [](float x, bool drag = false) -> Act {
        // Always row 0; with drag set, the selection extends from the caret instead of collapsing
        // to the click.
        return [x, drag](TextEditBuffer& b) { b.place(x, 0, drag); };
    };
    const Act back = [](TextEditBuffer& b) { b.erase_back(false); };
    const Act forward = [](TextEditBuffer& b) { b.erase_forward(false); };
    const Act word_back = [](TextEditBuffer& b) { b.erase_back(true); };
    const Act double_click = [](TextEditBuffer& b) { b.select_word(2); };
    // c, a, f, e, accent, space, a, u: the word spans 0–5 and the next word starts at 6.
    const std::string cafe = "caf" + acute + " au";
    struct Case {
        const char* name;
        std::string text;
        float width;
        int from;
        Act act;
        TextSpan selection;
        std::string text_after;  // after the act, then typing "X"
    };
    // At width 4, "abcdefghij" breaks inside the word, so End from 1 stops at 4, after the d,
    // while "ab cdefgh" wraps after "ab " and End stops at 2, before the space. In "x" + acute +
    // "y", the e and its accent cover x from 1 to 3 with the middle at 2: a click at 2.0 goes to
    // 3, a click at 1.9 to 1, and a drag to 2.2 selects 0–3.
    const Case cases[] = {
        {"End on a row broken in a word", "abcdefghij", 4.0f, 1, move(CaretMove::RowEnd), {4, 4}, "abcdXefghij"},
        {"Shift+End there", "abcdefghij", 4.0f, 1, move(CaretMove::RowEnd, true), {1, 4}, "aXefghij"},
        {"End on a row wrapped at a space", "ab cdefgh", 4.0f, 0, move(CaretMove::RowEnd), {2, 2}, "abX cdefgh"},
        {"Shift+Up on the first row", "abc defg", 4.0f, 2, move(CaretMove::Up, true), {0, 2}, "Xc defg"},
        {"Shift+Down on the last row", "abc defg", 4.0f, 5, move(CaretMove::Down, true), {5, 8}, "abc dX"},
        {"End before CR LF", "ab" + crlf + "cd", 100.0f, 0, move(CaretMove::RowEnd), {2, 2}, "abX" + crlf + "cd"},
        {"Right over CR LF", "ab" + crlf + "cd", 100.0f, 2, move(CaretMove::Right), {4, 4}, "ab" + crlf + "Xcd"},
        {"Left over CR LF", "ab" + crlf + "cd", 100.0f, 4, move(CaretMove::Left), {2, 2}, "abX" + crlf + "cd"},
        {"Backspace after CR LF", "ab" + crlf + "cd", 100.0f, 4, back, {2, 2}, "abXcd"},
        {"Delete before CR LF", "ab" + crlf + "cd", 100.0f, 2, forward, {2, 2}, "abXcd"},
        {"Right over an accent", "x" + acute + "y", 100.0f, 1, move(CaretMove::Right), {3, 3}, "x" + acute + "Xy"},
        {"Left over an accent", "x" + acute + "y", 100.0f, 3, move(CaretMove::Left), {1, 1}, "xX" + acute + "y"},
        {"Shift+Right takes the accent", "x" + acute + "y", 100.0f, 1, move(CaretMove::Right, true), {1, 3}, "xXy"},
        {"Backspace after an accent", "x" + acute + "y", 100.0f, 3, back, {1, 1}, "xXy"},
        {"Delete before an accent", "x" + acute + "y", 100.0f, 1, forward, {1, 1}, "xXy"},
        {"Right over joined emoji", "a" + family + "b", 100.0f, 1, move(CaretMove::Right), {6, 6}, "a" + family + "Xb"},
        {"Backspace after joined emoji", "a" + family + "b", 100.0f, 6, back, {1, 1}, "aXb"},
        {"Left over a skin tone", "a" + thumb + "b", 100.0f, 3, move(CaretMove::Left), {1, 1}, "aX" + thumb + "b"},
        {"Delete before a skin tone", "a" + thumb + "b", 100.0f, 1, forward, {1, 1}, "aXb"},
        {"Right over a flag", flag + flag, 100.0f, 0, move(CaretMove::Right), {2, 2}, flag + "X" + flag},
        {"Backspace after a flag", flag + flag, 100.0f, 4, back, {2, 2}, flag + "X"},
        {"Right over a syllable of jamo", jamo + "a", 100.0f, 0, move(CaretMove::Right), {3, 3}, jamo + "Xa"},
        {"Word right over an accent", cafe, 100.0f, 0, move(CaretMove::WordRight), {6, 6}, "caf" + acute + " Xau"},
        {"Word backspace over an accent", cafe, 100.0f, 5, word_back, {0, 0}, "X au"},
        {"Double click on an accented word", cafe, 100.0f, 0, double_click, {0, 5}, "X au"},
        {"A click between letter and accent", "x" + acute + "y", 100.0f, 0, click(2.0f), {3, 3}, "x" + acute + "Xy"},
        {"A click on the letter's left half", "x" + acute + "y", 100.0f, 0, click(1.9f), {1, 1}, "xX" + acute + "y"},
        {"A drag onto the accent", "x" + acute + "y", 100.0f, 0, click(2.2f, true), {0, 3}, "Xy"},
    };
    // Each case starts with a collapsed caret at `from`, applies the act, checks the selection,
    // then inserts "X" to show where the selection sat.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextEditBuffer buffer = wrapped(c.text, c.width);
        buffer.select(c.from, c.from);
        c.act(buffer);
        EXPECT_EQ(buffer.selection().start, c.selection.start);
        EXPECT_EQ(buffer.selection().end, c.selection.end);
        buffer.insert(U"X");
        EXPECT_EQ(buffer.utf8(), c.text_after);
    }
}

// The boundaries ICU finds over the whole text, as code point positions.
std::vector<int> whole_text_boundaries(const std::string& utf8) {
    // ICU counts positions in UTF-16 units; countChar32 turns each boundary into a count of code
    // points, which is what the buffer uses.
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::BreakIterator> iterator(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    EXPECT_TRUE(U_SUCCESS(status));
    iterator->setText(text);
    std::vector<int> found;
    for (int32_t at = iterator->first(); at != icu::BreakIterator::DONE; at = iterator->next()) {
        found.push_back(text.countChar32(0, at));
    }
    return found;
}

TEST(TextEditBuffer, StepsMatchSegmentingTheWholeText) {
    std::string text;
    for (int i = 0; i < 3; ++i) {
        // Each repeat mixes stacked combining marks, a space, joined and toned emoji, three flags
        // followed by one lone regional letter, CR LF, jamo and precomposed syllables, a
        // Devanagari word, a joiner between two letters, and a flag followed by a combining mark.
        text += "K" + acute + "\u0302 " + family + thumb + flag + flag + flag + "\U0001F1EB" + crlf + jamo +
                "\uAC01\uAC01 \u0928\u092E\u0938\u094D\u0924\u0947 a\u200Db" + flag + "\u0301\n";
    }
    const std::vector<int> expected = whole_text_boundaries(text);
    TextEditBuffer buffer(text);
    std::vector<int> right{0};
    // Stepping Right from 0 to the end, then Left back to 0, must land on exactly ICU's boundaries
    // both ways.
    while (buffer.cursor() < buffer.size()) {
        buffer.move(CaretMove::Right, false);
        right.push_back(buffer.cursor());
    }
    EXPECT_EQ(right, expected);
    std::vector<int> left{buffer.size()};
    while (buffer.cursor() > 0) {
        buffer.move(CaretMove::Left, false);
        left.insert(left.begin(), buffer.cursor());
    }
    EXPECT_EQ(left, expected);
}

TEST(TextEditBuffer, EndOnARowBrokenInsideAWordShowsAtThatRowsEnd) {
    // Position 4 can show in two places: End leaves it at the end of row 0, stepping Right leaves
    // it at the start of row 1, and cursor_row tells which one applies.
    TextEditBuffer buffer = wrapped("abcdefghij", 4.0f);  // "abcd" / "efgh" / "ij"
    buffer.select(1, 1);
    buffer.move(CaretMove::RowEnd, false);
    EXPECT_EQ(buffer.cursor(), 4);
    EXPECT_EQ(buffer.cursor_row(), 0) << "after the d, not before the e";
    EXPECT_EQ(buffer.x_of(buffer.cursor()), 4.0f);
    buffer.move(CaretMove::RowEnd, false);
    EXPECT_EQ(buffer.cursor(), 4) << "End again stays";
    buffer.move(CaretMove::Down, false);
    EXPECT_EQ(buffer.cursor(), 8);
    EXPECT_EQ(buffer.cursor_row(), 1) << "the same column: the next row's end";
    buffer.move(CaretMove::Up, false);
    EXPECT_EQ(buffer.cursor_row(), 0);
    buffer.move(CaretMove::RowStart, false);
    EXPECT_EQ(buffer.cursor(), 0) << "Home from the row's end goes to that row's start";
    for (int i = 0; i < 4; ++i) buffer.move(CaretMove::Right, false);
    EXPECT_EQ(buffer.cursor(), 4);
    EXPECT_EQ(buffer.cursor_row(), 1) << "stepping right shows the position before the e";
    // x = 9 is past the last character of row 0, so the click lands at 4 and shows on row 0.
    buffer.place(9.0f, 0, false);
    EXPECT_EQ(buffer.cursor(), 4);
    EXPECT_EQ(buffer.cursor_row(), 0) << "a click past the row's end";
}

TEST(TextEditBuffer, WordMovesCrossSoftBreaks) {
    TextEditBuffer buffer = wrapped(sentence);
    // From 7, inside "quick", WordRight crosses the soft break to 10, the start of "brown", then
    // goes to 16, the start of "fox"; WordLeft goes back to 10, then to 4.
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
    // Down with extend from 4 selects up to 14, "quick brow"; the soft break adds nothing to the
    // copied text.
    buffer.move(CaretMove::Down, true);
    EXPECT_EQ(buffer.selected_utf8(), "quick brow");
    buffer.move(CaretMove::WordRight, true);
    EXPECT_EQ(buffer.selected_utf8(), "quick brown ");
    // Column 3 of row 2 is position 20 + 3 = 23, so the selection becomes 4–23.
    buffer.place(3.0f, 2, true);  // a drag onto the third row
    EXPECT_EQ(buffer.selected_utf8(), "quick brown fox jum");
    buffer.select_word(12);
    EXPECT_EQ(buffer.selected_utf8(), "brown");
}

TEST(TextEditBuffer, EditsUndoAndRedoAndRewrap) {
    TextEditBuffer buffer = wrapped(sentence);
    buffer.select(9, 9);
    // At 9, "er" makes "quicker", and "the quicker" no longer fits in ten points, so row 0 now
    // ends at 4 with "the ".
    buffer.insert(U"er");  // "quicker" no longer fits its row
    EXPECT_EQ(buffer.utf8(), "the quicker brown fox jumps over");
    EXPECT_EQ(buffer.rows()[0].end, 4);
    // Word backspace removes "quicker" and leaves both spaces; one undo brings it back, and a
    // second undo removes the insert.
    buffer.erase_back(true);
    EXPECT_EQ(buffer.utf8(), "the  brown fox jumps over");
    buffer.undo();
    EXPECT_EQ(buffer.utf8(), "the quicker brown fox jumps over");
    buffer.undo();
    EXPECT_EQ(buffer.utf8(), sentence);
    buffer.redo();
    EXPECT_EQ(buffer.utf8(), "the quicker brown fox jumps over");
}

TEST(TextEditBuffer, UndoBringsBackAFieldsWholeText) {
    for (const int chars : {20'000, 100'000}) {
        const std::string text(static_cast<std::size_t>(chars), 'a');
        TextEditBuffer buffer(text);
        // Deleting all 20,000 or 100,000 characters still undoes in one step.
        buffer.select_all();
        buffer.erase_forward(false);
        EXPECT_EQ(buffer.size(), 0);
        buffer.undo();
        EXPECT_EQ(buffer.size(), chars);
        EXPECT_EQ(buffer.selection().end - buffer.selection().start, chars) << "the text comes back selected";
        buffer.redo();
        EXPECT_EQ(buffer.size(), 0);
    }
}

TEST(TextEditBuffer, ALongHistoryDropsItsOldestStepsOnly) {
    TextEditBuffer buffer;
    // 3000 inserts of two characters each, 6000 in all; the deletion after them is the newest
    // step.
    for (int i = 0; i < 3000; ++i) buffer.insert(U"ab");
    buffer.select_all();
    buffer.erase_selection();
    buffer.undo();
    EXPECT_EQ(buffer.size(), 6000);
    buffer.undo();
    EXPECT_EQ(buffer.size(), 5998) << "the step before the deletion";
    // Far more undos than there are steps: the text never goes back to empty, so the oldest
    // inserts were dropped and the newest were kept.
    for (int i = 0; i < 5000; ++i) buffer.undo();
    EXPECT_GT(buffer.size(), 0) << "the oldest steps went";
}

// Types `text` a character at a time, `gap` seconds apart from `start`.
double type_slowly(TextEditBuffer& buffer, std::u32string_view text, double start, double gap = 0.1) {
    // Sends each character through type with its own timestamp and returns the time after the last
    // one, so typing can go on from there.
    double now = start;
    for (const char32_t c : text) {
        buffer.type(std::u32string_view(&c, 1), now);
        now += gap;
    }
    return now;
}

TEST(TextEditBuffer, TypingUndoesInRuns) {
    TextEditBuffer buffer;
    // With a double space, undo removes "fox.", then "quick  ", then "the ", because a word and
    // the spaces after it form one run.
    type_slowly(buffer, U"the quick  fox.", 0.0);
    const char* const undone[] = {"the quick  ", "the ", ""};
    for (const char* text : undone) {
        buffer.undo();
        EXPECT_EQ(buffer.utf8(), text) << "a word and the spaces after it go together";
    }
    buffer.redo();
    EXPECT_EQ(buffer.utf8(), "the ");
    buffer.redo();
    buffer.redo();
    EXPECT_EQ(buffer.utf8(), "the quick  fox.");
    EXPECT_EQ(buffer.cursor(), 15);
}

TEST(TextEditBuffer, APauseAMoveOrAPasteEndsATypedRun) {
    struct Case {
        const char* name;
        std::function<double(TextEditBuffer&, double)> between;  // returns the time typing goes on
        std::vector<std::string> undone;
    };
    // Each case types "abc", does something in between, types "def", and lists the text shown
    // after each undo: a pause longer than typing_pause splits the run, half a second does not,
    // and a caret move, a paste or a backspace each make a step of their own.
    const Case cases[] = {
        {"a pause", [](TextEditBuffer&, double now) { return now + app::ui::typing_pause + 0.5; }, {"abc", ""}},
        {"a short pause", [](TextEditBuffer&, double now) { return now + 0.5; }, {""}},
        {"a caret move",
         [](TextEditBuffer& b, double now) {
             // Left then Right leaves the caret where it was, but still ends the run.
             b.move(CaretMove::Left, false);
             b.move(CaretMove::Right, false);
             return now;
         },
         {"abc", ""}},
        {"a paste",
         [](TextEditBuffer& b, double now) {
             b.insert(U"PQ");
             return now;
         },
         {"abcPQ", "abc", ""}},
        {"a backspace",
         [](TextEditBuffer& b, double now) {
             b.erase_back(false);
             return now;
         },
         {"ab", "abc", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextEditBuffer buffer;
        const double now = type_slowly(buffer, U"abc", 0.0);
        type_slowly(buffer, U"def", c.between(buffer, now));
        for (const std::string& text : c.undone) {
            buffer.undo();
            EXPECT_EQ(buffer.utf8(), text);
        }
    }
}

TEST(TextEditBuffer, TypingOverASelectionUndoesToTheSelection) {
    TextEditBuffer buffer("hello world");
    // Typing over the selection: one undo brings back "world" with 6–11 selected again.
    buffer.select(6, 11);
    type_slowly(buffer, U"there", 0.0);
    EXPECT_EQ(buffer.utf8(), "hello there");
    buffer.undo();
    EXPECT_EQ(buffer.utf8(), "hello world");
    EXPECT_EQ(buffer.selection().start, 6);
    EXPECT_EQ(buffer.selection().end, 11);
    // A new edit after an undo clears the redo history, so this redo does nothing.
    buffer.type(U"x", 10.0);
    buffer.redo();
    EXPECT_EQ(buffer.utf8(), "hello x") << "a new edit leaves nothing to redo";
}

TEST(TextEditBuffer, NoTextEverHoldsANul) {
    // NULs are dropped at construction, by insert and by type alike, so a lone NUL typed adds
    // nothing.
    TextEditBuffer buffer(std::string_view("a\0b", 3));
    EXPECT_EQ(buffer.utf8(), "ab");
    buffer.select(1, 1);
    buffer.insert(std::u32string_view(U"x\0y", 3));
    buffer.type(std::u32string_view(U"\0", 1), 0.0);
    EXPECT_EQ(buffer.utf8(), "axyb");
}

TEST(TextEditBuffer, DecodingKeepsEveryValidCharacter) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u32string chars;
    };
    // Invalid input turns into U+FFFD: a cut-off sequence gives one, each of the three bytes of an
    // encoded surrogate gives its own, and U+0000 is dropped.
    const Case cases[] = {
        {"ASCII", "ab", U"ab"},
        {"two to four bytes", "\u00e9\u65e5\U0001F600", U"\u00e9\u65e5\U0001F600"},
        {"the last code point", "\U0010FFFF", U"\U0010FFFF"},
        {"a broken sequence", "a\xC3", U"a\uFFFD"},
        {"an encoded surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"U+0000 is left out", std::string("a\0b", 3), U"ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(app::ui::decode_text(c.utf8), c.chars);
    }
}

TEST(TextEditBuffer, CharactersBeyondTheBasicPlaneStayWhole) {
    // The emoji counts as one position, so the size is 3, and one backspace at 2 removes it whole.
    TextEditBuffer buffer = wrapped("a\U0001F600b");
    EXPECT_EQ(buffer.size(), 3);
    buffer.select(2, 2);
    buffer.erase_back(false);
    EXPECT_EQ(buffer.utf8(), "ab");
}

}  // namespace
