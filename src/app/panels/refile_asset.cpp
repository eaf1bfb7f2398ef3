/*
 * Files a new image for an existing asset under a fresh id. refile_asset reserves the id on a
 * scratch story and records the undo step. It then either overwrites an imageless asset and
 * rewrites every reference to it through move_asset_references, or appends a copy beside an asset
 * that has an image and files the copy into the same location and groups. Finally it stores the
 * bytes in the image store under the new id and marks the story edited.
 */
#include "app/panels/refile_asset.hpp"

#include <algorithm>
#include <memory>
#include <utility>
#include <variant>

#include "app/app_state.hpp"
#include "app/history/history.hpp"
#include "app/location_workspace/file_background.hpp"
#include "locations/location_images.hpp"
#include "model/copies.hpp"
#include "model/ids.hpp"

namespace app::panels {

namespace {

// Replaces every occurrence, so an id listed twice is renamed twice.
void rename_ids(std::vector<std::uint64_t>& ids, std::uint64_t from, std::uint64_t to) {
    std::ranges::replace(ids, from, to);
}

}  // namespace

void move_asset_references(model::Story& story, std::uint64_t from, std::uint64_t to) {
    for (model::BackgroundLocation& location : story.locations) rename_ids(location.asset_ids, from, to);
    for (model::WorldGroup& group : story.groups) {
        rename_ids(group.character_ids, from, to);
        rename_ids(group.reference_ids, from, to);
    }
    for (model::Asset& asset : story.assets) {
        for (model::CharacterReference& reference : asset.character.references) {
            if (reference.asset_id == from) reference.asset_id = to;
        }
    }
    for (model::Chapter& chapter : story.chapters) {
        for (model::Layer& layer : chapter.layers) {
            auto* image = std::get_if<model::Image>(&layer.kind);
            if (image != nullptr && image->asset_id == from) image->asset_id = to;
        }
    }
}

base::Result<std::uint64_t> refile_asset(AppState& state, std::size_t index, std::vector<std::uint8_t> bytes,
                                         std::uint32_t width, std::uint32_t height) {
    model::Story& story = state.story;
    // The asset is copied before any change because the assignment at index below overwrites that
    // entry and push_back may reallocate the vector.
    const model::Asset existing = model::clone_asset(story.assets.at(index));
    const auto location = locations::location_of_background(story, existing.id);

    // The id is taken on a scratch story first, so that nothing changes when none is left.
    model::Story ids;
    ids.next_id = story.next_id;
    const auto id = model::allocate_id(ids);
    if (!id) return std::unexpected(id.error());
    // The undo step is recorded only once the id is known to exist, so a failed allocation leaves
    // neither an undo step nor a changed story.
    history::record_undo_step(state);
    story.next_id = ids.next_id;

    model::Asset version = model::clone_asset(existing);
    version.id = *id;
    version.width = width;
    version.height = height;
    // A width of zero marks an asset with no image yet; it is replaced in place instead of being
    // kept beside the new one.
    const bool replaces = existing.width == 0;
    if (replaces) {
        story.assets[index] = std::move(version);
        move_asset_references(story, existing.id, *id);
    } else {
        story.assets.push_back(std::move(version));
        if (existing.kind == model::AssetKind::Background) location_workspace::file_background(state, *id, location);
        for (model::WorldGroup& group : story.groups) {
            // Groups listing the old asset as a character also list the new one; reference_ids are
            // left unchanged on this path.
            if (std::ranges::find(group.character_ids, existing.id) != group.character_ids.end()) {
                group.character_ids.push_back(*id);
            }
        }
    }

    state.image_store[*id] = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    state.selected_asset = *id;
    state.dirty = true;
    ++state.edit_generation;
    state.status = "Reference added";
    return *id;
}

}  // namespace app::panels
