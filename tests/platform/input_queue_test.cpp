#include "platform/input_queue.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/utf8.hpp"

namespace {

using platform::KeyAction;

// Events are words: "ctrl+" / "ctrl-" press and release Ctrl (Shift alike),
// "z+" / "z-" / "z*" press, release and repeat a letter key, "paste" is a
// Ctrl+V press turned into a paste command, "left+" / "left-" the left
// button, "'x'" a typed character and "move" a pointer move.
int queued_key_code(const std::string& name) {
    if (name == "ctrl") return GLFW_KEY_LEFT_CONTROL;
    if (name == "shift") return GLFW_KEY_LEFT_SHIFT;
    return GLFW_KEY_A + (name[0] - 'a');
}

std::string queued_key_word(const platform::KeyEvent& event) {
    std::string name = event.key == GLFW_KEY_LEFT_CONTROL ? "ctrl"
                       : event.key == GLFW_KEY_LEFT_SHIFT
                           ? "shift"
                           : std::string(1, static_cast<char>('a' + event.key - GLFW_KEY_A));
    return name + (event.action == KeyAction::Press ? "+" : event.action == KeyAction::Release ? "-" : "*");
}

void arrive_events(platform::InputQueue& queue, const std::string& events) {
    std::istringstream words(events);
    for (std::string word; words >> word;) {
        if (word == "paste") {
            platform::KeyEvent press;
            press.key = GLFW_KEY_V;
            press.modifiers.ctrl = true;
            queue.frame_for_key(press).clipboard_events.push_back({platform::ClipboardEventKind::Paste, "t", press});
        } else if (word == "move") {
            queue.latest().pointer_moves.push_back({1.0f, 2.0f});
        } else if (word.front() == '\'') {
            base::append_utf8(queue.latest().text, static_cast<char32_t>(word[1]));
        } else if (word.starts_with("left")) {
            platform::ButtonEvent button;
            button.pressed = word.back() == '+';
            queue.frame_for_button(button.button).buttons.push_back(button);
        } else {
            platform::KeyEvent event;
            event.key = queued_key_code(word.substr(0, word.size() - 1));
            event.action = word.back() == '+'   ? KeyAction::Press
                           : word.back() == '-' ? KeyAction::Release
                                                : KeyAction::Repeat;
            queue.frame_for_key(event).keys.push_back(event);
        }
    }
}

// The frames as the window loop takes them, in the words above; a frame's
// keys first, then its other events in a fixed order.
std::string taken_frames(platform::InputQueue& queue) {
    std::vector<std::string> taken;
    while (!queue.empty()) {
        const platform::InputRecord frame = queue.take();
        std::string words;
        const auto add = [&](const std::string& word) { words += (words.empty() ? "" : " ") + word; };
        for (const auto& key : frame.keys) add(queued_key_word(key));
        for (std::size_t i = 0; i < frame.clipboard_events.size(); ++i) add("paste");
        for (const char c : frame.text) add(std::string("'") + c + "'");
        for (const auto& button : frame.buttons) add(button.pressed ? "left+" : "left-");
        for (std::size_t i = 0; i < frame.pointer_moves.size(); ++i) add("move");
        taken.push_back(words);
    }
    std::string joined;
    for (const auto& words : taken) joined += (joined.empty() ? "" : " | ") + words;
    return joined;
}

TEST(InputQueue, QuickTapsArriveInFramesOfTheirOwnWithTheirModifiers) {
    struct Case {
        const char* arrived;  // between two frames
        const char* frames;
    };
    const Case cases[] = {
        {"ctrl+ z+ z- ctrl- ctrl+ z+ z- ctrl-", "ctrl+ z+ | z- ctrl- | ctrl+ z+ | z- ctrl-"},
        {"s+ 's' s- s+ 's' s- s+ 's' s-", "s+ 's' | s- | s+ 's' | s- | s+ 's' | s-"},
        {"ctrl+ paste v- ctrl- ctrl+ paste v- ctrl-", "ctrl+ paste | v- ctrl- | ctrl+ paste | v- ctrl-"},
        // Shift was let go before b: b's frame does not hold Shift.
        {"shift+ a+ 'A' a- shift- b+ 'b' b-", "shift+ a+ 'A' | a- shift- b+ 'b' | b-"},
        // Key-sending tools let go of Ctrl before the key: the press keeps Ctrl.
        {"ctrl+ v+ ctrl- v- ctrl+ v+ ctrl- v-", "ctrl+ v+ | ctrl- v- | ctrl+ v+ | ctrl- v-"},
        {"left+ ctrl+ left-", "left+ | ctrl+ left-"},
        // Ctrl held over both taps stays held in both.
        {"ctrl+ a+ a- a+ a- ctrl-", "ctrl+ a+ | a- | a+ | a- ctrl-"},
        // Repeats of a held key and moves never cut a frame.
        {"a+ a* a* move a-", "a+ a* a* move | a-"},
        {"left+ move left- left+ left-", "left+ move | left- | left+ | left-"},
        {"'x' 'y' move", "'x' 'y' move"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrived);
        platform::InputQueue queue;
        arrive_events(queue, c.arrived);
        EXPECT_EQ(taken_frames(queue), c.frames);
        EXPECT_TRUE(queue.take().empty());
    }
}

TEST(InputQueue, EventsArrivingWhileFramesWaitJoinTheLatest) {
    platform::InputQueue queue;
    EXPECT_TRUE(queue.empty());
    arrive_events(queue, "z+ z-");
    EXPECT_EQ(queue.take().keys.size(), 1u);
    arrive_events(queue, "'q' z+");
    EXPECT_EQ(taken_frames(queue), "z- 'q' | z+");
    // Ctrl's press taken alone; the rest of Ctrl+V arrives after.
    arrive_events(queue, "ctrl+");
    EXPECT_EQ(queue.take().keys.size(), 1u);
    arrive_events(queue, "v+ ctrl- v-");
    EXPECT_EQ(taken_frames(queue), "v+ | ctrl- v-");
}

}  // namespace
