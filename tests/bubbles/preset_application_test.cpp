/*
 * Tests for moving a bubble preset's look onto text layers and for building and comparing presets.
 * text_layer_from_preset replaces a layer's whole style with the preset's, which drops the extra
 * tails and the cluster, and then refits the layer. apply_preset_to_layer keeps the cluster, the
 * number of tails and where each tip lands in the chapter. apply_preset_to_linked_layers stores an
 * edited preset in the story and restyles every layer linked to it by preset_id, or changes
 * nothing if any step fails. Layers that are not text are left alone and count as success. A
 * preset that fails validation leaves the layer or story exactly as it was.
 */
#include "bubbles/preset_application.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "bubble_test_layers.hpp"
#include "bubbles/builtin_presets.hpp"
#include "bubbles/fit_layer_to_text.hpp"
#include "bubbles/preset_look.hpp"

namespace bubbles {
namespace {

using bubbles_test::chapter_tip;
using bubbles_test::text_layer;
using bubbles_test::text_of;

// Builtin style 0 under the given id. The default of 50 is the id the LinkedLayers fixture links
// its layers to.
model::BubblePreset mature(std::uint64_t id = 50) { return builtin_style(id, 0); }

// A text layer whose per-layer details all differ from the preset's: cluster 9, a main tail, two
// extra tails with their own tips, widths and bends, and opacity 0.8. A test can then see whether
// each detail was overwritten or kept.
model::Layer pointed_layer() {
    model::Layer layer = text_layer(3, "Did you hear that? Something moved behind the curtain.");
    auto& style = text_of(layer).style;
    style.cluster_id = 9;
    style.tail = {true, {0.1f, 1.8f}, 12.0f, 0.5f};
    style.extra_tails = {{false, {-0.6f, 0.4f}, 14.0f, -0.2f}, {true, {1.5f, 1.2f}, 16.0f, 0.0f}};
    layer.opacity = 0.8f;
    return layer;
}

// The restyled layer keeps its identity (text, name, id) and takes everything else from the
// preset.
TEST(TextLayerFromPreset, TakesThePresetLookAndItsPointer) {
    model::Layer layer = pointed_layer();
    const model::Layer before = layer;
    const model::BubblePreset preset = mature();
    ASSERT_TRUE(text_layer_from_preset(layer, preset).has_value());

    // The expected style is the preset's style plus the three fields the function adds. Comparing
    // the whole style also shows that the tails and cluster come from the preset and not from the
    // layer.
    model::TextStyle expected_style = preset.style;
    expected_style.preset_id = preset.id;
    expected_style.auto_fit = true;
    expected_style.modern_layout = true;
    EXPECT_EQ(text_of(layer).style, expected_style);
    EXPECT_TRUE(text_of(layer).style.extra_tails.empty());
    EXPECT_FALSE(text_of(layer).style.cluster_id.has_value());
    EXPECT_EQ(text_of(layer).color, preset.color);
    EXPECT_EQ(text_of(layer).size, preset.size);
    EXPECT_EQ(text_of(layer).bubble, preset.bubble);
    EXPECT_EQ(layer.opacity, preset.opacity);
    EXPECT_EQ(text_of(layer).text, text_of(before).text);
    EXPECT_EQ(layer.name, before.name);
    EXPECT_EQ(layer.id, before.id);
    // Fitted exactly as fitting the restyled layer would.
    model::Layer refit = layer;
    // Fitting the result again must leave its size unchanged, so fitting is the last step and
    // nothing runs after it to move the size.
    ASSERT_TRUE(fit_layer_to_text(refit).has_value());
    EXPECT_EQ(refit.width, layer.width);
    EXPECT_EQ(refit.height, layer.height);
}

// A preset with one tail applied to a layer with three tails. The cluster and all three tails
// survive, and each tail takes the preset's width and bend.
TEST(ApplyPresetToLayer, KeepsClusterAndPointersWhereTheyWere) {
    model::Layer layer = pointed_layer();
    const model::Layer before = layer;
    model::BubblePreset preset = mature();
    // These values differ from every tail on the layer (widths 12, 14 and 16; bends 0.5, -0.2 and
    // 0.0), so each tail visibly takes them.
    preset.style.tail.width = 44.0f;
    preset.style.tail.bend = -0.25f;
    ASSERT_TRUE(apply_preset_to_layer(layer, preset).has_value());
    const auto& style = text_of(layer).style;
    EXPECT_EQ(style.preset_id, preset.id);
    EXPECT_EQ(style.cluster_id, 9u);
    EXPECT_EQ(style.font, preset.style.font);
    EXPECT_EQ(style.padding, preset.style.padding);
    ASSERT_EQ(style.extra_tails.size(), 2u);
    std::size_t i = 0;
    // tails() and tail_at(i) are paired by index, so the main tail and each extra tail are checked
    // against their own earlier version.
    for (const auto& tail : style.tails()) {
        const model::BubbleTail& old = *text_of(before).style.tail_at(i);
        EXPECT_EQ(tail.enabled, old.enabled) << i;
        EXPECT_EQ(tail.width, 44.0f) << i;
        EXPECT_EQ(tail.bend, -0.25f) << i;
        // Restyling changes the layer's size. The stored tip must therefore change so that
        // chapter_tip gives the same point, within 1e-3, before and after.
        const model::Point was = chapter_tip(before, old);
        const model::Point now = chapter_tip(layer, tail);
        EXPECT_NEAR(now.x, was.x, 1e-3f) << i;
        EXPECT_NEAR(now.y, was.y, 1e-3f) << i;
        ++i;
    }
    EXPECT_EQ(layer.opacity, preset.opacity);
}

// A shape layer passes through both functions untouched and reports success.
TEST(PresetApplication, LeavesOtherLayersAloneAndFailuresChangeNothing) {
    model::Layer shape;
    shape.kind = model::Shape{};
    const model::Layer shape_before = shape;
    EXPECT_TRUE(text_layer_from_preset(shape, mature()).has_value());
    EXPECT_TRUE(apply_preset_to_layer(shape, mature()).has_value());
    EXPECT_EQ(shape, shape_before);

    model::BubblePreset broken = mature();
    // A lettering size of 0 is refused by both functions before they write anything, so the layer
    // still equals its copy.
    broken.size = 0.0f;
    model::Layer layer = pointed_layer();
    const model::Layer before = layer;
    EXPECT_EQ(text_layer_from_preset(layer, broken).error().message(), "Invalid lettering size");
    EXPECT_EQ(apply_preset_to_layer(layer, broken).error().message(), "Invalid lettering size");
    EXPECT_EQ(layer, before);
}

// Two chapters with layers linked to preset 50, one unlinked layer and one
// linked to another preset.
class LinkedLayers : public ::testing::Test {
protected:
    // Preset 50 is linked from chapter 0 layers 10 and 11 (indices 0 and 1) and from chapter 1
    // layer 21 (index 1). Layer 12 has no link, and layer 20 links to preset 51. The restyle tests
    // check each of these positions.
    void SetUp() override {
        story.bubble_presets = {mature(50), builtin_style(51, 1)};
        story.chapters.resize(2);
        for (std::uint64_t id : {10u, 11u}) story.chapters[0].layers.push_back(linked(id, 50));
        story.chapters[0].layers.push_back(text_layer(12, "Unlinked"));
        story.chapters[1].layers.push_back(linked(20, 51));
        story.chapters[1].layers.push_back(linked(21, 50));
    }

