#include "app/ui/text_field.hpp"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <string>

#include "app/imgui_harness.hpp"
#include "app/ui/field_enter.hpp"
#include "app/ui/text_editor.hpp"

namespace {

class TextFieldTest : public ::testing::Test {
protected:

    void ui() {
        ImGui::SetNextWindowPos({0.0f, 0.0f});
        ImGui::SetNextWindowSize({400.0f, 300.0f});
        ImGui::Begin("form");
        app::ui::text_field("field", text,
                            {.hint = "Name", .multiline = multiline, .max_chars = limit, .max_bytes = byte_limit});
        field_rect = {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()};
        left_with_enter = left_with_enter || app::ui::left_with_enter();
        deactivated_after_edit = deactivated_after_edit || ImGui::IsItemDeactivatedAfterEdit();
        ImGui::End();
    }

    void frames(int count) { harness.run_frames(count, [this] { ui(); }); }
    void tap(int key, platform::Modifiers modifiers = {}) { harness.tap_key(key, modifiers, [this] { ui(); }); }
    void focus_field() { harness.click({100.0f, 40.0f}, [this] { ui(); }); }
    void paste(const std::string& pasted) {
        ImGui::SetClipboardText(pasted.c_str());
        tap(GLFW_KEY_V, {.ctrl = true});
    }
    // Types through the window's input record, as the program does.
    void type(std::string_view typed) {
        harness.type_text(typed);
        frames(2);
    }

