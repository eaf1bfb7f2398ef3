#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <cstdint>
#include <functional>

#include "app/characters_ui/character_sheet_state.hpp"
#include "app/motion/motion_context.hpp"
#include "app/motion/motion_level.hpp"

namespace app::characters_ui {

// The sheet body's opacity `elapsed` seconds after it started fading in:
// 1 with motion Off, else an ease-out cubic over 0.12 s (Calm) or 0.18 s (Lively).
[[nodiscard]] float reveal_opacity(motion::MotionLevel level, double elapsed);

// Whether the fade still runs at that time.
[[nodiscard]] bool reveal_running(motion::MotionLevel level, double elapsed);

// The body of the open section in its framed area `body`, clipped to it and
// fading in whenever the character or the section differs from the one
// faded in last. `draw` draws the section.
void character_pane_reveal(motion::MotionContext& motion, const ImRect& body, std::uint64_t character_id,
                           CharacterSection section, const std::function<void()>& draw);

}  // namespace app::characters_ui
