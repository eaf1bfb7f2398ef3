#pragma once

#include <cstdint>

#include "app/gfx/texture_service.hpp"

namespace app::previews {

struct PreviewState;

inline constexpr std::size_t replies_per_frame = 2;

// The bytes of a w x h RGBA texture with its whole mip chain down to 1 x 1.
[[nodiscard]] std::uint64_t mip_chain_bytes(std::uint32_t width, std::uint32_t height);

// Takes at most two waiting replies without blocking; answers of the current
// generation whose key is pending become textures or failure entries of the
// cache, failures also a text for the status line. Runs before the frame
// draws anything, so textures that left the cache are deleted at once, those
// evicted for a reply before its upload.
void take_replies(PreviewState& previews, gfx::TextureService& textures);

}  // namespace app::previews
