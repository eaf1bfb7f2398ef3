#pragma once

#include <deque>

#include "platform/input_record.hpp"

namespace platform {

// The window's events in arrival order, cut into frames. ImGui sees one
// state of each key and button a frame and the application's shortcuts act
// once per press they find, so quick taps that arrive between two frames
// would merge, and ImGui would pair a press with modifiers let go after it. A
// frame therefore holds at most one change of each key and button, at most
// one press of a key other than a modifier and no modifier change after that
// press or a button press; a later event starts the next frame, which the
// window loop draws at once. Each tap then acts in frames of its own, with
// the modifiers held when it was made.
class InputQueue {
public:
    // The frame a key event (or the clipboard command made from a press) joins.
    InputRecord& frame_for_key(const KeyEvent& event);
    // The frame a button change joins.
    InputRecord& frame_for_button(int button);
    // The frame any other event joins: the latest.
    InputRecord& latest();

    [[nodiscard]] bool empty() const;
    // The oldest frame's events; an empty record when nothing waits.
    InputRecord take();

private:
    std::deque<InputRecord> frames_;
};

}  // namespace platform
