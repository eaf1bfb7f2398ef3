#include "app/ui/text_editor.hpp"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/imgui_harness.hpp"
#include "app/ui/text_field.hpp"

namespace {

const ImVec2 window_origin{0.0f, 0.0f};

// A multi-line field and a read-only view, side by side, 180 points wide.
class WrappedFieldTest : public ::testing::Test {
protected:
    void ui() {
        ImGui::SetNextWindowPos(window_origin);
        ImGui::SetNextWindowSize({400.0f, 300.0f});
        ImGui::Begin("form", nullptr, ImGuiWindowFlags_NoDecoration);
        ImGui::SetNextItemWidth(180.0f);
        app::ui::text_field("notes", text, {.width = 180.0f, .height = 240.0f, .multiline = true});
        ImGui::SameLine();
        app::ui::text_view("view", shown, {.width = 180.0f, .height = 240.0f, .multiline = true});
        ImGui::End();
    }
    void frames(int count) { harness.run_frames(count, [this] { ui(); }); }
    void tap(int key, platform::Modifiers modifiers = {}) { harness.tap_key(key, modifiers, [this] { ui(); }); }
    void click(ImVec2 at) { harness.click(at, [this] { ui(); }); }
    // A point on the row `row` of the field starting at `left`, near its left edge.
    [[nodiscard]] ImVec2 row_point(float left, int row) const {
        const ImGuiStyle& style = ImGui::GetStyle();
        return {left + style.WindowPadding.x + style.FramePadding.x + 1.0f,
                style.WindowPadding.y + style.FramePadding.y + (static_cast<float>(row) + 0.5f) * ImGui::GetFontSize()};
    }

    test_support::ImGuiHarness harness{{400.0f, 300.0f}};
    std::string text;
    std::string shown;
};

std::string paragraph() {
    std::string out;
    for (int i = 0; i < 12; ++i) out += "A long paragraph of plain words wraps between them. ";
    return out;
}

TEST_F(WrappedFieldTest, RowsWrapAndASelectionAcrossASoftBreakCopies) {
    text = paragraph();
    const std::string stored = text;
    frames(2);
    click(row_point(0.0f, 0));
    tap(GLFW_KEY_HOME, {.ctrl = true});
    tap(GLFW_KEY_DOWN, {.shift = true});
    tap(GLFW_KEY_C, {.ctrl = true});
    const std::string first_row = ImGui::GetClipboardText();
    ASSERT_FALSE(first_row.empty());
    EXPECT_LT(first_row.size(), 40u) << "the row wraps at the field's width";
    EXPECT_TRUE(stored.starts_with(first_row));
    EXPECT_EQ(first_row.back(), ' ') << "between words";
    EXPECT_EQ(text, stored) << "wrapping never changes the text";

    tap(GLFW_KEY_DOWN, {.shift = true});
    tap(GLFW_KEY_C, {.ctrl = true});
    const std::string two_rows = ImGui::GetClipboardText();
    EXPECT_GT(two_rows.size(), first_row.size());
    EXPECT_TRUE(stored.starts_with(two_rows)) << "the copy holds the text as stored, no line breaks added";

    // A click at the second row's start puts the cursor after the first row.
    click(row_point(0.0f, 1));
    harness.type_text("X");
    frames(2);
    EXPECT_EQ(text, first_row + "X" + stored.substr(first_row.size()));
}

TEST_F(WrappedFieldTest, EndAndHomeStayOnTheWrappedRow) {
    text = paragraph();
    frames(2);
    click(row_point(0.0f, 1));
    tap(GLFW_KEY_END);
    harness.type_text("|");
    frames(2);
    const std::size_t bar = text.find('|');
    ASSERT_NE(bar, std::string::npos);
    EXPECT_EQ(text[bar + 1], ' ') << "End stops before the space that wrapped the row";
    tap(GLFW_KEY_HOME);
    harness.type_text("^");
    frames(2);
    const std::size_t caret = text.find('^');
    EXPECT_LT(caret, bar);
    EXPECT_EQ(text[caret - 1], ' ') << "Home goes to the row's start, after the previous row's space";
}

TEST_F(WrappedFieldTest, AReadOnlyViewSelectsAndCopiesButTakesNoTyping) {
    shown = paragraph();
    frames(2);
    click(row_point(180.0f + ImGui::GetStyle().ItemSpacing.x, 0));
    harness.type_text("typed");
    frames(2);
    tap(GLFW_KEY_BACKSPACE);
    tap(GLFW_KEY_A, {.ctrl = true});
    tap(GLFW_KEY_C, {.ctrl = true});
    EXPECT_EQ(std::string(ImGui::GetClipboardText()), paragraph());
    EXPECT_EQ(shown, paragraph());
    EXPECT_TRUE(app::ui::field_read_only(ImGui::GetCurrentContext()->ActiveId));
}

// One multi-line field of `rows` rows in a window of its own.
class RowsFieldTest : public ::testing::Test {
protected:
    void ui() {
        ImGui::SetNextWindowPos(window_origin);
        ImGui::SetNextWindowSize({400.0f, 300.0f});
        ImGui::Begin("form", nullptr, ImGuiWindowFlags_NoDecoration);
        app::ui::text_field("notes", text, {.width = 200.0f, .rows = rows, .multiline = true});
        field = {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()};
        ImGui::End();
    }
    void frames(int count) { harness.run_frames(count, [this] { ui(); }); }
    void tap(int key, platform::Modifiers modifiers = {}) { harness.tap_key(key, modifiers, [this] { ui(); }); }
    void focus() { harness.click(field.GetCenter(), [this] { ui(); }); }

