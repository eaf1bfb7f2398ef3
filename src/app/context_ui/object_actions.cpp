/*
 * Carries out the object menu's actions on layers of the active chapter. Each action first checks
 * that the layer is still there; actions that change it record one undo step before the change and
 * mark the story edited after it. Layers are looked up again after the undo step is recorded,
 * rather than through a pointer taken before it. blend_edges works on a copy and compares it with
 * the stored layer, so a failed or empty change records nothing.
 */
#include "app/context_ui/object_actions.hpp"

#include <algorithm>
#include <utility>
#include <variant>

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "app/canvas/set_clip_edge.hpp"
#include "app/cutout_ui/start_scene_match.hpp"
#include "app/effects_ui/add_effect_layer.hpp"
#include "app/history/history.hpp"
#include "app/ui_memory/ui_memory.hpp"
#include "model/copies.hpp"

namespace app::context_ui {

namespace {

// Duplicates are shifted this many pixels right and down from the source.
constexpr float duplicate_offset = 30.0f;
// Example: a 400 × 200 image gets a reach of 100, so its action lines cover (x − 100, y − 100)
// with size 600 × 400.
constexpr float motion_reach = 0.25f;  // of the image's longer side

// The layer's place in the active chapter, if it is there.
std::optional<std::size_t> layer_index(const AppState& state, std::uint64_t layer_id) {
    const model::Chapter* chapter = canvas::active_chapter(state);
    if (chapter == nullptr) return std::nullopt;
    const auto found = std::ranges::find(chapter->layers, layer_id, &model::Layer::id);
    if (found == chapter->layers.end()) return std::nullopt;
    return static_cast<std::size_t>(found - chapter->layers.begin());
}

// One undo step, then `edit` on the stored layer, then the story marked edited.
template <typename Edit>
void edit_layer(AppState& state, std::uint64_t layer_id, Edit edit) {
    // A missing layer returns before recording, so no empty undo step is made.
    if (!canvas::find_active_layer(state, layer_id)) return;
    history::record_undo_step(state);
    edit(*canvas::find_active_layer(state, layer_id));
    canvas::mark_edited(state);
}

}  // namespace

// Off by default; blend_edges turns it on when it uses these settings.
model::BackingSettings default_blend_backing() {
    return {.enabled = false, .color = {225, 230, 235, 160}, .reach = 24, .softness = 100, .gaps = 12};
}

void select_layer(AppState& state, std::uint64_t layer_id) {
    state.selected_layer = layer_id;
    // Layer and library selections are exclusive.
    state.selected_asset.reset();
}

void duplicate_layer(AppState& state, std::uint64_t layer_id) {
    const model::Chapter* chapter = canvas::active_chapter(state);
    const model::Layer* found = canvas::find_active_layer(state, layer_id);
    // Refused at the layer limit, matching the disabled "Duplicate" item.
    if (found == nullptr || chapter->layers.size() >= max_chapter_layers) return;
    model::Layer copy = model::clone_layer(*found);
    // When begin_adding gives no id, nothing is added.
    const auto id = canvas::begin_adding(state);
    if (!id) return;
    copy.id = *id;
    copy.x += duplicate_offset;
    copy.y += duplicate_offset;
    copy.name += " copy";
    canvas::add_selected_layer(state, std::move(copy));
}

void restack_layer(AppState& state, std::uint64_t layer_id, bool up) {
    const auto index = layer_index(state, layer_id);
    if (!index) return;
    auto& layers = canvas::active_chapter(state)->layers;
    // Example: with 3 layers, index 2 cannot go up (3 ≥ 3) and index 0 cannot go down; no undo
    // step is recorded in either case.
    if (up ? *index + 1 >= layers.size() : *index == 0) return;
    const std::size_t other = up ? *index + 1 : *index - 1;
    history::record_undo_step(state);
    // Fetched again after the undo step instead of reusing the reference above.
    auto& stored = canvas::active_chapter(state)->layers;
    std::swap(stored[*index], stored[other]);
    canvas::mark_edited(state);
}

void toggle_layer_visible(AppState& state, std::uint64_t layer_id) {
    edit_layer(state, layer_id, [](model::Layer& layer) { layer.visible = !layer.visible; });
}

void toggle_layer_locked(AppState& state, std::uint64_t layer_id) {
    edit_layer(state, layer_id, [](model::Layer& layer) { layer.locked = !layer.locked; });
}

void detach_bubble(AppState& state, std::uint64_t layer_id) {
    const model::Layer* found = canvas::find_active_layer(state, layer_id);
    // Only text layers carry the cluster fields, so other kinds are ignored.
    if (found == nullptr || !std::holds_alternative<model::Text>(found->kind)) return;
    edit_layer(state, layer_id, [](model::Layer& layer) {
        model::TextStyle& style = std::get<model::Text>(layer.kind).style;
        style.cluster_id.reset();
        style.neighbours.clear();
    });
}

void blend_edges(AppState& state, platform::GuiContext& gui, std::uint64_t layer_id) {
    const model::Layer* found = canvas::find_active_layer(state, layer_id);
    // Locked layers and non-image layers are ignored; the asset must exist because its size bounds
    // the clip.
    if (found == nullptr || found->locked) return;
    const auto* image = std::get_if<model::Image>(&found->kind);
    if (image == nullptr) return;
    const auto& assets = state.story.assets;
    const auto asset = std::ranges::find(assets, image->asset_id, &model::Asset::id);
    if (asset == assets.end()) return;

    // An existing clip keeps its backing settings; only `enabled` is forced on.
    model::BackingSettings backing = image->clip ? image->clip->edge.backing : default_blend_backing();
    backing.enabled = true;
    // Edited as a copy, so a failure leaves the stored layer untouched and the result can be
    // compared with the original.
    model::Layer changed = model::clone_layer(*found);
    if (auto applied = canvas::set_clip_edge(changed, asset->width, asset->height, backing); !applied) {
        // On failure the message goes to error_message and nothing else changes, not even the
        // selection.
        state.error_message = applied.error().message();
        return;
    }
    // The layer is selected even when the backing was already on and nothing changes.
    select_layer(state, layer_id);
    // Undo, store, edit mark and scene match happen only for a real change.
    if (!model::layers_equal(changed, *found)) {
        history::record_undo_step(state);
        *canvas::find_active_layer(state, layer_id) = std::move(changed);
        canvas::mark_edited(state);
        cutout_ui::start_scene_match(state, gui, layer_id, false);
    }
    // The properties panel shows the backing controls open.
    ui_memory::store(state.ui_memory, ui_memory::key("open_backing", state.story_generation, layer_id), true);
}

void add_motion(AppState& state, std::uint64_t layer_id) {
    const auto index = layer_index(state, layer_id);
    if (!index) return;
    const model::Layer& layer = canvas::active_chapter(state)->layers[*index];
    if (!std::holds_alternative<model::Image>(layer.kind)) return;
    // The reach is measured from the longer side and added on every edge.
    const float reach = std::max(layer.width, layer.height) * motion_reach;
    const geometry::Rect rect{layer.x - reach, layer.y - reach, layer.width + 2.0f * reach,
                              layer.height + 2.0f * reach};
    model::Motion lines;
    lines.source_layer = layer_id;
    // The layer's own index is passed as the insert position.
    effects_ui::add_effect_layer(state, "Action lines", rect, lines, *index);
}

}  // namespace app::context_ui
