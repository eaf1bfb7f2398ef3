#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/layer.hpp"
#include "model/values.hpp"

namespace app::previews {

enum class PreviewKind : std::uint8_t {
    ClippedDetail,
    Image,
    Detail,
    Text,
};

// The identity of one shared allocation (image bytes, an image clip), not of
// its contents. It holds a weak reference, so the allocation's bookkeeping
// block, and with it the identity, cannot be handed to another allocation
// while the identity exists: a freed address coming back never matches.
class SharedIdentity {
public:
    SharedIdentity() = default;
    template <typename T>
    explicit SharedIdentity(const std::shared_ptr<T>& shared) : ref_(shared) {}

    friend bool operator==(const SharedIdentity& a, const SharedIdentity& b) {
        return !a.ref_.owner_before(b.ref_) && !b.ref_.owner_before(a.ref_);
    }
    friend std::strong_ordering operator<=>(const SharedIdentity& a, const SharedIdentity& b) {
        if (a.ref_.owner_before(b.ref_)) return std::strong_ordering::less;
        if (b.ref_.owner_before(a.ref_)) return std::strong_ordering::greater;
        return std::strong_ordering::equal;
    }

private:
    std::weak_ptr<const void> ref_;
};

// A rectangle of source-image pixels.
struct SourceRect {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    friend auto operator<=>(const SourceRect&, const SourceRect&) = default;
};

// The identity of one preview texture. Every key carries the preview
// generation current when it was made, so a new generation misses every older
// key. Floats compare by their bits (0.0 and -0.0 differ, a NaN equals itself).
struct PreviewKey {
    std::uint64_t generation = 0;
    PreviewKind kind = PreviewKind::Image;
    std::uint64_t asset_id = 0;                // not part of Text keys
    SharedIdentity image{};                    // the shared image bytes; none for Text
    SharedIdentity clip{};                     // ClippedDetail: the layer's shared ImageClip
    std::uint32_t max_edge = 0;                // every kind but Text
    std::optional<SourceRect> source{};        // Detail always, ClippedDetail when given
    std::vector<model::Point> clip_polygon{};  // Image: lasso normalised to the image; empty for none
    std::string text_fields{};                 // Text: every layer field the picture depends on, as bits
    float scale = 0.0f;                        // Text: preview pixels per chapter pixel

    friend std::strong_ordering operator<=>(const PreviewKey& a, const PreviewKey& b);
    friend bool operator==(const PreviewKey& a, const PreviewKey& b) { return (a <=> b) == 0; }
};

[[nodiscard]] PreviewKey image_key(std::uint64_t generation, std::uint64_t asset_id,
                                   const std::shared_ptr<const std::vector<std::uint8_t>>& bytes,
                                   std::span<const model::Point> clip_polygon, std::uint32_t max_edge);
[[nodiscard]] PreviewKey detail_key(std::uint64_t generation, std::uint64_t asset_id,
                                    const std::shared_ptr<const std::vector<std::uint8_t>>& bytes, SourceRect source,
                                    std::uint32_t max_edge);
[[nodiscard]] PreviewKey clipped_detail_key(std::uint64_t generation, std::uint64_t asset_id,
                                            const std::shared_ptr<const std::vector<std::uint8_t>>& bytes,
                                            const std::shared_ptr<const model::ImageClip>& clip,
                                            std::optional<SourceRect> source, std::uint32_t max_edge);
// The text layer's look without its id, name, visibility, lock, position,
// preset link, cluster id, auto-fit and maximum width, which do not change
// its picture. A layer of another kind gives a key no text layer matches.
[[nodiscard]] PreviewKey text_key(std::uint64_t generation, const model::Layer& layer, float scale);

// The asset a key shows; none for text previews.
[[nodiscard]] inline std::optional<std::uint64_t> key_asset_id(const PreviewKey& key) {
    if (key.kind == PreviewKind::Text) return std::nullopt;
    return key.asset_id;
}

}  // namespace app::previews
