#pragma once

#include <cstdint>
#include <vector>

#include "model/world.hpp"

namespace groups {

// Which member list of a group an operation means.
enum class GroupMemberKind : std::uint8_t {
    Character,  // character_ids
    Location,   // location_ids
};

[[nodiscard]] bool group_has_member(const model::WorldGroup& group, GroupMemberKind kind, std::uint64_t id);

// Removes every occurrence of the id; a member is then appended once at the
// end, so setting an existing member moves it last.
void set_group_member(model::WorldGroup& group, GroupMemberKind kind, std::uint64_t id, bool member);

}  // namespace groups
