#pragma once

#include <cstdint>

#include "app/gfx/texture_service.hpp"

namespace app::previews {

struct PreviewState;

inline constexpr std::size_t replies_per_frame = 2;
// A frame's intake uploads at most this many texture bytes, mip chains
// included (about a millisecond of a driver's copying): a reply that would pass
// it is held for the next frame. A reply is uploaded whole, so a frame's first
// is uploaded however large.
inline constexpr std::uint64_t upload_bytes_per_frame = 6 * 1024 * 1024;

// The bytes of a w x h RGBA texture with its whole mip chain down to 1 x 1.
[[nodiscard]] std::uint64_t mip_chain_bytes(std::uint32_t width, std::uint32_t height);

// Takes replies without blocking, not even for the queue's lock (a worker
// holding it asks for a frame once it lets go), at most two and none that would
// pass the frame's upload budget (held for the next frame, before the queue);
// answers of the current generation whose key is pending become textures or
// failure entries of the cache, failures also a text for the status line. Runs
// before the frame draws anything, so textures that left the cache are deleted
// at once, those evicted for a reply before its upload. Returns whether a reply
// is held, so that the next frame is drawn for it.
bool take_replies(PreviewState& previews, gfx::TextureService& textures);

}  // namespace app::previews
