/*
 * Appends a world group with the default name and colour and a newly allocated id, refusing once
 * the story already holds max_groups groups.
 */
#include "groups/add_group.hpp"

#include <utility>

#include "groups/validate_groups.hpp"
#include "model/ids.hpp"

namespace groups {

base::Result<std::uint64_t> add_group(model::Story& story) {
    // The cap is checked before an id is allocated, so a full story fails without calling
    // allocate_id.
    if (story.groups.size() >= max_groups) return base::fail("This story has reached its group limit");
    const base::Result<std::uint64_t> id = model::allocate_id(story);
    if (!id) return id;

    model::WorldGroup group;
    group.id = *id;
    group.name = new_group_name;
    group.color = new_group_color;
    story.groups.push_back(std::move(group));
    return *id;
}

}  // namespace groups
