/*
 * Tests the pure helpers behind the character gallery and card: the column layout for a given
 * width, search over the story's assets, the card's derived name, caption, colours and thumbnail,
 * and the crop that fills a card box with a picture. Two local builders make bare Character and
 * Image assets carrying only the fields these helpers read, and each test then edits fields
 * directly before calling a helper.
 */
#include "app/characters_ui/character_gallery.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/characters_ui/character_card.hpp"

namespace {

using app::characters_ui::character_card_info;
using app::characters_ui::gallery_columns;
using app::characters_ui::gallery_matches;

// Makes a Character asset with only id, name and kind set, so role, tagline, palette, references
// and pixel size stay at their defaults.
model::Asset character(std::uint64_t id, std::string name) {
    model::Asset asset;
    asset.id = id;
    asset.name = std::move(name);
    asset.kind = model::AssetKind::Character;
    return asset;
}

// Makes an unnamed Image asset whose width and height the thumbnail rules read; a 0 size counts as
// having no picture.
model::Asset image(std::uint64_t id, std::uint32_t width, std::uint32_t height) {
    model::Asset asset;
    asset.id = id;
    asset.kind = model::AssetKind::Image;
    asset.width = width;
    asset.height = height;
    return asset;
}

// The cases run from a width too narrow for two cards, which gives one column, up to 16 columns;
// card width is not simply width divided by columns, so each expected width is listed.
TEST(CharacterGallery, ColumnsAndCardWidthsFollowTheAvailableWidth) {
    const struct {
        float available;
        std::size_t columns;
        float card_width;
    } cases[] = {{500.0f, 2, 236.0f}, {740.0f, 3, 232.0f}, {1600.0f, 6, 251.3333f}, {700.0f, 2, 280.0f},
                 {100.0f, 1, 88.0f},  {4000.0f, 16, 234.25f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.available);
        const auto layout = gallery_columns(c.available);
        EXPECT_EQ(layout.columns, c.columns);
        // The tolerance of 0.01 absorbs float rounding in values such as 251.3333.
        EXPECT_NEAR(layout.card_width, c.card_width, 0.01f);
    }
}

TEST(CharacterGallery, SearchFindsNameRoleOrTaglineInAnyCaseAndKeepsStoryOrder) {
    // Asset 3 is an Image, so its name is searchable text that must never surface in the results.
    std::vector<model::Asset> assets{character(1, "Mira"), character(2, "Old Tomas"), image(3, 10, 10),
                                     character(4, "Ada")};
    assets[1].character.role = "Station master";
    assets[3].character.tagline = "Courier who never misses a train";
    // Naming the image after Mira makes "MIR" and "coat" able to hit it, proving that only
    // Character assets are searched.
    assets[2].name = "Mira's coat";
    const struct {
        const char* search;
        std::vector<std::uint64_t> ids;
    } cases[] = {{"", {1, 2, 4}},        {"   ", {1, 2, 4}}, {"  MIR ", {1}},     {"TOMAS", {2}},
                 {"  sTaTiOn ", {2}},    {"MISSES", {4}},    {"a", {1, 2, 4}},     {"coat", {}},
                 {"nobody here", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        // The ids are compared as an ordered vector, so the matches must come back in asset order;
        // "a" hits ids 1, 2 and 4 in that order.
        EXPECT_EQ(gallery_matches(assets, c.search), c.ids);
    }
}

TEST(CharacterCard, ShowsUnnamedForABlankNameAndTheRoleBeforeTheTagline) {
    model::Story story;
    // A name of only spaces counts as blank and shows as "Unnamed".
    model::Asset blank = character(1, "  ");
    blank.character.tagline = "A quiet courier";
    EXPECT_EQ(character_card_info(story, blank).name, "Unnamed");
    EXPECT_EQ(character_card_info(story, blank).caption, "A quiet courier");
    blank.character.role = "Lead";
    EXPECT_EQ(character_card_info(story, blank).caption, "Lead");
    // A role of only spaces counts as absent, so the caption falls back to the tagline.
    blank.character.role = " ";
    EXPECT_EQ(character_card_info(story, blank).caption, "A quiet courier");

    model::Asset named = character(2, " Mira ");
    // A non-blank name is passed through untrimmed.
    EXPECT_EQ(character_card_info(story, named).name, " Mira ") << "as typed";
    // Seven colours with red values 0 to 6 are added; the card keeps only the first five, so the
    // last kept has red 4.
    for (int i = 0; i < 7; ++i) named.character.palette.push_back({"", {std::uint8_t(i), 0, 0, 255}});
    const auto info = character_card_info(story, named);
    ASSERT_EQ(info.colors.size(), 5u);
    EXPECT_EQ(info.colors[4].r, 4);
}

TEST(CharacterCard, TheThumbnailIsTheOwnImageElseOnlyTheFirstReference) {
    model::Story story;
    story.assets = {image(10, 0, 0), image(11, 300, 600)};
    model::Asset mira = character(1, "Mira");
    mira.character.references = {{10, "missing size", ""}, {11, "front", ""}};
    // Asset 10 exists but has a 0x0 size, and because only the first reference is looked at, the
    // valid asset 11 behind it is ignored.
    EXPECT_FALSE(character_card_info(story, mira).thumbnail) << "a later reference is never tried";

    std::swap(mira.character.references[0], mira.character.references[1]);
    const auto first = character_card_info(story, mira).thumbnail;
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, (app::characters_ui::CardThumbnail{11, 300, 600}));

    // Once the character has a size of its own, its own id and size win over any reference.
    mira.width = 800;
    mira.height = 400;
    EXPECT_EQ(*character_card_info(story, mira).thumbnail, (app::characters_ui::CardThumbnail{1, 800, 400}));

    // A zero width alone (the height stays 400) drops the own picture, and a reference to an
    // absent id gives no thumbnail.
    mira.width = 0;
    mira.character.references = {{99, "gone", ""}};
    EXPECT_FALSE(character_card_info(story, mira).thumbnail);
}

TEST(CharacterCard, PicturesFillTheBoxKeepingThePortraitTop) {
    // A wide image loses both sides equally.
    auto cut = app::characters_ui::fill_box_cut(2.0f, 1.0f);
    // An aspect of 2 in a box of 1 shows half the width, centred: 0.25 on each side is cut.
    EXPECT_FLOAT_EQ(cut.uv_min.x, 0.25f);
    EXPECT_FLOAT_EQ(cut.uv_max.x, 0.75f);
    EXPECT_FLOAT_EQ(cut.uv_min.y, 0.0f);
    EXPECT_FLOAT_EQ(cut.uv_max.y, 1.0f);
    // A tall one shows half its height: 12 % of the cut half from the top.
    cut = app::characters_ui::fill_box_cut(0.5f, 1.0f);
    EXPECT_FLOAT_EQ(cut.uv_min.x, 0.0f);
    EXPECT_FLOAT_EQ(cut.uv_max.x, 1.0f);
    // The hidden height is 1 - 0.5 = 0.5; 12% of it, 0.06, goes above, so rows 0.06 to 0.56 are
    // shown.
    EXPECT_FLOAT_EQ(cut.uv_min.y, 0.06f);
    EXPECT_FLOAT_EQ(cut.uv_max.y, 0.56f);
}

}  // namespace
