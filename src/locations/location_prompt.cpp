/*
 * Builds a location's prompt text. It goes through fixed labelled fields in a set order, trims
 * each value and appends the group affiliation lines under one more label.
 */
#include "locations/location_prompt.hpp"

#include <array>
#include <utility>

#include "base/trim.hpp"
#include "groups/group_prompt_lines.hpp"

namespace locations {

std::string location_prompt(const model::Story& story, const model::BackgroundLocation& location,
                            std::string_view view) {
    const model::LocationProfile& profile = location.profile;
    // The order of this array sets the order of the paragraphs.
    const std::array<std::pair<std::string_view, std::string_view>, 9> labelled{{
        {"Visual style", story.visual_style},
        {"Location", location.name},
        {"Description", profile.description},
        {"Atmosphere", profile.atmosphere},
        {"Lighting", profile.lighting},
        {"Keep consistent", profile.consistency},
        {"View", view},
        {"Instructions", profile.prompt},
        {"Avoid", profile.avoid},
    }};

    std::string prompt;
    const auto add_paragraph = [&prompt](std::string_view label, std::string_view value) {
        // Separators go only between paragraphs, so the prompt never starts with a blank line.
        if (!prompt.empty()) prompt += "\n\n";
        prompt += label;
        prompt += ": ";
        prompt += value;
    };
    for (const auto& [label, value] : labelled) {
        const std::string_view trimmed = base::trim(value);
        // Values that are empty or only whitespace are left out.
        if (!trimmed.empty()) add_paragraph(label, trimmed);
    }
    const std::string affiliations =
        groups::group_prompt_lines(story, groups::GroupMemberKind::Location, location.id);
    // The affiliation text is added as returned, without trimming.
    if (!affiliations.empty()) add_paragraph("Affiliations", affiliations);
    return prompt;
}

}  // namespace locations
