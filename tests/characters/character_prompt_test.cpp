/*
 * Tests for the text prompt built from a character and its story. character_prompt joins labelled
 * blocks with blank lines in a fixed order: visual style, character, appearance, selected outfit,
 * palette, notes, keep consistent, direction, avoid, the image request chosen by the prompt kind,
 * scene, references and affiliations. Every value is trimmed, blank values are dropped, and a
 * block with nothing left is left out. The smaller helpers tested here produce single pieces of
 * that output: the visual style, one labelled line, the reference image ids and the reference note
 * lines.
 */
#include <gtest/gtest.h>

#include <string>

#include "characters/character_prompt.hpp"
#include "characters/prompt_text.hpp"
#include "characters/reference_ids.hpp"
#include "model/story.hpp"

namespace {

using characters::CharacterPromptKind;

// The request sentences that character_prompt puts under IMAGE REQUEST for each kind. The tests
// compare them literally, so a wording change must be made here as well.
constexpr const char* portrait_sentence =
    "Create a clear chest-up character portrait with a readable face and silhouette, a neutral background, and no "
    "lettering. Preserve the specified identity, proportions, palette, and outfit.";
constexpr const char* turnaround_sentence =
    "Create a character turnaround sheet: full-body front, side, and back views of the SAME character at the same "
    "scale, with consistent proportions and the selected outfit. Use neutral poses and a plain background. No "
    "lettering or speech bubbles.";
constexpr const char* expressions_sentence =
    "Create an expression reference sheet of the SAME character: neutral, happy, angry, sad, surprised, and "
    "determined. Keep the face, hairstyle, age, and palette consistent across all views. Plain background; no "
    "lettering.";
constexpr const char* scene_sentence =
    "Create a webtoon illustration of this character in the scene below. Preserve the character's identity, "
    "proportions, palette, and selected outfit. Leave dialogue and speech bubbles for lettering in Inkvale.";
// The reference block. It appears when the character has references or an image of its own, even
// if no reference has notes.
constexpr const char* reference_text =
    "REFERENCE IMAGES\nUse the character reference images I attach as visual anchors. Match the same character "
    "rather than redesigning them.";

// Id 7 is the id the Couriers group lists, so a character built from this joins that group. Every
// prompt field is left empty.
model::Asset blank_character() {
    model::Asset character;
    character.id = 7;
    character.kind = model::AssetKind::Character;
    return character;
}

// Every prompt field filled, with white space around the values.
model::Asset full_character() {
    model::Asset c = blank_character();
    // The spaces around the name are trimmed, giving "Name: Mira".
    c.name = " Mira ";
    c.notes = "Scar on left hand";
    c.prompt = " Soft light ";
    c.width = 100;
    c.height = 200;
    model::CharacterProfile& p = c.character;
    // The tagline is printed under the label "Concept".
    p.tagline = "Courier";
    p.role = "Lead";
    p.age = "24";
    p.gender = model::Gender::Female;
    p.pronouns = "she/her";
    p.personality = "Stubborn";
    p.backstory = "Never part of the prompt";
    p.relationships = "Nor this";
    p.face = "Narrow";
    p.hair = "Short, dark";
    p.eyes = "Grey";
    p.skin = "Olive";
    p.build = "Slim";
    p.distinguishing_features = "Freckles";
    p.consistency = "Coat always charcoal";
    p.avoid = "Hats";
    // active_outfit 1 selects "Rain", and its description is trimmed to "Long raincoat".
    p.outfits = {{"Street", "Old coat"}, {"Rain", " Long raincoat "}};
    p.active_outfit = 1;
    // A swatch prints as # and the hex of its r, g and b, with alpha dropped: 10, 171, 255 give
    // #0AABFF. A swatch with a blank name prints the hex alone.
    p.palette = {{" Coat ", {10, 171, 255, 128}}, {"  ", {0, 0, 0, 255}}};
    // Id 20 appears twice. Both notes are printed, but reference_asset_ids lists the id only once.
    // The empty label on 21 falls back to "Reference", and 22 has no note, so it gives no line.
    p.references = {{20, " Profile ", " Left side "}, {21, "", "Back view"}, {20, "Again", "Repeated"}, {22, "", ""}};
    return c;
}

// Only Couriers contains id 7, so the Others group never shows up. The visual style and the group
// description both need trimming.
model::Story story_with_group() {
    model::Story story;
    story.visual_style = "  Ink and rain  ";
    model::WorldGroup couriers;
    couriers.name = "Couriers";
    couriers.description = " Night runners ";
    couriers.character_ids = {7};
    model::WorldGroup others;
    others.name = "Others";
    others.character_ids = {8};
    story.groups = {couriers, others};
    return story;
}

// A fully filled character produces every block, in this order. Palette, reference notes and
// affiliations each give one line per item.
TEST(CharacterPrompt, FullCharacterInBlockOrder) {
    const std::string expected =
        "STORY VISUAL STYLE\nInk and rain\n\n"
        "CHARACTER\nName: Mira\nConcept: Courier\nRole: Lead\nAge: 24\nPersonality / body language: Stubborn\n"
        "Gender: Female\n\n"
        "APPEARANCE\nFace: Narrow\nHair: Short, dark\nEyes: Grey\nSkin: Olive\nBuild / silhouette: Slim\n"
        "Distinguishing features: Freckles\n\n"
        "SELECTED OUTFIT\nRain: Long raincoat\n\n"
        "COLOR PALETTE\nCoat: #0AABFF\n#000000\n\n"
        "CONTINUITY NOTES\nScar on left hand\n\n"
        "KEEP CONSISTENT\nCoat always charcoal\n\n"
        "ADDITIONAL DIRECTION\nSoft light\n\n"
        "AVOID\nHats\n\n"
        "IMAGE REQUEST\n" +
        std::string(scene_sentence) +
        "\n\n"
        "SCENE / POSE\nOn the platform\n\n" +
        reference_text +
        "\n\n"
        "Profile: Left side\nReference: Back view\nAgain: Repeated\n\n"
        "AFFILIATIONS\nCouriers: Night runners";
    // The pose text is trimmed, including its trailing newline.
    EXPECT_EQ(characters::character_prompt(story_with_group(), full_character(), CharacterPromptKind::Scene,
                                           "  On the platform\n"),
              expected);
}

// With only white space everywhere, including a tab, each kind yields just its request, with no
// leading or trailing separator.
TEST(CharacterPrompt, BlankCharacterGivesOnlyTheRequest) {
    const std::vector<std::pair<CharacterPromptKind, const char*>> kinds{
        {CharacterPromptKind::Portrait, portrait_sentence},
        {CharacterPromptKind::Turnaround, turnaround_sentence},
        {CharacterPromptKind::Expressions, expressions_sentence},
        {CharacterPromptKind::Scene, scene_sentence},
    };
    model::Story story;
    story.visual_style = " \t ";
    model::Asset character = blank_character();
    character.name = "   ";
    for (const auto& [kind, sentence] : kinds) {
        EXPECT_EQ(characters::character_prompt(story, character, kind, "  "),
                  std::string("IMAGE REQUEST\n") + sentence);
    }
}

TEST(CharacterPrompt, SingleBlocks) {
    // One optional field set on a blank character, and the single block it should add.
    struct Case {
        const char* what;
        void (*prepare)(model::Asset&);
        std::string block;  // the block in front of IMAGE REQUEST ("" for none)
    };
    // The gender alone gives a CHARACTER block with no Name line, because the name is empty.
    const std::vector<Case> cases{
        {"gender alone", [](model::Asset& c) { c.character.gender = model::Gender::Male; }, "CHARACTER\nGender: Male"},
        {"swatch without name",
         [](model::Asset& c) { c.character.palette = {{"", {10, 171, 255, 128}}}; },
         "COLOR PALETTE\n#0AABFF"},
        {"outfit without name",
         [](model::Asset& c) {
             // A blank outfit name prints the trimmed description alone.
             c.character.outfits = {{" ", " Raincoat "}};
             c.character.active_outfit = 0;
         },
         "SELECTED OUTFIT\nRaincoat"},
        {"outfit without description",
         [](model::Asset& c) {
             // A blank description prints the trimmed outfit name alone.
             c.character.outfits = {{" Street ", ""}};
             c.character.active_outfit = 0;
         },
         "SELECTED OUTFIT\nStreet"},
        {"active outfit beyond the list",
         [](model::Asset& c) {
             c.character.outfits = {{"Street", "Coat"}};
             // Index 1 is past the single outfit, so no outfit block appears and the call does not
             // fail.
             c.character.active_outfit = 1;
         },
         ""},
        {"outfit set but none selected", [](model::Asset& c) { c.character.outfits = {{"Street", "Coat"}}; }, ""},
        {"pronouns, backstory and relationships are not prompted",
         [](model::Asset& c) {
             // These fields are stored on the character but never printed.
             c.character.pronouns = "they";
             c.character.backstory = "Long";
             c.character.relationships = "Many";
         },
         ""},
    };
    for (const Case& c : cases) {
        model::Asset character = blank_character();
        c.prepare(character);
        const std::string request = std::string("IMAGE REQUEST\n") + portrait_sentence;
        // An empty block means the prompt is the request alone.
        const std::string expected = c.block.empty() ? request : c.block + "\n\n" + request;
        EXPECT_EQ(characters::character_prompt(model::Story{}, character, CharacterPromptKind::Portrait, ""), expected)
            << c.what;
    }
}

// With no note the block is just reference_text. A blank label falls back to "Reference". The
// character's own image alone, with no references, also adds the block.
TEST(CharacterPrompt, ReferenceBlocks) {
    model::Asset character = blank_character();
    character.character.references = {{30, "", ""}};
    const std::string request = std::string("IMAGE REQUEST\n") + portrait_sentence;
    EXPECT_EQ(characters::character_prompt(model::Story{}, character, CharacterPromptKind::Portrait, ""),
              request + "\n\n" + reference_text);

    character.character.references = {{30, "  ", " Side "}};
    EXPECT_EQ(characters::character_prompt(model::Story{}, character, CharacterPromptKind::Portrait, ""),
              request + "\n\n" + reference_text + "\n\nReference: Side");

    model::Asset with_image = blank_character();
    with_image.width = 10;
    with_image.height = 10;
    EXPECT_EQ(characters::character_prompt(model::Story{}, with_image, CharacterPromptKind::Portrait, ""),
              request + "\n\n" + reference_text);
}

TEST(WithVisualStyle, JoinsTheTrimmedPieces) {
    struct Case {
        const char* style;
        const char* prompt;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"  Ink  ", " Body \n", "STORY VISUAL STYLE\nInk\n\nBody"},
        {"", "Body", "Body"},
        {"Ink", "\u3000", "STORY VISUAL STYLE\nInk"},
        {" ", "\n", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(characters::with_visual_style(c.style, c.prompt), c.expected) << c.style;
}

// Only the ends of the value are trimmed. The inner newline and space in "Hats\n and caps" are
// kept.
TEST(PushLabelledLine, AddsOnlyValuesThatAreNotBlank) {
    std::vector<std::string> parts;
    characters::push_labelled_line(parts, "AVOID", " \t\n");
    EXPECT_TRUE(parts.empty());
    characters::push_labelled_line(parts, "AVOID", "  Hats\n and caps ");
    EXPECT_EQ(parts, std::vector<std::string>{"AVOID\nHats\n and caps"});
}

// The character's own id comes first when it has both width and height; height 0 removes it.
// Repeated ids keep their first position.
TEST(ReferenceAssetIds, OwnImageFirstThenEachReferenceOnce) {
    model::Asset character = full_character();
    EXPECT_EQ(characters::reference_asset_ids(character), (std::vector<std::uint64_t>{7, 20, 21, 22}));
    character.height = 0;
    EXPECT_EQ(characters::reference_asset_ids(character), (std::vector<std::uint64_t>{20, 21, 22}));
    // With no own image, the character's own id referenced again is listed as an ordinary
    // reference, after the others.
    character.character.references.push_back({7, "Self", ""});
    EXPECT_EQ(characters::reference_asset_ids(character), (std::vector<std::uint64_t>{20, 21, 22, 7}));
}

// One line per reference with a non-empty note, including the repeated id 20. An empty list gives
// no lines.
TEST(ReferenceNoteLines, OneLinePerReferenceWithNotes) {
    EXPECT_EQ(characters::reference_note_lines(full_character().character.references),
              (std::vector<std::string>{"Profile: Left side", "Reference: Back view", "Again: Repeated"}));
    EXPECT_TRUE(characters::reference_note_lines({}).empty());
}

}  // namespace
