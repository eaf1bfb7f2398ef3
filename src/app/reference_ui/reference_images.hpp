#pragma once

#include <cstdint>
#include <vector>

#include "app/reference_ui/pinned_reference.hpp"

namespace app {
struct AppState;
}

namespace app::reference_ui {

// The images the window steps through, built every frame: the owner
// character's images that have an image (its own first, then its
// references), or the pinned image alone; empty when none is left.
[[nodiscard]] std::vector<std::uint64_t> reference_image_list(const AppState& state, const PinnedReference& pin);

// Brings the pin in line with the story before the window shows: false when
// it has to close (no image left, or the store no longer holds the very
// bytes that were pinned); an image that left the list gives way to the
// list's first.
[[nodiscard]] bool settle_pinned_reference(const AppState& state, PinnedReference& pin,
                                           const std::vector<std::uint64_t>& images);

// Shows another image: its id and bytes, zoom 1 and no pan; owner and
// mirroring stay.
void show_reference_image(const AppState& state, PinnedReference& pin, std::uint64_t asset_id);

}  // namespace app::reference_ui
