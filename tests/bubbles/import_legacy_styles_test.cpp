/*
 * Tests import_legacy_styles. It gives a story the three built-in presets, Webtoon Classic, Mature
 * and Casual in that order, then one preset for each further distinct look among its text layers,
 * named "Imported · " plus the layer name. Each layer's preset_id is set to its matching preset,
 * and ids come from next_id in that order. Both failures tested leave the story unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "bubbles/builtin_presets.hpp"
#include "bubbles/import_legacy_styles.hpp"
#include "model/ids.hpp"
#include "model/new_story.hpp"

namespace {

// A new 800-wide story with its presets cleared gives the import a first chapter and no presets.
model::Story story_without_presets() {
    model::Story story = model::new_story("Old", 800, 6400);
    story.bubble_presets.clear();
    return story;
}

// The id is dereferenced unchecked, and the returned reference points into the chapter's layer
// vector, so a later add can invalidate it.
model::Layer& add_text_layer(model::Story& story, const std::string& name, float size) {
    model::Layer layer;
    layer.id = *model::allocate_id(story);
    layer.name = name;
    layer.width = 300;
    layer.height = 100;
    model::Text text;
    text.text = "Words";
    text.size = size;
    text.bubble = true;
    layer.kind = text;
    return story.chapters[0].layers.emplace_back(std::move(layer));
}

// A layer that letters exactly as a preset does.
model::Layer& add_layer_like(model::Story& story, const model::BubblePreset& preset) {
    model::Layer& layer = add_text_layer(story, "Like a preset", preset.size);
    auto& text = std::get<model::Text>(layer.kind);
    text.color = preset.color;
    text.bubble = preset.bubble;
    text.style = preset.style;
    layer.opacity = preset.opacity;
    return layer;
}

std::optional<std::uint64_t> preset_of(const model::Story& story, std::size_t layer) {
    return std::get<model::Text>(story.chapters[0].layers[layer].kind).style.preset_id;
}

// First and Second share one look (size 30), Third has another (size 44), and the fourth layer
// copies built-in index 2. Three built-ins plus two imports make five presets and advance next_id
// by five.
TEST(ImportLegacyStyles, OnePresetPerDistinctLookAfterTheBuiltIns) {
    model::Story story = story_without_presets();
    add_text_layer(story, "First", 30);
    add_text_layer(story, "Second", 30);
    add_text_layer(story, "Third", 44);
    add_layer_like(story, bubbles::builtin_style(0, 2));
    const std::uint64_t first_id = story.next_id;

    ASSERT_TRUE(bubbles::import_legacy_styles(story));
    const auto& presets = story.bubble_presets;
    ASSERT_EQ(presets.size(), 5u);
    const std::vector<std::string> names = {presets[0].name, presets[1].name, presets[2].name, presets[3].name,
                                            presets[4].name};
    EXPECT_EQ(names, (std::vector<std::string>{"Webtoon Classic", "Mature", "Casual", "Imported · First",
                                               "Imported · Third"}));
    for (std::size_t i = 0; i < presets.size(); ++i) EXPECT_EQ(presets[i].id, first_id + i);
    EXPECT_EQ(story.next_id, first_id + 5);
    EXPECT_EQ(preset_of(story, 0), presets[3].id);
    EXPECT_EQ(preset_of(story, 1), presets[3].id);
    EXPECT_EQ(preset_of(story, 2), presets[4].id);
    EXPECT_EQ(preset_of(story, 3), presets[0].id) << "a look equal to a built-in links to it";
}

TEST(ImportLegacyStyles, ANewStoryShapeGetsExactlyTheUnscaledBuiltIns) {
    model::Story story = story_without_presets();
    const std::uint64_t first_id = story.next_id;
    ASSERT_TRUE(bubbles::import_legacy_styles(story));
    ASSERT_EQ(story.bubble_presets.size(), 3u);
    // Built-in indices 2, 0 and 1 give the stored order; at width 800 the scale is 1, so the
    // presets equal the unscaled styles.
    const std::size_t order[] = {2, 0, 1};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(story.bubble_presets[i], bubbles::builtin_style(first_id + i, order[i]));
    }
}

TEST(ImportLegacyStyles, LongNamesAreCutToEightyCharacters) {
    model::Story story = story_without_presets();
    std::string name;
    // "é" is two bytes, so the cut counts characters: it keeps 80 of them, 160 bytes, after the
    // prefix.
    for (int i = 0; i < 90; ++i) name += "é";
    add_text_layer(story, name, 30);
    ASSERT_TRUE(bubbles::import_legacy_styles(story));
    std::string expected = "Imported · ";
    for (int i = 0; i < 80; ++i) expected += "é";
    EXPECT_EQ(story.bubble_presets.back().name, expected);
}

TEST(ImportLegacyStyles, ALinkedStoryIsUnchanged) {
    model::Story story = model::new_story("Linked", 1600, 9600);
    // The layer already links to an existing preset, so the story must come back equal.
    add_layer_like(story, story.bubble_presets[1]).name = "Linked";
    std::get<model::Text>(story.chapters[0].layers[0].kind).style.preset_id = story.bubble_presets[1].id;
    const model::Story before = story;
    ASSERT_TRUE(bubbles::import_legacy_styles(story));
    EXPECT_EQ(story, before);
}

TEST(ImportLegacyStyles, FailuresLeaveTheStoryAsItWas) {
    model::Story exhausted = story_without_presets();
    add_text_layer(exhausted, "A", 30);
    // The import needs at least four ids here, three built-ins and one import, so it must fail
    // before changing anything.
    exhausted.next_id = std::numeric_limits<std::uint64_t>::max() - 2;  // room for two built-ins only
    model::Story before = exhausted;
    auto result = bubbles::import_legacy_styles(exhausted);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message(), "Story ID space exhausted");
    EXPECT_EQ(exhausted, before);

    model::Story full = story_without_presets();
    // Filling the list to max_bubble_presets leaves no room for the new look of size 77.
    for (std::uint64_t i = 0; i < bubbles::max_bubble_presets; ++i) {
        full.bubble_presets.push_back(bubbles::builtin_style(*model::allocate_id(full), 0));
    }
    add_text_layer(full, "New look", 77);
    before = full;
    result = bubbles::import_legacy_styles(full);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message(), "Story has too many bubble presets");
    EXPECT_EQ(full, before);
}

}  // namespace
