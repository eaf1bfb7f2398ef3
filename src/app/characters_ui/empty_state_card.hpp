#pragma once

#include <imgui.h>

#include "app/motion/motion_context.hpp"
#include "app/motion/response.hpp"

namespace app::characters_ui {

// Which empty state a card shows.
enum class EmptyStateForm : bool {
    References = false,  // a landscape pile, "References", "+ Add image"
    Characters = true,   // a portrait pile, "Characters", "+ Character"
};

// The pile of two cards with the form's icon, drawn in the 160 x 120 area at `min`.
void empty_state_strip(ImDrawList& painter, ImVec2 min, EmptyStateForm form);

// A card of at most 260 x 228 points centred in the region's rest, with the
// pile, the title and the add button; a click anywhere on it (the button
// included) is the response's click, which the caller acts on.
motion::Response empty_state_card(motion::MotionContext& motion, EmptyStateForm form);

}  // namespace app::characters_ui
