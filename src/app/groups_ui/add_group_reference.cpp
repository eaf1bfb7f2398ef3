/*
 * Adds an imported image to a world group's references. The group is found by id, the count of 64
 * is checked and the bytes are vetted by admit_image. Only then is one undo step recorded, the
 * Image asset created and its id appended to the group. Each refusal is returned as an error
 * result, and the public wrapper copies its headline into state.error_message.
 */
#include "app/groups_ui/add_group_reference.hpp"

#include <algorithm>
#include <utility>

#include "app/app_state.hpp"
#include "app/history/history.hpp"
#include "app/import_images/image_asset.hpp"

namespace app::groups_ui {

namespace {

model::WorldGroup* find_group(model::Story& story, std::uint64_t id) {
    const auto found = std::ranges::find(story.groups, id, &model::WorldGroup::id);
    return found == story.groups.end() ? nullptr : &*found;
}

base::Result<void> add_reference(AppState& state, std::uint64_t group_id, std::vector<std::uint8_t> bytes,
                                 std::string name) {
    model::WorldGroup* group = find_group(state.story, group_id);
    if (group == nullptr) return base::fail("Choose a group");
    // A full group is refused before the image bytes are examined.
    if (group->reference_ids.size() >= max_group_references) return base::fail("Each group supports 64 references");
    const auto image = import_images::admit_image(state, bytes);
    if (!image) return std::unexpected(image.error());

    // The undo step comes after every check that changes nothing, and before both the new asset
    // and the group's list change.
    history::record_undo_step(state);
    const auto id = import_images::add_image_asset(state, std::move(bytes), std::move(name), model::AssetKind::Image,
                                                   *image);
    if (!id) return std::unexpected(id.error());
    // The asset id is appended only once add_image_asset has succeeded.
    group->reference_ids.push_back(*id);
    state.dirty = true;
    ++state.edit_generation;
    state.status = "Group reference added";
    return {};
}

}  // namespace

void add_group_reference(AppState& state, std::uint64_t group_id, std::vector<std::uint8_t> bytes, std::string name) {
    if (auto added = add_reference(state, group_id, std::move(bytes), std::move(name)); !added) {
        state.error_message = added.error().headline();
    }
}

}  // namespace app::groups_ui
