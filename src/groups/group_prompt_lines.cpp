/*
 * Builds the newline-joined prompt text naming every group whose member list of the given kind
 * holds an id.
 */
#include "groups/group_prompt_lines.hpp"

#include "base/trim.hpp"

namespace groups {

std::string group_prompt_lines(const model::Story& story, GroupMemberKind kind, std::uint64_t member_id) {
    std::string lines;
    bool first = true;
    for (const model::WorldGroup& group : story.groups) {
        if (!group_has_member(group, kind, member_id)) continue;
        // The separator goes before every line but the first, so the text never starts or ends
        // with a newline.
        if (!first) lines += '\n';
        first = false;
        lines += group.name;
        const std::string_view description = base::trim(group.description);
        if (!description.empty()) {
            lines += ": ";
            lines += description;
        }
    }
    return lines;
}

}  // namespace groups
