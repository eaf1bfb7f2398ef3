// Fields that write a record's text stop at the record's byte limit, typed or
// pasted, so that a story edited through them can always be saved; the
// status line says when a paste was cut.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/file_test_support.hpp"
#include "app/panels/panel_fixture.hpp"
#include "app/story_file/save_story.hpp"
#include "app/story_setup_ui/story_setup.hpp"
#include "model/validate_story.hpp"
#include "support/temp_dir.hpp"

namespace {

class CappedFields : public test_support::PanelTest {
public:
    // For the table's steps.
    using PanelTest::click_text;
    using PanelTest::driver;
    using PanelTest::frames;
    using PanelTest::state;

    // Pastes `text` into the focused field, as Ctrl+V does.
    void paste(const std::string& text) {
        ImGui::SetClipboardText(text.c_str());
        driver.harness.press_key(GLFW_KEY_V, {.ctrl = true});
        driver.harness.release_key(GLFW_KEY_V, {.ctrl = true});
        frames(3);
    }

    void type(const std::string& text) {
        driver.harness.type_text(text);
        frames(2);
    }

    bool saves() {
        state->story_path = folder_.path() / "story.inkv";
        if (!app::story_file::save_story(*state, false)) return false;
        if (!test_support::finish_background_job(*state, driver.gui)) return false;
        return !state->error_message && state->status.starts_with("Saved ");
    }

    test_support::TempDir folder_;
};

struct FieldCase {
    const char* name;
    std::function<void(CappedFields&)> open;   // shows the field and focuses it
    std::function<std::string(const app::AppState&)> value;
    std::function<void(CappedFields&)> finish;  // puts the text into the story
};

TEST_F(CappedFields, NamesStopAtTheirByteLimitAndTheStorySaves) {
    const std::string e_acute = "\u00e9";
    std::string long_paste;  // 5,000 two-byte characters
    for (int i = 0; i < 5000; ++i) long_paste += e_acute;
    std::string full;  // the first 4,096 bytes of it
    for (int i = 0; i < 2048; ++i) full += e_acute;

    const FieldCase cases[] = {
        {"chapter name in the inspector",
         [](CappedFields& t) {
             t.frames(2);
             ASSERT_TRUE(t.click_text("01 · The last train", "inspector"));
             // Empty the field first: select all and delete.
             t.driver.harness.press_key(GLFW_KEY_A, {.ctrl = true});
             t.driver.harness.release_key(GLFW_KEY_A, {.ctrl = true});
             t.frames(2);
             t.driver.harness.press_key(GLFW_KEY_DELETE);
             t.driver.harness.release_key(GLFW_KEY_DELETE);
             t.frames(2);
         },
         [](const app::AppState& state) { return state.story.chapters[0].name; },
         [](CappedFields&) {}},
        {"story name in the new-story wizard",
         [](CappedFields& t) {
             t.state->story_setup = app::StorySetup{};
             t.state->story_setup->title.clear();  // the hint shows where to click
             t.frames(3);
             ASSERT_TRUE(t.click_text("Story name", "new_story_setup"));
         },
         [](const app::AppState& state) { return state.story_setup ? state.story_setup->title : std::string(); },
         [](CappedFields& t) {
             ASSERT_TRUE(t.click_text("Start blank", "new_story_setup"));
             EXPECT_EQ(t.state->story.title.size(), model::max_name_bytes);
         }},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.open(*this);
        ASSERT_EQ(c.value(*state), "");
        state->status.clear();
        paste(long_paste);
        EXPECT_EQ(c.value(*state).size(), model::max_name_bytes);
        EXPECT_EQ(c.value(*state), full);
        EXPECT_EQ(state->status, "Pasted text cut to 4096 characters");
        type("x");
        EXPECT_EQ(c.value(*state), full) << "a full field takes no more typing";
        c.finish(*this);
        EXPECT_TRUE(saves()) << state->error_message.value_or(state->status);
    }
}

}  // namespace
