#include <unordered_set>

#include "app/app_state.hpp"
#include "app/history/history.hpp"
#include "app/previews/invalidate_previews.hpp"
#include "model/copies.hpp"

namespace app::history {

void collect_snapshot_image_ids(std::unordered_set<std::uint64_t>& ids, const model::Story& story) {
    for (const model::Asset& asset : story.assets) ids.insert(asset.id);
}

void record_undo_step(AppState& state) {
    // Any step recorded elsewhere ends the merging of a preset slider drag.
    state.preset_edit_group.reset();

    // Equality stops at the first difference, so an unchanged story costs no copy.
    if (state.undo.empty() || !(state.undo.back() == state.story)) {
        state.undo.push_back(model::clone_story(state.story));
        if (state.undo.size() > max_undo_snapshots) state.undo.pop_front();
    }
    state.redo.clear();

    std::unordered_set<std::uint64_t> used;
    collect_snapshot_image_ids(used, state.story);
    for (const model::Story& snapshot : state.undo) collect_snapshot_image_ids(used, snapshot);
    std::erase_if(state.image_store, [&](const auto& entry) { return !used.contains(entry.first); });
    previews::drop_unused_asset_previews(state.previews, used);
}

}  // namespace app::history
