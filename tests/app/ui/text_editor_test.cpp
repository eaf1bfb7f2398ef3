#include "app/ui/text_editor.hpp"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <string>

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

}  // namespace
