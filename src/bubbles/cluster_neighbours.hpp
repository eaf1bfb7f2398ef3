#pragma once

#include <cstddef>
#include <span>

#include "model/layer.hpp"

namespace bubbles {

inline constexpr std::size_t max_cluster_neighbours = 16;

// A copy of a clustered bubble whose neighbour list names the other bubbles of
// its cluster (same opacity, fill and outline) whose rects touch or overlap it,
// in list order, at most 16. Other layers are copied unchanged.
[[nodiscard]] model::Layer cluster_neighbours(const model::Layer& layer, std::span<const model::Layer> layers);

}  // namespace bubbles
