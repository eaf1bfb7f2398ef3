#include "app/frame/frame_windows.hpp"

#include "app/app_state.hpp"

namespace app {

void show_pinned_reference(AppState&, platform::GuiContext&) {}

void show_frame_windows(AppState&, platform::GuiContext&) {}

}  // namespace app