    // Where the cursor's row shows: the field's inner area holds it whole.
    [[nodiscard]] ImGuiWindow& view() const {
        ImGuiWindow* form = ImGui::FindWindowByName("form");
        return *form->DC.ChildWindows.back();
    }
    [[nodiscard]] ImRect inner_rows() const {
        const ImVec2 padding = ImGui::GetStyle().FramePadding;
        const ImRect& rect = view().InnerRect;
        return {rect.Min.x + padding.x, rect.Min.y + padding.y, rect.Max.x - padding.x, rect.Max.y - padding.y};
    }
    // The rows of the text that show whole, top and bottom in screen space.
    void expect_row_whole(int row) const {
        const float top = view().Pos.y + ImGui::GetStyle().FramePadding.y - view().Scroll.y +
                          static_cast<float>(row) * ImGui::GetFontSize();
        EXPECT_GE(top, inner_rows().Min.y - 0.01f) << "row " << row;
        EXPECT_LE(top + ImGui::GetFontSize(), inner_rows().Max.y + 0.01f) << "row " << row;
    }
    [[nodiscard]] int rows_of_text() const { return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1; }

    test_support::ImGuiHarness harness{{400.0f, 300.0f}};
    std::string text;
    int rows = 4;
    ImRect field;
};

std::string numbered_lines(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += "line " + std::to_string(i) + (i + 1 < count ? "\n" : "");
    return out;
}

// A field asked for n rows shows exactly n rows between its paddings.
TEST_F(RowsFieldTest, ShowsExactlyItsRowsWhole) {
    for (const int n : {1, 2, 3, 4, 6, 8}) {
        SCOPED_TRACE(n);
        rows = n;
        text = numbered_lines(20);
        frames(2);
        EXPECT_FLOAT_EQ(inner_rows().GetHeight(), static_cast<float>(n) * ImGui::GetFontSize());
        EXPECT_FLOAT_EQ(field.GetHeight(), app::ui::field_rows_height(n));
    }
}

// Typing at the end of a field that holds more than it shows scrolls it so
// that the typed row shows whole; so do the keys that reach the last row.
TEST_F(RowsFieldTest, EditsAndMovesToTheLastRowShowItWhole) {
    text = numbered_lines(12);
    frames(2);
    focus();
    tap(GLFW_KEY_HOME, {.ctrl = true});
    expect_row_whole(0);
    for (const auto& [key, modifiers] : std::vector<std::pair<int, platform::Modifiers>>{
             {GLFW_KEY_END, {.ctrl = true}}, {GLFW_KEY_PAGE_DOWN, {}}, {GLFW_KEY_DOWN, {}}}) {
        SCOPED_TRACE(key);
        tap(GLFW_KEY_HOME, {.ctrl = true});
        for (int i = 0; i < (key == GLFW_KEY_END ? 1 : 12); ++i) tap(key, modifiers);
        expect_row_whole(rows_of_text() - 1);
        EXPECT_FLOAT_EQ(view().Scroll.y, view().ScrollMax.y);
    }

    // Scrolled back to the top, the cursor still at the end: typing brings the end back.
    tap(GLFW_KEY_END, {.ctrl = true});
    for (int i = 0; i < 12; ++i) tap(GLFW_KEY_UP, {.ctrl = true});
    ASSERT_EQ(view().Scroll.y, 0.0f);
    harness.type_text("\U0001F3A8 more");
    frames(2);
    EXPECT_TRUE(text.ends_with("line 11\U0001F3A8 more"));
    expect_row_whole(rows_of_text() - 1);
    // A new line typed at the end shows too.
    tap(GLFW_KEY_ENTER);
    harness.type_text("next");
    frames(2);
    expect_row_whole(rows_of_text() - 1);
}

// A selection dragged below the field scrolls it on, a row a frame, while
// the pointer stays still; the field asks for those frames.
TEST_F(RowsFieldTest, ADragPastTheBottomKeepsScrolling) {
    text = numbered_lines(30);
    frames(2);
    focus();
    tap(GLFW_KEY_HOME, {.ctrl = true});
    static_cast<void>(app::ui::take_editor_events());
    harness.move_pointer({field.Min.x + 2.0f, field.Min.y + 5.0f});
    frames(1);
    harness.press_button();
    frames(1);
    harness.move_pointer({field.Min.x + 20.0f, field.Max.y + 30.0f});
    frames(1);
    const float first = view().Scroll.y;
    EXPECT_TRUE(app::ui::take_editor_events().scrolling_selection);
    frames(5);  // the pointer held still
    EXPECT_GT(view().Scroll.y, first);
    EXPECT_TRUE(app::ui::take_editor_events().scrolling_selection);
    harness.release_button();
    frames(2);
    static_cast<void>(app::ui::take_editor_events());
    frames(2);
    EXPECT_FALSE(app::ui::take_editor_events().scrolling_selection);
    tap(GLFW_KEY_C, {.ctrl = true});
    const std::string copied = ImGui::GetClipboardText();
    EXPECT_TRUE(text.starts_with(copied));
    EXPECT_GT(std::count(copied.begin(), copied.end(), '\n'), rows) << "the selection reached past the first view";
}

}  // namespace
