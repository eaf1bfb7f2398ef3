#pragma once

#include <compare>
#include <cstdint>
#include <optional>

namespace app::previews {

enum class PreviewKind : std::uint8_t {
    ClippedDetail,
    Image,
    Detail,
    Text,
};

// The identity of one preview texture. Every key carries the preview
// generation current when it was made, so a new generation misses every older key.
struct PreviewKey {
    std::uint64_t generation = 0;
    PreviewKind kind = PreviewKind::Image;
    std::uint64_t asset_id = 0;  // not part of Text keys

    friend auto operator<=>(const PreviewKey&, const PreviewKey&) = default;
};

// The asset a key shows; none for text previews.
[[nodiscard]] inline std::optional<std::uint64_t> key_asset_id(const PreviewKey& key) {
    if (key.kind == PreviewKind::Text) return std::nullopt;
    return key.asset_id;
}

}  // namespace app::previews
