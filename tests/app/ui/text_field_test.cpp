#include "app/ui/text_field.hpp"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <string>

#include "app/imgui_harness.hpp"

namespace {

class TextFieldTest : public ::testing::Test {
protected:

    void ui() {
        ImGui::SetNextWindowPos({0.0f, 0.0f});
        ImGui::SetNextWindowSize({400.0f, 300.0f});
        ImGui::Begin("form");
        app::ui::text_field("field", text,
                            {.hint = "Name", .multiline = multiline, .max_chars = limit, .max_bytes = byte_limit});
        ImGui::End();
    }

    void focus_field() { harness.click({100.0f, 40.0f}, [this] { ui(); }); }

    test_support::ImGuiHarness harness{{400.0f, 300.0f}};
    std::string text;
    std::size_t limit = 5;
    std::size_t byte_limit = 0;
    bool multiline = false;
};

// Whether `text` is whole UTF-8: no character was cut in two.
bool whole_characters(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || at + length > text.size()) return false;
        at += length;
    }
    return true;
}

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

// A record's byte limit, as a name of 4096 bytes: typed or pasted, text stops
// at the limit and a two-byte character that would cross it stays out whole.
TEST_F(TextFieldTest, ByteLimitsCutTypedAndPastedTextAtACharacterBoundary) {
    limit = 0;
    byte_limit = 4096;
    const std::string almost_full(4095, 'x');
    const std::string e_acute = "\u00e9";
    struct Case {
        const char* name;
        std::string before;
        std::string added;
        bool pasted;
        std::string expected;
    };
    std::string many_e;
    for (int i = 0; i < 2500; ++i) many_e += e_acute;
    const Case cases[] = {
        {"typed character across the limit", almost_full, e_acute, false, almost_full},
        {"typed byte up to the limit", almost_full, "y", false, almost_full + "y"},
        {"pasted character across the limit", almost_full, e_acute, true, almost_full},
        {"long paste", "", std::string(5000, 'z'), true, std::string(4096, 'z')},
        {"long paste of two-byte characters", "a", many_e, true, "a" + many_e.substr(0, 2 * 2047)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text = c.before;
        focus_field();
        harness.tap_key(GLFW_KEY_END, {}, [this] { ui(); });
        if (c.pasted) {
            ImGui::SetClipboardText(c.added.c_str());
            harness.tap_key(GLFW_KEY_V, {.ctrl = true}, [this] { ui(); });
        } else {
            harness.type_text(c.added);
            harness.run_frames(2, [this] { ui(); });
        }
        EXPECT_EQ(text.size(), c.expected.size());
        EXPECT_EQ(text, c.expected);
        EXPECT_TRUE(whole_characters(text));
        ImGui::ClearActiveID();
    }
}

TEST_F(TextFieldTest, GrowsBeyondAnyInitialCapacityWithoutALimit) {
    limit = 0;
    focus_field();
    const std::string typed(300, 'x');
    harness.type_text(typed);
    harness.run_frames(2, [this] { ui(); });
    EXPECT_EQ(text, typed);
}

// A text over its limit, as read from a file or copied from another field:
// one Backspace deletes one character and nothing else, typing and pasting
// are refused since they would grow it.
TEST_F(TextFieldTest, TextOverItsLimitLosesOnlyWhatIsDeleted) {
    struct Case {
        const char* name;
        bool multiline;
        std::size_t chars;
        std::size_t bytes;
        std::string text;
    };
    std::string long_e;  // 300 characters, 600 bytes
    for (int i = 0; i < 300; ++i) long_e += "\u00e9";
    const Case cases[] = {
        {"single line over its character limit", false, 100, 0, std::string(250, 'a') + "b"},
        {"single line over its byte limit", false, 0, 400, long_e},
        {"multi-line over its character limit", true, 100, 0, std::string(250, 'a') + "b"},
        {"multi-line over its byte limit", true, 0, 400, long_e},
        {"multi-line with line breaks", true, 20, 0, "first line\nsecond line\nthird line\nfourth"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        multiline = c.multiline;
        limit = c.chars;
        byte_limit = c.bytes;
        text = c.text;
        const std::string original = c.text;
        focus_field();
        harness.tap_key(GLFW_KEY_END, {.ctrl = true}, [this] { ui(); });
        harness.tap_key(GLFW_KEY_END, {}, [this] { ui(); });
        harness.tap_key(GLFW_KEY_BACKSPACE, {}, [this] { ui(); });
        std::string expected = original;
        expected.erase(expected.size() - (static_cast<unsigned char>(expected.back()) >= 0x80 ? 2 : 1));
        EXPECT_EQ(text, expected) << "one character deleted, no more";
        harness.type_text("xyz");
        harness.run_frames(2, [this] { ui(); });
        EXPECT_EQ(text, expected) << "typing would grow the text";
        ImGui::SetClipboardText("pasted");
        harness.tap_key(GLFW_KEY_V, {.ctrl = true}, [this] { ui(); });
        EXPECT_EQ(text, expected) << "so would a paste";
        ImGui::ClearActiveID();
        harness.run_frame([this] { ui(); });
    }
}

}  // namespace
