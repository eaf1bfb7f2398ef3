// Taps that arrive between two frames, as a fast typist or a key-sending tool
// makes them, each act once: through the window's input queue, the
// application's input filter and shortcuts, and ImGui.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "app/history/history.hpp"
#include "app/panels/panel_fixture.hpp"

namespace {

// Declared ahead so QuickTapCase::prepare can take the fixture by reference.
class QuickTaps;

// One scenario. prepare sets up state, tap queues one tap's events without running a frame, result
// reads the outcome as text, and after_two and after_three are the expected texts.
struct QuickTapCase {
    const char* name;
    std::function<void(QuickTaps&)> prepare;
    std::function<void(test_support::ImGuiHarness&)> tap;  // adds one tap's events
    std::function<std::string(const app::AppState&)> result;
    std::string after_two;
    std::string after_three;
};

// Parameterised on a case and a tap count, 2 or 3.
class QuickTaps : public test_support::PanelTest, public ::testing::WithParamInterface<std::tuple<QuickTapCase, int>> {
public:
    using PanelTest::click_text;
    using PanelTest::driver;
    using PanelTest::frames;
    using PanelTest::state;

    // Runs the frames the window loop would: until no input waits, then two more.
    void settle() {
        while (driver.harness.input_waiting()) frames(1);
        frames(2);
    }
};

// The sample story's first chapter, whose name the tests edit.
constexpr const char* sample_first_chapter_name = "01 · The last train";

// Each undo step is recorded before the rename. Two undos therefore go three→two→one, and a third
// undo reaches the sample name.
const QuickTapCase quick_tap_cases[] = {
    {"undo",
     [](QuickTaps& q) {
         for (const char* name : {"one", "two", "three"}) {
             app::history::record_undo_step(*q.state);
             q.state->story.chapters[0].name = name;
         }
     },
     [](test_support::ImGuiHarness& h) {
         h.press_key(GLFW_KEY_Z, {.ctrl = true});
         h.release_key(GLFW_KEY_Z, {.ctrl = true});
     },
     [](const app::AppState& state) { return state.story.chapters[0].name; }, "one", sample_first_chapter_name},
    {"snapping", [](QuickTaps& q) { q.state->snap_settings.snap_enabled = true; },
     [](test_support::ImGuiHarness& h) {
         // A real S key also sends the typed character, so each tap must toggle snapping once, not
         // twice. Starting from on, two taps end on and three end off.
         h.press_key(GLFW_KEY_S);
         h.type_text("s");
         h.release_key(GLFW_KEY_S);
     },
     [](const app::AppState& state) { return std::string(state.snap_settings.snap_enabled ? "on" : "off"); }, "on",
     "off"},
    {"paste into a field",
     [](QuickTaps& q) {
         // Selects the whole chapter name and deletes it, then puts "ab" on the clipboard. Each
         // paste then appends "ab".
         ASSERT_TRUE(q.click_text(sample_first_chapter_name, "inspector"));
         q.driver.harness.press_key(GLFW_KEY_A, {.ctrl = true});
         q.driver.harness.release_key(GLFW_KEY_A, {.ctrl = true});
         q.driver.harness.press_key(GLFW_KEY_DELETE);
         q.driver.harness.release_key(GLFW_KEY_DELETE);
         q.settle();
         ASSERT_EQ(q.state->story.chapters[0].name, "");
         ImGui::SetClipboardText("ab");
     },
     [](test_support::ImGuiHarness& h) { h.paste_keystroke("ab"); },
     [](const app::AppState& state) { return state.story.chapters[0].name; }, "abab", "ababab"},
};

// All taps are queued before settle, so they all reach the application between two frames.
TEST_P(QuickTaps, EveryTapInOneFrameActsOnce) {
    const auto& [c, taps] = GetParam();
    frames(2);
    c.prepare(*this);
    frames(2);
    for (int i = 0; i < taps; ++i) c.tap(driver.harness);
    settle();
    EXPECT_EQ(c.result(*state), taps == 2 ? c.after_two : c.after_three);
}

// Test names are the case name without spaces followed by the tap count, for example
// "pasteintoafield3", since gtest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(TwoAndThreeTaps, QuickTaps,
                         ::testing::Combine(::testing::ValuesIn(quick_tap_cases), ::testing::Values(2, 3)),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param).name;
                             std::erase(name, ' ');
                             return name + std::to_string(std::get<1>(info.param));
                         });

}  // namespace
