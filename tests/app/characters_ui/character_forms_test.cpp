/*
 * Tests the small state helpers behind the character forms, called on plain values without drawing
 * a screen. They cover adding and deleting outfits and swatches while keeping the active outfit
 * and the edited index valid. They also cover the field tables that point straight into the
 * asset's strings, the outfit combo label, and the pane fade timing per motion level. Finally they
 * cover the reference board's current image, reference removal and thumbnail strip paging.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/characters_ui/character_pane_reveal.hpp"
#include "app/characters_ui/field_grid.hpp"
#include "app/characters_ui/outfit_form.hpp"
#include "app/characters_ui/palette_form.hpp"
#include "app/characters_ui/prompt_tab.hpp"
#include "app/characters_ui/reference_board.hpp"
#include "app/characters_ui/reference_single_view.hpp"

namespace {

using namespace app::characters_ui;

// Outfits named Look 1 to Look count, with empty descriptions and no active outfit set.
model::CharacterProfile with_outfits(std::size_t count) {
    model::CharacterProfile profile;
    for (std::size_t i = 0; i < count; ++i) profile.outfits.push_back({"Look " + std::to_string(i + 1), ""});
    return profile;
}

TEST(OutfitForm, NewOutfitsAreNumberedOpenedAndActiveOnlyWhenNoneWas) {
    model::CharacterProfile empty;
    std::uint64_t index = 5;
    // The edited index moves to the new outfit's position whatever it held before, here 5.
    add_outfit(empty, index);
    ASSERT_EQ(empty.outfits.size(), 1u);
    EXPECT_EQ(empty.outfits[0].name, "Look 1");
    EXPECT_EQ(empty.outfits[0].description, "");
    EXPECT_EQ(index, 0u);
    // The first outfit becomes active because none was.
    EXPECT_EQ(empty.active_outfit, 0u);

    model::CharacterProfile two = with_outfits(2);
    two.active_outfit = 0;
    add_outfit(two, index);
    EXPECT_EQ(two.outfits[2].name, "Look 3");
    EXPECT_EQ(index, 2u);
    EXPECT_EQ(two.active_outfit, 0u) << "kept";

    model::CharacterProfile none_active = with_outfits(2);
    add_outfit(none_active, index);
    EXPECT_EQ(none_active.active_outfit, 2u);
}

TEST(OutfitForm, DeletingKeepsTheActiveOutfitAndTheEditedIndexInside) {
    // Each row gives the outfit count, the deleted position, the active outfit before and after,
    // and the edited index after; the index starts at the deleted position. An active outfit after
    // the deleted one shifts down by one, and deleting the last position moves the index up to the
    // new last.
    const struct {
        std::size_t count;
        std::uint64_t deleted;
        std::optional<std::uint64_t> active;
        std::optional<std::uint64_t> active_after;
        std::uint64_t index_after;
    } cases[] = {
        {3, 0, 2, 1, 0},                        // the same outfit stays active
        {3, 1, 1, std::nullopt, 1},             // the active one goes
        {3, 2, 0, 0, 1},                        // the last one: the index moves up
        {1, 0, 0, std::nullopt, 0},             // none left
        {3, 1, std::nullopt, std::nullopt, 1},  // nothing active
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deleted);
        model::CharacterProfile profile = with_outfits(c.count);
        profile.active_outfit = c.active;
        std::uint64_t index = c.deleted;
        // The name is captured before deleting, so the check follows the same outfit across the
        // shift.
        const std::string kept = c.active_after ? profile.outfits[*c.active].name : "";
        delete_outfit(profile, index);
        EXPECT_EQ(profile.outfits.size(), c.count - 1);
        EXPECT_EQ(profile.active_outfit, c.active_after);
        if (c.active_after) {
            EXPECT_EQ(profile.outfits[*c.active_after].name, kept);
        }
        EXPECT_EQ(index, c.index_after);
    }
}

TEST(PaletteForm, NewSwatchesAreUnnamedSageAndSelected) {
    std::vector<model::CharacterSwatch> palette{{"Coat", {10, 20, 30, 255}}};
    std::uint64_t index = 0;
    // The new swatch is appended unnamed in #829B91 and becomes the edited one.
    add_swatch(palette, index);
    ASSERT_EQ(palette.size(), 2u);
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(palette[1].name, "");
    EXPECT_EQ(swatch_hex(palette[1].color), "#829B91");
    EXPECT_EQ(swatch_hex({255, 0, 10, 3}), "#FF000A") << "alpha is not shown";

    // Deleting moves the index back into range, and on an empty palette it stays 0.
    delete_swatch(palette, index);
    EXPECT_EQ(palette.size(), 1u);
    EXPECT_EQ(index, 0u);
    delete_swatch(palette, index);
    EXPECT_TRUE(palette.empty());
    EXPECT_EQ(index, 0u);
}

TEST(FieldGrid, ChipsMarkFilledFieldsAndNotesEditTheAssetItself) {
    model::Asset mira;
    mira.character.face = "Round, freckled";
    mira.character.eyes = "Grey";
    // Whitespace-only text counts as empty, so Hair gets no dot while the filled Face and Eyes do.
    mira.character.hair = "   ";
    const auto fields = appearance_fields(mira);
    std::vector<std::string> chips;
    for (const FieldEntry& entry : fields) chips.push_back(chip_text(entry));
    EXPECT_EQ(chips, (std::vector<std::string>{"Face  ·", "Hair", "Eyes  ·", "Skin", "Build", "Signature details"}));

    // The entries hold pointers into the asset, so writing through entries 2 and 3 changes its
    // notes and prompt directly.
    const auto notes = notes_fields(mira);
    *notes[2].text = "Scar on the left hand";
    *notes[3].text = "Soft light";
    EXPECT_EQ(notes[2].label, "Continuity");
    EXPECT_EQ(mira.notes, "Scar on the left hand");
    EXPECT_EQ(mira.prompt, "Soft light");
    EXPECT_EQ(identity_fields(mira)[3].label, "Backstory");
    EXPECT_EQ(identity_fields(mira)[3].text, &mira.character.backstory);
}

TEST(PromptTab, TheOutfitComboNamesTheActiveOutfitAsTyped) {
    // An outfit with no name shows its empty name, while no active outfit or an index past the end
    // shows None.
    const std::vector<model::CharacterOutfit> outfits{{"", "plain"}, {"Rain gear", ""}};
    EXPECT_EQ(outfit_choice_text(outfits, std::nullopt), "None");
    EXPECT_EQ(outfit_choice_text(outfits, 1), "Rain gear");
    EXPECT_EQ(outfit_choice_text(outfits, 0), "");
    EXPECT_EQ(outfit_choice_text(outfits, 7), "None");
}

TEST(PaneReveal, FadesOverTheMotionLevelsDuration) {
    using app::motion::MotionLevel;
    // Off is fully opaque at once. Lively fades until about 0.18 s and Calm until about 0.12 s.
    // Halfway through, the opacity is 1 - 0.5^3 = 0.875.
    EXPECT_EQ(reveal_opacity(MotionLevel::Off, 0.0), 1.0f);
    EXPECT_FALSE(reveal_running(MotionLevel::Off, 0.0));
    EXPECT_EQ(reveal_opacity(MotionLevel::Lively, 0.0), 0.0f);
    EXPECT_TRUE(reveal_running(MotionLevel::Lively, 0.17));
    EXPECT_NEAR(reveal_opacity(MotionLevel::Lively, 0.09), 0.875f, 1e-5f);  // 1 - 0.5^3
    EXPECT_FALSE(reveal_running(MotionLevel::Lively, 0.18));
    EXPECT_EQ(reveal_opacity(MotionLevel::Lively, 5.0), 1.0f);
    EXPECT_NEAR(reveal_opacity(MotionLevel::Calm, 0.06), 0.875f, 1e-5f);
    EXPECT_FALSE(reveal_running(MotionLevel::Calm, 0.12));
}

TEST(ReferenceBoardState, TheCurrentImageIsFoundAgainOrFallsBackToTheClampedIndex) {
    const std::vector<std::uint64_t> images{7, 8, 9};
    // The selected image is found again by id first. When it is gone, image_index is used, clamped
    // to the last position: 10 becomes 2 of three images and 0 of one.
    CharacterSheetState sheet;
    sheet.image_index = 2;
    sheet.selected_image = 8;
    EXPECT_EQ(current_image_index(images, sheet), 1u);
    sheet.selected_image = 99;  // removed meanwhile
    EXPECT_EQ(current_image_index(images, sheet), 2u);
    sheet.image_index = 10;
    EXPECT_EQ(current_image_index(images, sheet), 2u);
    sheet.selected_image.reset();
    EXPECT_EQ(current_image_index({7}, sheet), 0u);
}

TEST(ReferenceBoardState, TakingAReferenceShiftsTheLaterOnesUp) {
    std::vector<model::CharacterReference> references{{1, "a", ""}, {2, "b", "n"}, {3, "c", ""}};
    // Removing position 1 returns that reference and closes the gap. A position past the end stops
    // the process with a message containing "outside".
    const model::CharacterReference taken = take_reference_at(references, 1);
    EXPECT_EQ(taken, (model::CharacterReference{2, "b", "n"}));
    EXPECT_EQ(references, (std::vector<model::CharacterReference>{{1, "a", ""}, {3, "c", ""}}));
    EXPECT_DEATH(take_reference_at(references, 2), "outside");
}

TEST(ReferenceBoardState, TheStripShowsThePageOfTheCurrentImage) {
    // Room for four 68-point thumbnails 8 points apart: (308 + 8) / 76.
    EXPECT_EQ(strip_page(308.0f, 8.0f, 5).per_page, 4u);
    // first is the current index rounded down to a multiple of per_page: 5 gives 4, 8 gives 8 and
    // 3 gives 0.
    EXPECT_EQ(strip_page(308.0f, 8.0f, 5).first, 4u) << "the 6th image shows the 5th to the 8th";
    EXPECT_EQ(strip_page(308.0f, 8.0f, 8).first, 8u) << "the 9th shows the 9th and 10th";
    EXPECT_EQ(strip_page(308.0f, 8.0f, 3).first, 0u);
    // A strip narrower than one thumbnail still holds one per page, so first equals the current
    // index.
    EXPECT_EQ(strip_page(10.0f, 8.0f, 3).per_page, 1u);
    EXPECT_EQ(strip_page(10.0f, 8.0f, 3).first, 3u);
}

}  // namespace
