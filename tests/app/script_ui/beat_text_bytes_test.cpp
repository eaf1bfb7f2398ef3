// The beat card's fields keep every byte of what the author types, pastes or
// edits: characters beyond U+FFFF, joined emoji sequences and combining marks.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "script_column_driver.hpp"

namespace {

class BeatTextBytes : public script_test::ScriptColumnFrames {
protected:
    // Types through the harness, then runs two frames so the focused field takes the text in.
    void type(const std::string& text) {
        driver_.harness.type_text(text);
        frames(2);
    }
    void tap(int key, platform::Modifiers modifiers = {}) { test_support::tap_key(driver_, *state_, key, modifiers); }
    // A paste goes through the real clipboard and Ctrl+V, not through typed characters.
    void paste(const std::string& text) {
        ImGui::SetClipboardText(text.c_str());
        tap(GLFW_KEY_V, {.ctrl = true});
    }
};

// Pairs a field's name and the hint it shows while empty with a member pointer to the Panel string
// it edits, so one loop covers every field.
struct BeatField {
    const char* name;
    const char* hint;  // shown while the field is empty
    std::string model::Panel::*text;
};

TEST_F(BeatTextBytes, EveryFieldKeepsEveryByte) {
    const BeatField fields[] = {{"title", "Title", &model::Panel::title},
                                {"script", "Dialogue or action…", &model::Panel::script},
                                {"notes", "Notes…", &model::Panel::notes}};
    const std::string contents[] = {"\U0001F3A8", "\U0001F469\u200D\U0001F469\u200D\U0001F467", "\U0002000B",
                                    "e\u0301"};
    enum class Arrival { Typed, Pasted, StoredThenEdited };
    beats({{0, 600}});
    zoom(0.5f);
    frames(2);
    for (const BeatField& field : fields) {
        for (const Arrival arrival : {Arrival::Typed, Arrival::Pasted, Arrival::StoredThenEdited}) {
            for (const std::string& content : contents) {
                SCOPED_TRACE(testing::Message() << field.name << " " << static_cast<int>(arrival) << " " << content);
                std::string& stored = chapter().panels[0].*field.text;
                // The field is emptied and the generation raised, so the card redraws with its
                // hint, whose centre is the click target.
                stored.clear();
                ++state_->edit_generation;
                frames(2);
                const auto hint = test_support::find_text(field.hint);
                ASSERT_TRUE(hint) << "the empty field shows its hint";
                const std::string wanted = "x" + content + "y" + content + "z";
                if (arrival == Arrival::StoredThenEdited) {
                    // Here the stored text lacks only the final "z", which is then typed after
                    // Ctrl+End moves to the end.
                    stored = "x" + content + "y" + content;
                    ++state_->edit_generation;
                    frames(2);
                }
                test_support::click_at(driver_, *state_, hint->centre());
                if (arrival == Arrival::Typed) type(wanted);
                if (arrival == Arrival::Pasted) paste(wanted);
                if (arrival == Arrival::StoredThenEdited) {
                    tap(GLFW_KEY_END, {.ctrl = true});
                    type("z");
                }
                // The stored text must already match while the field still has focus, not only
                // after leaving it.
                EXPECT_EQ(chapter().panels[0].*field.text, wanted);
                tap(GLFW_KEY_ESCAPE);
                EXPECT_EQ(chapter().panels[0].*field.text, wanted) << "leaving keeps every byte";
            }
        }
    }
}

}  // namespace
