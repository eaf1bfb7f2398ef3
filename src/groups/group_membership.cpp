#include "groups/group_membership.hpp"

#include <algorithm>

namespace groups {

namespace {

// The member list of a kind, const or not as the group is.
template <typename Group>
auto& members_of(Group& group, GroupMemberKind kind) {
    return kind == GroupMemberKind::Character ? group.character_ids : group.location_ids;
}

}  // namespace

bool group_has_member(const model::WorldGroup& group, GroupMemberKind kind, std::uint64_t id) {
    const std::vector<std::uint64_t>& members = members_of(group, kind);
    return std::ranges::find(members, id) != members.end();
}

void set_group_member(model::WorldGroup& group, GroupMemberKind kind, std::uint64_t id, bool member) {
    std::vector<std::uint64_t>& members = members_of(group, kind);
    std::erase(members, id);
    if (member) members.push_back(id);
}

}  // namespace groups
