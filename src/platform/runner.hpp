#pragma once

#include <functional>
#include <memory>

#include "base/error.hpp"
#include "platform/application_hooks.hpp"
#include "platform/clock.hpp"
#include "platform/window_options.hpp"

namespace platform {

// Builds the application once the window, the OpenGL context and the GUI
// context exist, before the first frame.
using ApplicationBuilder = std::function<std::unique_ptr<ApplicationHooks>(GuiContext&)>;

// Opens the window and runs frames until the application lets it close.
// Fails only when the window system, GTK or OpenGL 3.3 cannot be started.
base::Result<void> run_window(const WindowOptions& options, Clocks clocks, const ApplicationBuilder& build);

}  // namespace platform
