#pragma once

#include <set>

#include "platform/input_record.hpp"

namespace app::input {

// Presses the application took for itself. Their releases (and key repeats)
// are dropped too, so the GUI toolkit never sees half of a press.
struct InputFilter {
    std::set<int> swallowed_buttons;
    std::set<int> swallowed_keys;
};

// Discards every event of the frame; buttons and keys pressed in it stay
// swallowed until they are released.
void swallow_all(InputFilter& filter, platform::InputRecord& input);

// Takes one key press out of the frame's input, with its later repeats and release.
void consume_key(InputFilter& filter, platform::InputRecord& input, std::size_t key_index);

// Drops the repeats and releases of swallowed presses; a release ends the swallowing.
void drop_swallowed(InputFilter& filter, platform::InputRecord& input);

}  // namespace app::input
