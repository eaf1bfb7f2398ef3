#pragma once

#include "app/context_ui/glass_menu.hpp"
#include "model/layer.hpp"

namespace app {
struct AppState;
}

namespace platform {
struct GuiContext;
}

namespace app::panels {

// The "Opacity" row of the layer card: a 0..100 % slider, disabled entirely
// when not `editable`. True when the slider changed the opacity.
bool opacity_row(bool editable, float& opacity);

// The framed card of the layer inspector (glass or solid behind its
// contents), editing the working copy.
void layer_card(model::Layer& layer, const context_ui::MenuPaint& paint);

// The layer section: the card and the properties panel over a working copy
// of the layer, written back (one undo step) in every frame it differs.
// Switching an image's soft backing on starts one scene-colour match.
void layer_section(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                   const model::Layer& stored);

}  // namespace app::panels
