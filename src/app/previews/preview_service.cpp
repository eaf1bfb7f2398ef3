#include "app/previews/preview_service.hpp"

#include "app/app_state.hpp"

namespace app::previews {

void start_preview_worker(PreviewState&, platform::GuiContext&) {}

void govern_preview_quality(AppState&, platform::GuiContext&, const platform::FrameInfo&) {}

void take_preview_replies(AppState&, platform::GuiContext&) {}

}  // namespace app::previews
