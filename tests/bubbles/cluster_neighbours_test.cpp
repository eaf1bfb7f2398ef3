/*
 * Tests cluster_neighbours(own, layers), which returns own with style.neighbours listing the other
 * layers that touch or overlap its rectangle. A listed layer must be a visible bubble text layer
 * in the same cluster, with the same opacity, fill, outline and outline width. Each entry holds
 * the neighbour's offset from own, its size, its shape, and whether it comes before own in the
 * list. The count is capped at max_cluster_neighbours, and layers with no cluster or no text come
 * back unchanged.
 */
#include "bubbles/cluster_neighbours.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bubble_test_layers.hpp"

namespace bubbles {
namespace {

using bubbles_test::text_layer;
using bubbles_test::text_of;

// Each member is 100 by 50 at the given corner, in cluster 42.
model::Layer member(std::uint64_t id, float x, float y) {
    model::Layer layer = text_layer(id, "Hi", x, y);
    layer.width = 100.0f;
    layer.height = 50.0f;
    text_of(layer).style.cluster_id = 42;
    return layer;
}

TEST(ClusterNeighbours, ListsTouchingMembersOfTheSameLook) {
    struct Case {
        std::string name;
        std::function<void(model::Layer&)> change;
        bool neighbour;
    };
    // Own spans x from 0 to 100, so a neighbour starting at 100 shares an edge and counts, while
    // one starting at 101 leaves a one-pixel gap and does not.
    const std::vector<Case> cases{
        {"overlapping", [](model::Layer&) {}, true},
        {"sharing an edge", [](model::Layer& l) { l.x = 100.0f; }, true},
        {"sharing a corner", [](model::Layer& l) { l.x = 100.0f; l.y = 50.0f; }, true},
        {"one pixel apart", [](model::Layer& l) { l.x = 101.0f; }, false},
        {"hidden", [](model::Layer& l) { l.visible = false; }, false},
        {"other opacity", [](model::Layer& l) { l.opacity = 0.9f; }, false},
        {"other outline width", [](model::Layer& l) { text_of(l).style.outline_width = 3.0f; }, false},
        {"other fill", [](model::Layer& l) { text_of(l).style.fill.r = 0; }, false},
        {"other outline", [](model::Layer& l) { text_of(l).style.outline.g = 0; }, false},
        {"other cluster", [](model::Layer& l) { text_of(l).style.cluster_id = 43; }, false},
        {"no bubble", [](model::Layer& l) { text_of(l).bubble = false; }, false},
        {"not text", [](model::Layer& l) { l.kind = model::Shape{}; }, false},
        {"same id", [](model::Layer& l) { l.id = 1; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const model::Layer own = member(1, 0.0f, 0.0f);
        model::Layer other = member(2, 60.0f, 20.0f);
        // The shape differs from own's: shape is not part of the matching look, and the entry
        // records the neighbour's own shape.
        text_of(other).style.shape = model::BubbleShape::Thought;
        c.change(other);
        // other is listed before own, so its entry is flagged as before.
        const std::vector<model::Layer> layers{other, own};
        const model::Layer result = cluster_neighbours(own, layers);
        const auto& neighbours = text_of(result).style.neighbours;
        if (!c.neighbour) {
            EXPECT_TRUE(neighbours.empty());
            continue;
        }
        ASSERT_EQ(neighbours.size(), 1u);
        // With own at the origin, the offset equals other's position.
        EXPECT_EQ(neighbours[0], (model::ClusterNeighbour{other.x, other.y, 100.0f, 50.0f,
                                                          model::BubbleShape::Thought, true}));
    }
}

TEST(ClusterNeighbours, OrderFlagsAndLimit) {
    std::vector<model::Layer> layers;
    // Member n sits at x = n, so all twenty overlap, and own is id 3 at x 3. Entries follow list
    // order: ids 1 and 2 come before it, and id 4 sits one unit to the right.
    for (std::uint64_t id = 1; id <= 20; ++id) layers.push_back(member(id, static_cast<float>(id), 0.0f));
    const model::Layer own = layers[2];
    const model::Layer result = cluster_neighbours(own, layers);
    const auto& neighbours = text_of(result).style.neighbours;
    ASSERT_EQ(neighbours.size(), max_cluster_neighbours);
    EXPECT_TRUE(neighbours[0].before);
    EXPECT_TRUE(neighbours[1].before);
    EXPECT_FALSE(neighbours[2].before);
    EXPECT_EQ(neighbours[2].dx, 1.0f) << "layer 4 follows layer 3";
    // A layer missing from the list has nothing before it.
    model::Layer stranger = member(99, 5.0f, 0.0f);
    const model::Layer stranger_result = cluster_neighbours(stranger, layers);
    EXPECT_EQ(text_of(stranger_result).style.neighbours.size(), max_cluster_neighbours);
    for (const auto& n : text_of(stranger_result).style.neighbours) EXPECT_FALSE(n.before);
}

TEST(ClusterNeighbours, OtherLayersComeBackUnchanged) {
    model::Layer unclustered = member(1, 0.0f, 0.0f);
    // With the cluster reset, the stale neighbours list is returned as it is rather than cleared.
    text_of(unclustered).style.cluster_id.reset();
    text_of(unclustered).style.neighbours = {model::ClusterNeighbour{}};
    const std::vector<model::Layer> layers{unclustered, member(2, 0.0f, 0.0f)};
    EXPECT_EQ(cluster_neighbours(unclustered, layers), unclustered);
    model::Layer shape;
    shape.kind = model::Shape{};
    EXPECT_EQ(cluster_neighbours(shape, layers), shape);
}

}  // namespace
}  // namespace bubbles
