#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/motion/motion_context.hpp"
#include "app/story_setup_ui/story_setup.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::panels {

// The error notice "Something needs attention", above everything while
// `error_message` is set, and the modal of the open `DialogKind`, which only
// its own buttons close.
void show_dialogs(AppState& state, platform::GuiContext& gui);

// The notice's body: the message and "Got it", which clears `error_message`.
void notice(const std::string& message, std::optional<std::string>& error_message, motion::MotionContext& context);

// The body of the "inkvale_dialog" modal for `kind`.
void dialog_body(std::string_view title, DialogKind kind, AppState& state, motion::MotionContext& context);

// The title of a dialog kind: "New character", "New chapter", "Save your story?".
[[nodiscard]] std::string_view dialog_title(DialogKind kind);

}  // namespace app::panels
