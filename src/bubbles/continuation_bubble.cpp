/*
 * Adds a linked follow-up bubble next to a selected speech bubble. The selected layer is copied,
 * given a fresh id and placeholder text, and stripped of pointers and neighbours. The copy is then
 * fitted to its text, put at a corner of the selected bubble, and moved by place_continuation off
 * cluster bubbles it would mostly hide. Both bubbles end up sharing one cluster id: the selected
 * bubble's existing cluster, or else its own layer id. The id counter is restored if fitting
 * fails, and the layer list is touched only after every step that can fail.
 */
#include "bubbles/continuation_bubble.hpp"

#include <algorithm>
#include <variant>

#include "bubbles/fit_layer_to_text.hpp"
#include "model/ids.hpp"

namespace bubbles {

namespace {

// How often the new bubble may step away from a bubble it mostly covers.
constexpr int max_placement_steps = 32;

// The point 22% across and 80% down a bubble; for example, a bubble at (100, 200) sized 300×100
// gives (166, 280).
model::Point continuation_corner(const model::Layer& below) {
    return {below.x + below.width * 0.22f, below.y + below.height * 0.8f};
}

// Area of the rectangles' intersection, which is zero when they only touch or are apart.
float overlap_area(const model::Layer& a, const model::Layer& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

bool in_cluster(const model::Layer& layer, std::uint64_t cluster) {
    const auto* text = std::get_if<model::Text>(&layer.kind);
    return text != nullptr && text->style.cluster_id == cluster;
}

// Moves the new bubble off the cluster's bubbles it covers by more than half.
void place_continuation(model::Layer& added, const std::vector<model::Layer>& layers, std::uint64_t cluster) {
    // Each step jumps to the corner of the first covered bubble. The bound of 32 steps ends the
    // loop if the jumps keep landing on covered bubbles, leaving the last corner tried.
    for (int step = 0; step < max_placement_steps; ++step) {
        const auto covered = std::find_if(layers.begin(), layers.end(), [&](const model::Layer& other) {
            // Covered means the overlap exceeds half the new bubble's own area, so a small bubble
            // may overlap the edge of a large one.
            return in_cluster(other, cluster) && overlap_area(added, other) > added.width * added.height * 0.5f;
        });
        if (covered == layers.end()) return;
        const model::Point corner = continuation_corner(*covered);
        added.x = corner.x;
        added.y = corner.y;
    }
}

}  // namespace

base::Result<std::uint64_t> add_continuation_bubble(model::Story& story, std::size_t chapter_index,
                                                    std::uint64_t layer_id) {
    if (chapter_index >= story.chapters.size()) return base::fail("Chapter missing");
    auto& layers = story.chapters[chapter_index].layers;
    const auto selected = std::find_if(layers.begin(), layers.end(), [layer_id](const model::Layer& layer) {
        // Locked layers are treated as not found.
        return layer.id == layer_id && !layer.locked;
    });
    if (selected == layers.end()) return base::fail("Select an unlocked bubble");
    const auto* text = std::get_if<model::Text>(&selected->kind);
    if (text == nullptr || !text->bubble) return base::fail("Select a speech bubble");
    // A bubble without a cluster starts one named by its own layer id.
    const std::uint64_t cluster = text->style.cluster_id.value_or(selected->id);

    // Saved so the allocation can be undone if fitting fails, keeping the story unchanged on
    // error.
    const std::uint64_t next_id_before = story.next_id;
    const auto id = model::allocate_id(story);
    if (!id) return std::unexpected(id.error());
    model::Layer added = *selected;
    added.id = *id;
    added.name = "Linked dialogue";
    // The copy holds a text kind because the selected layer was checked to be text above.
    auto& added_text = std::get<model::Text>(added.kind);
    added_text.text = "More dialogue\u2026";
    added_text.style.cluster_id = cluster;
    added_text.style.tail.enabled = false;
    added_text.style.extra_tails.clear();
    added_text.style.neighbours.clear();
    if (auto fitted = fit_layer_to_text(added); !fitted) {
        story.next_id = next_id_before;
        return std::unexpected(fitted.error());
    }
    const model::Point corner = continuation_corner(*selected);
    added.x = corner.x;
    added.y = corner.y;
    place_continuation(added, layers, cluster);

    // The selected bubble's cluster is written only after every step that can fail, so an error
    // leaves it as it was.
    std::get<model::Text>(selected->kind).style.cluster_id = cluster;
    // The new bubble is inserted right after the selected one; the selected iterator is not used
    // after this insert.
    layers.insert(selected + 1, std::move(added));
    return *id;
}

}  // namespace bubbles
