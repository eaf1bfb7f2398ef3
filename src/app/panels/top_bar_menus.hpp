#pragma once

#include <string_view>

#include "app/motion/motion_context.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::panels {

// The entries of the "File" menu: new, open, recover, save, save as, settings.
void file_menu(AppState& state, platform::GuiContext& gui, motion::MotionContext& context);

// The entries of the "+ New" menu: chapter, character, location, group, bubble preset.
void new_menu(AppState& state, motion::MotionContext& context);

// Shows `text` as the hover text of the last item while it is disabled.
void limit_hover_text(bool enabled, std::string_view text);

}  // namespace app::panels
