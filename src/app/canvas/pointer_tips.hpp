#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/layer.hpp"
#include "model/values.hpp"

namespace app::canvas {

// One pointer of a bubble in chapter pixels: index 0 is the style's `tail`,
// index k >= 1 entry k - 1 of `extra_tails`.
struct PointerTip {
    std::uint64_t index = 0;
    model::Point tip;

    friend bool operator==(const PointerTip&, const PointerTip&) = default;
};

// A Text layer with its bubble on and a shape other than Narration: the only
// layers whose pointers show and can be dragged.
[[nodiscard]] bool has_pointers(const model::Layer& layer);

// The enabled pointers of a bubble in index order; none for other layers.
[[nodiscard]] std::vector<PointerTip> bubble_pointer_tips(const model::Layer& layer);

// Writes the named enabled pointers back, relative to the layer's rectangle
// (offsets limited to +-10,000,000 chapter pixels). Pointers that do not
// exist or are disabled are skipped; so is an axis the layer has no size on.
void set_bubble_pointer_tips(std::span<const PointerTip> tips, model::Layer& layer);

// The entry nearest to the target within 12 screen points (distance x zoom,
// inclusive), the earlier entry on a tie, with its screen distance.
struct NearestPoint {
    std::uint64_t index = 0;
    float screen_distance = 0.0f;
};
[[nodiscard]] std::optional<NearestPoint> nearest_point(std::vector<PointerTip> entries, model::Point target,
                                                        float zoom);

// The pointer grab distance in screen points.
inline constexpr float pointer_grab_points = 12.0f;

}  // namespace app::canvas
