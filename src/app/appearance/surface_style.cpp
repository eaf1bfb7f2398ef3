/*
 * Keeps one surface style in the widgets' memory under a fixed key; reading returns a copy of what
 * was stored, or nothing before the first store.
 */
#include "app/appearance/surface_style.hpp"

#include <utility>

namespace app::appearance {

namespace {

const ui_memory::Key surface_style_key = ui_memory::key("inkvale_surface_style");

}  // namespace

std::optional<SurfaceStyle> surface_style(const ui_memory::UiMemory& memory) {
    const SurfaceStyle* stored = ui_memory::find<SurfaceStyle>(memory, surface_style_key);
    if (!stored) return std::nullopt;
    // The result is a copy, so later stores do not change a style already read.
    return *stored;
}

void set_surface_style(ui_memory::UiMemory& memory, SurfaceStyle style) {
    ui_memory::store(memory, surface_style_key, std::move(style));
}

}  // namespace app::appearance
