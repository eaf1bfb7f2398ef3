/*
 * Builds an image-generation prompt for a character asset from its profile. Sections are collected
 * in a fixed order as separate parts, each under a heading: identity, appearance, outfit, palette,
 * notes, request, scene, references and affiliations. Blank fields are left out of the label
 * lines. The joined text is then wrapped with the story's visual style.
 */
#include "characters/character_prompt.hpp"

#include <initializer_list>
#include <utility>
#include <vector>

#include <fmt/core.h>

#include "base/trim.hpp"
#include "characters/prompt_text.hpp"
#include "characters/reference_ids.hpp"
#include "groups/group_prompt_lines.hpp"

namespace characters {

namespace {

using Labelled = std::pair<std::string_view, std::string_view>;

// Added only when the character has reference images, ahead of any notes about those references.
constexpr std::string_view reference_images_text =
    "REFERENCE IMAGES\n"
    "Use the character reference images I attach as visual anchors. Match the same character rather than "
    "redesigning them.";

// One instruction per prompt kind; only Scene also adds a scene section later.
std::string_view request_sentence(CharacterPromptKind kind) {
    switch (kind) {
    case CharacterPromptKind::Portrait:
        return "Create a clear chest-up character portrait with a readable face and silhouette, a neutral "
               "background, and no lettering. Preserve the specified identity, proportions, palette, and outfit.";
    case CharacterPromptKind::Turnaround:
        return "Create a character turnaround sheet: full-body front, side, and back views of the SAME character "
               "at the same scale, with consistent proportions and the selected outfit. Use neutral poses and a "
               "plain background. No lettering or speech bubbles.";
    case CharacterPromptKind::Expressions:
        return "Create an expression reference sheet of the SAME character: neutral, happy, angry, sad, "
               "surprised, and determined. Keep the face, hairstyle, age, and palette consistent across all "
               "views. Plain background; no lettering.";
    case CharacterPromptKind::Scene:
        return "Create a webtoon illustration of this character in the scene below. Preserve the character's "
               "identity, proportions, palette, and selected outfit. Leave dialogue and speech bubbles for "
               "lettering in Inkvale.";
    }
    // Reached only for a value outside the enum's named cases, giving an empty sentence.
    return {};
}

// "Label: value" lines for the values that are not blank, joined by "\n".
std::string labelled_lines(std::initializer_list<Labelled> fields) {
    // Values are trimmed and blank ones skipped; for example, {Role, " pilot "} and {Age, " "}
    // give just "Role: pilot".
    std::string lines;
    for (const auto& [label, value] : fields) {
        const std::string_view trimmed = base::trim(value);
        if (trimmed.empty()) continue;
        if (!lines.empty()) lines += '\n';
        lines += fmt::format("{}: {}", label, trimmed);
    }
    return lines;
}

std::string selected_outfit(const model::CharacterProfile& profile) {
    // No selected outfit, or an index past the end of the list, gives an empty section.
    if (!profile.active_outfit || *profile.active_outfit >= profile.outfits.size()) return {};
    const model::CharacterOutfit& outfit = profile.outfits[static_cast<std::size_t>(*profile.active_outfit)];
    const std::string_view name = base::trim(outfit.name);
    const std::string_view description = base::trim(outfit.description);
    // Uses whichever of name and description isn't blank; when both are present the result is
    // "name: description".
    if (name.empty()) return std::string(description);
    if (description.empty()) return std::string(name);
    return fmt::format("{}: {}", name, description);
}

// One line per swatch as uppercase hex without alpha, prefixed by the trimmed name if it has one;
// for example, "Coat" with colour (26, 43, 60) gives "Coat: #1A2B3C".
std::string palette_lines(const std::vector<model::CharacterSwatch>& palette) {
    std::string lines;
    for (const model::CharacterSwatch& swatch : palette) {
        if (!lines.empty()) lines += '\n';
        const std::string_view name = base::trim(swatch.name);
        if (!name.empty()) lines += fmt::format("{}: ", name);
        lines += fmt::format("#{:02X}{:02X}{:02X}", swatch.color.r, swatch.color.g, swatch.color.b);
    }
    return lines;
}

}  // namespace

std::string character_prompt(const model::Story& story, const model::Asset& character, CharacterPromptKind kind,
                             std::string_view scene) {
    const model::CharacterProfile& profile = character.character;
    std::vector<std::string> parts;

    std::string identity = labelled_lines({
        {"Name", character.name},
        {"Concept", profile.tagline},
        {"Role", profile.role},
        {"Age", profile.age},
        {"Personality / body language", profile.personality},
    });
    // Gender is optional; when set, Female prints as Female and any other value prints as Male.
    if (profile.gender) {
        if (!identity.empty()) identity += '\n';
        identity += profile.gender == model::Gender::Female ? "Gender: Female" : "Gender: Male";
    }
    push_labelled_line(parts, "CHARACTER", identity);
    push_labelled_line(parts, "APPEARANCE",
                       labelled_lines({
                           {"Face", profile.face},
                           {"Hair", profile.hair},
                           {"Eyes", profile.eyes},
                           {"Skin", profile.skin},
                           {"Build / silhouette", profile.build},
                           {"Distinguishing features", profile.distinguishing_features},
                       }));
    push_labelled_line(parts, "SELECTED OUTFIT", selected_outfit(profile));
    push_labelled_line(parts, "COLOR PALETTE", palette_lines(profile.palette));
    push_labelled_line(parts, "CONTINUITY NOTES", character.notes);
    push_labelled_line(parts, "KEEP CONSISTENT", profile.consistency);
    push_labelled_line(parts, "ADDITIONAL DIRECTION", character.prompt);
    push_labelled_line(parts, "AVOID", profile.avoid);
    push_labelled_line(parts, "IMAGE REQUEST", request_sentence(kind));
    // The scene text is used only for the Scene kind; other kinds ignore it.
    if (kind == CharacterPromptKind::Scene) push_labelled_line(parts, "SCENE / POSE", scene);

    // The reference section depends on the character having reference asset ids, not on the note
    // lines. Any notes follow as one part joined by newlines.
    if (!reference_asset_ids(character).empty()) {
        parts.emplace_back(reference_images_text);
        const std::vector<std::string> notes = reference_note_lines(profile.references);
        if (!notes.empty()) {
            std::string joined;
            for (const std::string& line : notes) {
                if (!joined.empty()) joined += '\n';
                joined += line;
            }
            parts.push_back(std::move(joined));
        }
    }
    // Affiliations come last, after the references, from group_prompt_lines for this character's
    // id.
    push_labelled_line(parts, "AFFILIATIONS",
                       groups::group_prompt_lines(story, groups::GroupMemberKind::Character, character.id));

    // The visual style wraps the whole joined text, not each part.
    return with_visual_style(story.visual_style, join_parts(parts));
}

}  // namespace characters
