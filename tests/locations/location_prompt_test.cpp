/*
 * Tests that location_prompt builds its text from the story's visual style, the location's name
 * and profile, a view phrase, and the groups that list the location. Each value is trimmed, and a
 * blank value drops its whole paragraph. Paragraphs are joined by blank lines in a fixed order,
 * the profile's notes never appear, and affiliations come last.
 */
#include <gtest/gtest.h>

#include <string>

#include "locations/location_prompt.hpp"
#include "model/story.hpp"

namespace {

// Builds a WorldGroup from the four fields the prompt reads and leaves every other field at its
// default.
model::WorldGroup group(std::uint64_t id, std::string name, std::string description,
                        std::vector<std::uint64_t> location_ids) {
    model::WorldGroup g;
    g.id = id;
    g.name = std::move(name);
    g.description = std::move(description);
    g.location_ids = std::move(location_ids);
    return g;
}

// The location every test prompts for, with id 20; tests add a profile where they need one.
model::BackgroundLocation harbour() {
    model::BackgroundLocation l;
    l.id = 20;
    l.name = "Harbour";
    return l;
}

TEST(LocationPrompt, FullProfileInTableOrderWithoutNotes) {
    model::Story story;
    story.visual_style = "  Ink wash ";
    model::BackgroundLocation location = harbour();
    location.profile = {.description = " Piers at dawn ",
                        .atmosphere = "Quiet",
                        .lighting = "Low sun",
                        .consistency = "Red cranes",
                        .notes = "Never shown",
                        .prompt = "Wide view",
                        .avoid = "People"};
    // Groups 40 and 41 list location 20, so both appear under Affiliations. Group 42 lists only 21
    // and is left out. Group 41's description is only spaces, so it shows as its bare name with no
    // ": ".
    story.groups = {group(40, "Guild", "  Dock workers  ", {20}), group(41, "Empty", "   ", {20}),
                    group(42, "Other", "Not here", {21})};
    story.locations = {location};

    // The expected text shows the trimming of the style, description and view. Notes are absent,
    // and affiliations are joined by single newlines while paragraphs are separated by blank
    // lines.
    EXPECT_EQ(locations::location_prompt(story, location, "\tFrom the water "),
              "Visual style: Ink wash\n\n"
              "Location: Harbour\n\n"
              "Description: Piers at dawn\n\n"
              "Atmosphere: Quiet\n\n"
              "Lighting: Low sun\n\n"
              "Keep consistent: Red cranes\n\n"
              "View: From the water\n\n"
              "Instructions: Wide view\n\n"
              "Avoid: People\n\n"
              "Affiliations: Guild: Dock workers\nEmpty");
}

TEST(LocationPrompt, LeavesBlankParagraphsOut) {
    model::Story story;
    story.visual_style = "Ink wash";
    const model::BackgroundLocation location = harbour();
    EXPECT_EQ(locations::location_prompt(story, location, "Bird's eye"),
              "Visual style: Ink wash\n\nLocation: Harbour\n\nView: Bird's eye");

    // With no style, no name, a whitespace view and only notes set, no paragraph has content, so
    // the result is the empty string rather than stray separators.
    model::BackgroundLocation unnamed;
    unnamed.profile.notes = "Only notes";
    EXPECT_EQ(locations::location_prompt(model::Story{}, unnamed, "  "), "");
}

}  // namespace