    // A text layer with the text "Line <id>" whose preset_id points at the given preset.
    static model::Layer linked(std::uint64_t id, std::uint64_t preset) {
        model::Layer layer = text_layer(id, "Line " + std::to_string(id));
        text_of(layer).style.preset_id = preset;
        return layer;
    }

    model::Story story;
};

// Presets are matched by id. Id 99 is not in the story, so the call is refused and nothing is
// written, not even the preset.
TEST_F(LinkedLayers, MissingPresetIsRefused) {
    const model::Story before = story;
    model::BubblePreset gone = mature(99);
    EXPECT_EQ(apply_preset_to_linked_layers(story, gone).error().message(),
              "This bubble preset is no longer in the story");
    EXPECT_EQ(story, before);
}

// A new name plus a tip that normalisation discards leaves the look equal. The stored preset is
// updated, but no chapter layer changes.
TEST_F(LinkedLayers, ARenameTouchesNoLayer) {
    const model::Story before = story;
    model::BubblePreset renamed = story.bubble_presets[0];
    renamed.name = "Grown-up";
    renamed.style.tail.tip = {0.2f, 3.0f};  // normalised away
    ASSERT_TRUE(apply_preset_to_linked_layers(story, renamed).has_value());
    EXPECT_EQ(story.bubble_presets[0].name, "Grown-up");
    // The stored preset is the normalised one. Both {0.1, 1.8} in PresetLook and {0.2, 3.0} here
    // come out as {0.7, 1.5}.
    EXPECT_EQ(story.bubble_presets[0].style.tail.tip, (model::Point{0.7f, 1.5f}));
    EXPECT_EQ(story.chapters, before.chapters);
}

// A real look change (fill) is made, together with an extra tail that a preset does not keep.
TEST_F(LinkedLayers, ALookChangeRestylesEveryLinkedLayer) {
    const model::Story before = story;
    model::BubblePreset edited = story.bubble_presets[0];
    edited.style.fill = {250, 240, 200, 255};
    edited.style.extra_tails = {model::BubbleTail{}};
    ASSERT_TRUE(apply_preset_to_linked_layers(story, edited).has_value());
    EXPECT_TRUE(story.bubble_presets[0].style.extra_tails.empty());
    EXPECT_EQ(story.bubble_presets[0].style.fill, (model::Rgba{250, 240, 200, 255}));
    for (const auto& [chapter, index] : std::vector<std::pair<std::size_t, std::size_t>>{{0, 0}, {0, 1}, {1, 1}}) {
        model::Layer expected = before.chapters[chapter].layers[index];
        // Each linked layer must equal what apply_preset_to_layer gives with the stored,
        // normalised preset. The edited input is not used here.
        ASSERT_TRUE(apply_preset_to_layer(expected, story.bubble_presets[0]).has_value());
        EXPECT_EQ(story.chapters[chapter].layers[index], expected) << chapter << "/" << index;
        EXPECT_EQ(text_of(story.chapters[chapter].layers[index]).style.fill, (model::Rgba{250, 240, 200, 255}));
    }
    // The unlinked layer, the layer linked to preset 51 and preset 51 itself are all untouched.
    EXPECT_EQ(story.chapters[0].layers[2], before.chapters[0].layers[2]);
    EXPECT_EQ(story.chapters[1].layers[0], before.chapters[1].layers[0]);
    EXPECT_EQ(story.bubble_presets[1], before.bubble_presets[1]);
}

TEST_F(LinkedLayers, ALayerThatCannotBeFittedChangesNothing) {
    // Every linked layer takes the preset's size and maximum width, so a
    // preset that cannot be fitted fails on the first linked layer.
    const model::Story before = story;
    model::BubblePreset edited = story.bubble_presets[0];
    edited.style.fill = {1, 2, 3, 255};
    // Changing the fill makes this a look change, so the linked layers are reached. A maximum
    // width of 0 then makes every fit fail.
    edited.style.max_width = 0.0f;
    const auto applied = apply_preset_to_linked_layers(story, edited);
    ASSERT_FALSE(applied.has_value());
    EXPECT_EQ(applied.error().message(), "Invalid lettering size");
    // The story equals its copy, stored preset included, so nothing is written before every linked
    // layer has been fitted.
    EXPECT_EQ(story, before);
}

// Building a preset from a layer keeps the layer's look but drops everything tied to that one
// layer: the preset link, cluster, extra tails and neighbours. It also normalises the tip and
// turns on auto_fit.
TEST(PresetLook, FromATextLayer) {
    model::Layer layer = pointed_layer();
    text_of(layer).style.preset_id = 4;
    // The neighbours are filled in only so the test can show they are cleared.
    text_of(layer).style.neighbours = {model::ClusterNeighbour{}};
    const auto preset = preset_from_text_layer(77, "Imported", layer);
    ASSERT_TRUE(preset.has_value());
    EXPECT_EQ(preset->id, 77u);
    EXPECT_EQ(preset->name, "Imported");
    EXPECT_FALSE(preset->style.preset_id.has_value());
    EXPECT_FALSE(preset->style.cluster_id.has_value());
    EXPECT_TRUE(preset->style.extra_tails.empty());
    EXPECT_TRUE(preset->style.neighbours.empty());
    EXPECT_EQ(preset->style.tail, (model::BubbleTail{true, {0.7f, 1.5f}, 12.0f, 0.5f}));
    EXPECT_TRUE(preset->style.auto_fit);
    EXPECT_EQ(preset->color, text_of(layer).color);
    EXPECT_EQ(preset->size, text_of(layer).size);
    EXPECT_EQ(preset->bubble, text_of(layer).bubble);
    EXPECT_EQ(preset->opacity, 0.8f);

    // A layer that is not text gives no preset.
    model::Layer shape;
    shape.kind = model::Shape{};
    EXPECT_FALSE(preset_from_text_layer(1, "x", shape).has_value());
}

// preset_looks_equal ignores the id and name; opacity, line spacing and colour alpha each break
// equality.
TEST(PresetLook, EqualityIgnoresIdAndNameOnly) {
    const model::BubblePreset a = mature(1);
    model::BubblePreset b = a;
    b.id = 2;
    b.name = "Other";
    EXPECT_TRUE(preset_looks_equal(a, b));
    b.opacity = 0.5f;
    EXPECT_FALSE(preset_looks_equal(a, b));
    b = a;
    // The size comparison uses float ==, so -0.0 and 0.0 count as the same look.
    b.size = -0.0f;
    model::BubblePreset zero = a;
    zero.size = 0.0f;
    EXPECT_TRUE(preset_looks_equal(zero, b)) << "-0.0 equals 0.0";
    b = a;
    b.style.line_spacing = 1.16f;
    EXPECT_FALSE(preset_looks_equal(a, b));
    b = a;
    b.color.a = 0;
    EXPECT_FALSE(preset_looks_equal(a, b));
}

}  // namespace
}  // namespace bubbles
