/*
 * Builds, for one clustered bubble, the list of other bubbles in its cluster that touch it. Each
 * neighbour is stored in the bubble's style as an offset from its own position. Only the returned
 * copy changes; the input layer and list are read, never written.
 */
#include "bubbles/cluster_neighbours.hpp"

#include <algorithm>
#include <variant>

namespace bubbles {

namespace {

// Closed-interval test, so edges that merely meet count as touching; for example, a spanning x
// 0..100 touches b starting at x 100.
bool rects_touch(const model::Layer& a, const model::Layer& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

}  // namespace

model::Layer cluster_neighbours(const model::Layer& layer, std::span<const model::Layer> layers) {
    model::Layer copy = layer;
    auto* text = std::get_if<model::Text>(&copy.kind);
    if (text == nullptr || !text->bubble || !text->style.cluster_id) return copy;
    const model::TextStyle& style = text->style;
    // The layer's own position in the list is used to flag neighbours that come before it. If the
    // layer isn't in the list, no neighbour is flagged.
    const auto own = std::find_if(layers.begin(), layers.end(),
                                  [&layer](const model::Layer& other) { return other.id == layer.id; });
    std::vector<model::ClusterNeighbour> neighbours;
    // The scan stops once 16 neighbours are found, so later touching bubbles are left out.
    for (auto other = layers.begin(); other != layers.end() && neighbours.size() < max_cluster_neighbours; ++other) {
        // Hidden layers never join, and opacity must match exactly as a float.
        if (other->id == layer.id || !other->visible || other->opacity != layer.opacity) continue;
        const auto* other_text = std::get_if<model::Text>(&other->kind);
        if (other_text == nullptr || !other_text->bubble) continue;
        const model::TextStyle& other_style = other_text->style;
        if (other_style.cluster_id != style.cluster_id || other_style.fill != style.fill ||
            other_style.outline != style.outline || other_style.outline_width != style.outline_width ||
            !rects_touch(layer, *other)) {
            continue;
        }
        // The position is stored relative to this layer: another bubble at (150, 40), with this
        // layer at (100, 10), gives (50, 30).
        neighbours.push_back({other->x - layer.x, other->y - layer.y, other->width, other->height,
                              other_style.shape, own != layers.end() && other < own});
    }
    text->style.neighbours = std::move(neighbours);
    return copy;
}

}  // namespace bubbles
