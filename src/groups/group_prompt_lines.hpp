#pragma once

#include <cstdint>
#include <string>

#include "groups/group_membership.hpp"
#include "model/story.hpp"

namespace groups {

// One line per group (story order) whose list of `kind` holds the id: its
// name, then ": " and the trimmed description when that is not blank. Lines
// are joined by "\n"; no group gives the empty text.
[[nodiscard]] std::string group_prompt_lines(const model::Story& story, GroupMemberKind kind, std::uint64_t member_id);

}  // namespace groups