    ImRect field_rect;
    bool left_with_enter = false;
    bool deactivated_after_edit = false;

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

// Text beyond U+FFFF, sequences joined into one picture and combining marks,
// typed, pasted or already stored and edited by one letter: every byte stays.
TEST_F(TextFieldTest, KeepsEveryCodePointTypedPastedOrStored) {
    limit = 0;
    const std::string contents[] = {"\U0001F3A8", "\U0001F469\u200D\U0001F469\u200D\U0001F467",
                                    "\U0001F44B\U0001F3FD", "\U0002000B", "e\u0301"};
    enum class Arrival { Typed, Pasted, StoredThenEdited };
    for (const bool is_multiline : {false, true}) {
        for (const Arrival arrival : {Arrival::Typed, Arrival::Pasted, Arrival::StoredThenEdited}) {
            for (const std::string& content : contents) {
                SCOPED_TRACE(testing::Message() << (is_multiline ? "multi-line " : "single-line ")
                                                << static_cast<int>(arrival) << " " << content);
                multiline = is_multiline;
                const std::string wanted = "x" + content + "y" + content + "z";
                text = arrival == Arrival::StoredThenEdited ? "x" + content + "y" + content : "";
                focus_field();
                tap(GLFW_KEY_END, {.ctrl = true});
                if (arrival == Arrival::Typed) type(wanted);
                if (arrival == Arrival::Pasted) paste(wanted);
                if (arrival == Arrival::StoredThenEdited) type("z");
                EXPECT_EQ(text, wanted);
                EXPECT_EQ(text.find('\0'), std::string::npos);
                tap(GLFW_KEY_ENTER, {.ctrl = true});
                EXPECT_EQ(text, wanted) << "leaving the field keeps the text";
                frames(1);
            }
        }
    }
}

// A stored name with characters beyond U+FFFF, edited at its end and left
// with Enter: the rest stays byte for byte, and nothing follows the text.
TEST_F(TextFieldTest, EnterLeavesASingleLineFieldAfterAnEdit) {
    limit = 0;
    text = "A\U0001F3A8\U0001F3A8B";
    focus_field();
    tap(GLFW_KEY_END);
    harness.type_text("X");
    harness.press_key(GLFW_KEY_ENTER);
    harness.release_key(GLFW_KEY_ENTER);
    frames(3);
    EXPECT_EQ(text, "A\U0001F3A8\U0001F3A8BX");
    EXPECT_TRUE(left_with_enter);
    EXPECT_TRUE(deactivated_after_edit);
    EXPECT_EQ(ImGui::GetCurrentContext()->ActiveId, 0u);
}

TEST_F(TextFieldTest, EscapeLeavesKeepingTheText) {
    limit = 0;
    focus_field();
    type("kept");
    tap(GLFW_KEY_ESCAPE);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(ImGui::GetCurrentContext()->ActiveId, 0u);
    EXPECT_FALSE(left_with_enter);
}

// As tall as ImGui's own single-line fields: one row and the frame's padding.
TEST_F(TextFieldTest, ASingleLineFieldIsOneFrameRowHigh) {
    frames(2);
    EXPECT_FLOAT_EQ(field_rect.GetHeight(), ImGui::GetFrameHeight());
    text = "a\nb";
    frames(2);
    EXPECT_FLOAT_EQ(field_rect.GetHeight(), ImGui::GetFrameHeight());
}

// Pasted text keeps tabs and private-use characters; CR LF and a lone CR
// become line breaks, which a single-line field drops; NUL and the other
// control characters go, typed or pasted.
TEST_F(TextFieldTest, PasteKeepsTabsAndDropsControlCharacters) {
    limit = 0;
    struct Case {
        bool multiline;
        std::string pasted;
        std::string expected;
    };
    const Case cases[] = {
        {true, "MIRA:\tHello", "MIRA:\tHello"},
        {true, "one\r\ntwo\rthree\n", "one\ntwo\nthree\n"},
        {true, "a\x01" "b\x7f\x1b" "c\uE000", "abc\uE000"},
        {false, "MIRA:\tHello\r\nthere", "MIRA:\tHellothere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        multiline = c.multiline;
        text.clear();
        focus_field();
        paste(c.pasted);
        EXPECT_EQ(text, c.expected);
        tap(GLFW_KEY_ESCAPE);
    }
    // A clipboard's text ends at a NUL; typed text may hold one, and it goes.
    text.clear();
    focus_field();
    type(std::string("x\0y", 3));
    EXPECT_EQ(text, "xy");
}

TEST_F(TextFieldTest, CtrlShiftZRedoesAsCtrlYDoes) {
    limit = 0;
    for (const bool is_multiline : {false, true}) {
        SCOPED_TRACE(is_multiline);
        multiline = is_multiline;
        text = "start";
        focus_field();
        tap(GLFW_KEY_END, {.ctrl = true});
        paste(" pasted");
        ASSERT_EQ(text, "start pasted");
        tap(GLFW_KEY_Z, {.ctrl = true});
        EXPECT_EQ(text, "start");
        tap(GLFW_KEY_Z, {.ctrl = true, .shift = true});
        EXPECT_EQ(text, "start pasted");
        tap(GLFW_KEY_Z, {.ctrl = true});
        tap(GLFW_KEY_Y, {.ctrl = true});
        EXPECT_EQ(text, "start pasted");
        tap(GLFW_KEY_ESCAPE);
    }
}

// The field tells the frame that a paste was cut, with its limit; a paste
// that fits, and typing at a full field, tell nothing.
TEST_F(TextFieldTest, ACutPasteIsReported) {
    limit = 0;
    byte_limit = 4096;
    focus_field();
    static_cast<void>(app::ui::take_editor_events());
    paste(std::string(100, 'a'));
    EXPECT_FALSE(app::ui::take_editor_events().paste_cut_to);
    paste(std::string(5000, 'b'));
    EXPECT_EQ(app::ui::take_editor_events().paste_cut_to, std::optional<std::size_t>(4096));
    EXPECT_EQ(text.size(), 4096u);
    type("c");
    EXPECT_EQ(text.size(), 4096u);
    EXPECT_FALSE(app::ui::take_editor_events().paste_cut_to);

    tap(GLFW_KEY_ESCAPE);
    byte_limit = 0;
    limit = 10;
    text.clear();
    focus_field();
    paste("0123456789abc");
    EXPECT_EQ(text, "0123456789");
    EXPECT_EQ(app::ui::take_editor_events().paste_cut_to, std::optional<std::size_t>(10));
}

}  // namespace
