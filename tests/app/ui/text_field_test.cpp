#include "app/ui/text_field.hpp"

#include <gtest/gtest.h>

#include <string>

#include "app/fonts/ui_fonts.hpp"
#include "app/imgui_harness.hpp"

namespace {

class TextFieldTest : public ::testing::Test {
protected:
    TextFieldTest() { app::fonts::install_fonts(ImGui::GetIO(), 1.0f); }

    void ui() {
        ImGui::SetNextWindowPos({0.0f, 0.0f});
        ImGui::SetNextWindowSize({400.0f, 300.0f});
        ImGui::Begin("form");
        app::ui::text_field("field", text, {.hint = "Name", .max_chars = limit});
        ImGui::End();
    }

    void focus_field() { harness.click({100.0f, 40.0f}, [this] { ui(); }); }

    test_support::ImGuiHarness harness{{400.0f, 300.0f}};
    std::string text;
    std::size_t limit = 5;
};

TEST_F(TextFieldTest, TypingStopsAtTheLimit) {
    focus_field();
    harness.type_text("abcdefgh");
    harness.run_frames(2, [this] { ui(); });
    EXPECT_EQ(text, "abcde");
}

TEST_F(TextFieldTest, LimitCountsCharactersNotBytes) {
    focus_field();
    harness.type_text("äöüßéx");
    harness.run_frames(2, [this] { ui(); });
    EXPECT_EQ(text, "äöüßé");
    EXPECT_EQ(app::ui::count_chars(text), 5u);
}

TEST_F(TextFieldTest, PasteBeyondTheLimitKeepsWhatFits) {
    text = "ab";
    focus_field();
    ImGui::SetClipboardText("123456");
    harness.tap_key(GLFW_KEY_V, {.ctrl = true}, [this] { ui(); });
    EXPECT_EQ(text, "ab123");
}

TEST_F(TextFieldTest, GrowsBeyondAnyInitialCapacityWithoutALimit) {
    limit = 0;
    focus_field();
    const std::string typed(300, 'x');
    harness.type_text(typed);
    harness.run_frames(2, [this] { ui(); });
    EXPECT_EQ(text, typed);
}

}  // namespace
