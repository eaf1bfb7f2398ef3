/*
 * Tests the story copy and equality helpers. clone_story and clone_layer produce records equal to
 * their source, and a change to any field at any depth makes them unequal. Image clips are shared
 * by pointer between a record and its copy, but equality compares their contents, so separate
 * identical clips are equal. Floats compare as IEEE numbers, so 0.0 equals -0.0 and NaN equals
 * nothing, not even itself. The *_differ helpers see every field, and the cloned_* helpers turn a
 * null pointer into an empty result.
 */
#include "model/copies.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "model/new_story.hpp"

namespace {

// The 10-by-10 mask needs 100 bits, so it takes two 64-bit words. Only the first word varies with
// the argument; the second is always 0x0F, and the edge settings are default.
std::shared_ptr<const model::ImageClip> make_clip(std::uint64_t first_word) {
    auto mask = std::make_shared<model::SelectionMask>();
    mask->width = 10;
    mask->height = 10;
    mask->bits = {first_word, 0x0Fu};
    return std::make_shared<model::ImageClip>(model::ImageClip{mask, {}});
}

// Every layer built here shares the same name and geometry, so two layers differ only in id and
// kind.
model::Layer layer_of(std::uint64_t id, model::LayerKind kind) {
    model::Layer layer;
    layer.id = id;
    layer.name = "layer";
    layer.x = 10.0f;
    layer.y = 20.0f;
    layer.width = 300.0f;
    layer.height = 200.0f;
    layer.kind = std::move(kind);
    return layer;
}

// A story with every kind of record filled in, so that a change anywhere shows.
model::Story full_story() {
    model::Story story = model::new_story("Lantern Harbor", 800, 6400);
    story.synopsis = "Two keepers.";
    story.visual_style = "ink wash";

    // new_story supplies chapter 0, and the change table also relies on it supplying at least
    // three panels and three bubble presets.
    model::Chapter& chapter = story.chapters[0];
    // The change lambdas and the later tests index layers by position: 0 wind effect, 1 image with
    // a clip, 2 image with a lasso mask and crop, 3 stroke, 4 text, 5 shape. Reordering these
    // pushes breaks them.
    chapter.layers.push_back(layer_of(8, model::Effect{model::Wind{}}));
    chapter.layers.push_back(
        layer_of(9, model::Image{.asset_id = 20, .mask = {}, .clip = make_clip(0xFFu), .source_rect = {}}));
    chapter.layers.push_back(layer_of(
        10, model::Image{
                .asset_id = 20, .mask = {{0, 0}, {1, 0}, {0, 1}}, .clip = {}, .source_rect = {{0, 0, 0.5f, 0.5f}}}));
    chapter.layers.push_back(layer_of(11, model::Stroke{{{0, 0}, {4, 5}, {9, 9}}, {1, 2, 3, 255}, 3.0f}));
    // The text starts from preset 0's style and gets one extra tail and one neighbour, so the
    // changes to those lists have an element to edit.
    model::Text text{"Hello", {0, 0, 0, 255}, 38.0f, true, story.bubble_presets[0].style};
    text.style.extra_tails.push_back({});
    text.style.neighbours.push_back({1, 2, 3, 4, model::BubbleShape::Speech, true});
    chapter.layers.push_back(layer_of(12, std::move(text)));
    chapter.layers.push_back(layer_of(13, model::Shape{{9, 9, 9, 9}}));

    model::Asset character;
    character.id = 14;
    character.name = "Mara";
    character.kind = model::AssetKind::Character;
    character.character.gender = model::Gender::Female;
    character.character.outfits = {{"Coat", "long grey coat"}};
    character.character.active_outfit = 0;
    character.character.palette = {{"Hair", {120, 60, 30, 255}}};
    character.character.references = {{20, "Side", "profile view"}};
    story.assets.push_back(character);
    model::Asset image;
    image.id = 20;
    image.name = "harbor.png";
    image.width = 640;
    image.height = 480;
    story.assets.push_back(image);

    // The third field holds asset ids; the "location images" change appends to it.
    model::BackgroundLocation harbor{15, "Harbor", {20}, {}};
    harbor.profile.description = "foggy";
    story.locations.push_back(harbor);
    // The trailing id lists point at records created above, so every list is non-empty for the
    // "group members" change and the groups_differ test.
    story.groups.push_back({16, "Keepers", "lamp oil", {10, 20, 30}, {20}, {14}, {15}});
    story.timeline.push_back({1, "Dawn", "The lamp goes out"});
    // One past the largest id used (20), so a changed next_id is a change to a meaningful field.
    story.next_id = 21;
    return story;
}

// Uses operator[] without bounds checks, so indices must match the layer order in full_story.
model::Layer& layer(model::Story& story, std::size_t index) { return story.chapters[0].layers[index]; }

// std::get throws bad_variant_access if the layer holds another kind, so a wrong index fails the
// test loudly instead of editing the wrong record.
template <typename Kind>
Kind& kind_of(model::Story& story, std::size_t index) {
    return std::get<Kind>(layer(story, index).kind);
}

TEST(StoryCopies, CopyEqualsSourceAndAnyChangeAtAnyDepthMakesThemUnequal) {
    const model::Story source = full_story();
    // ASSERT, not EXPECT, because every case below compares a changed clone with the source and
    // means nothing if the clone differs to begin with.
    ASSERT_EQ(model::clone_story(source), source);

    // Each entry pairs a label, streamed on failure, with a single edit that reaches one field.
    // Together they cover variant switches, optional resets, shared clips, nested styles and
    // preset data.
    const std::vector<std::pair<const char*, std::function<void(model::Story&)>>> changes = {
        {"title", [](model::Story& s) { s.title += "!"; }},
        {"next_id", [](model::Story& s) { ++s.next_id; }},
        {"chapter width", [](model::Story& s) { s.chapters[0].width = 801; }},
        {"beat y", [](model::Story& s) { s.chapters[0].panels[1].y = 2001.0f; }},
        {"layer locked", [](model::Story& s) { layer(s, 0).locked = true; }},
        {"wind curve",
         [](model::Story& s) { std::get<model::Wind>(kind_of<model::Effect>(s, 0).effect).curve = 0.3f; }},
        {"effect variant", [](model::Story& s) { kind_of<model::Effect>(s, 0).effect = model::Glint{}; }},
        {"layer kind", [](model::Story& s) { layer(s, 5).kind = model::Effect{}; }},
        {"one mask bit",
         [](model::Story& s) {
             // The clip is shared with the source and held as const, so the change copies its mask
             // and installs a new clip. The source keeps its bits.
             auto& image = kind_of<model::Image>(s, 1);
             auto mask = std::make_shared<model::SelectionMask>(*image.clip->selection);
             // Flips bit 20 of the second word, which turns 0x0F into 0x10000F.
             mask->bits[1] ^= 1u << 20;
             image.clip = std::make_shared<model::ImageClip>(model::ImageClip{mask, image.clip->edge});
         }},
        {"backing reach",
         [](model::Story& s) {
             auto& image = kind_of<model::Image>(s, 1);
             // Copies the clip by value and then replaces the pointer; the shared original is not
             // modified.
             model::ImageClip clip = *image.clip;
             clip.edge.backing.reach = 25;
             image.clip = std::make_shared<model::ImageClip>(std::move(clip));
         }},
        {"clip removed", [](model::Story& s) { kind_of<model::Image>(s, 1).clip.reset(); }},
        {"lasso point", [](model::Story& s) { kind_of<model::Image>(s, 2).mask[2].y = 0.9f; }},
        {"crop", [](model::Story& s) { kind_of<model::Image>(s, 2).source_rect.reset(); }},
        {"stroke point", [](model::Story& s) { kind_of<model::Stroke>(s, 3).points[1].x = 4.5f; }},
        {"stroke colour", [](model::Story& s) { kind_of<model::Stroke>(s, 3).color.b = 4; }},
        {"text", [](model::Story& s) { kind_of<model::Text>(s, 4).text = "Hello."; }},
        {"extra tail bend", [](model::Story& s) { kind_of<model::Text>(s, 4).style.extra_tails[0].bend = 0.1f; }},
        {"neighbour", [](model::Story& s) { kind_of<model::Text>(s, 4).style.neighbours[0].before = false; }},
        {"cluster id", [](model::Story& s) { kind_of<model::Text>(s, 4).style.cluster_id = 12; }},
        {"shape alpha", [](model::Story& s) { kind_of<model::Shape>(s, 5).color.a = 10; }},
        {"swatch channel", [](model::Story& s) { s.assets[0].character.palette[0].color.g = 61; }},
        {"outfit", [](model::Story& s) { s.assets[0].character.outfits[0].description += " "; }},
        {"active outfit", [](model::Story& s) { s.assets[0].character.active_outfit.reset(); }},
        {"gender", [](model::Story& s) { s.assets[0].character.gender = model::Gender::Male; }},
        {"reference notes", [](model::Story& s) { s.assets[0].character.references[0].notes.clear(); }},
        {"asset height", [](model::Story& s) { s.assets[1].height = 481; }},
        {"location profile", [](model::Story& s) { s.locations[0].profile.avoid = "gulls"; }},
        {"location images", [](model::Story& s) { s.locations[0].asset_ids.push_back(21); }},
        {"group colour", [](model::Story& s) { s.groups[0].color.r = 11; }},
        {"group members", [](model::Story& s) { s.groups[0].location_ids.clear(); }},
        {"timeline", [](model::Story& s) { s.timeline[0].when = "Dusk"; }},
        {"preset opacity", [](model::Story& s) { s.bubble_presets[2].opacity = 0.5f; }},
        {"preset line spacing", [](model::Story& s) { s.bubble_presets[1].style.line_spacing = 1.3f; }},
    };
    // Each case starts from a fresh clone, so exactly one edit separates copy and source.
    for (const auto& [what, change] : changes) {
        model::Story copy = model::clone_story(source);
        change(copy);
        EXPECT_NE(copy, source) << what;
    }
}

TEST(StoryCopies, CopiedImageLayerSharesItsClip) {
    const model::Story source = full_story();
    const model::Story copy = model::clone_story(source);
    const auto& original = std::get<model::Image>(source.chapters[0].layers[1].kind);
    const auto& copied = std::get<model::Image>(copy.chapters[0].layers[1].kind);
    // Cloning copies the shared pointer, not the clip it points to.
    EXPECT_EQ(copied.clip.get(), original.clip.get());

    model::Layer layer = model::clone_layer(source.chapters[0].layers[1]);
    EXPECT_EQ(std::get<model::Image>(layer.kind).clip.get(), original.clip.get());
    std::get<model::Image>(layer.kind).clip = make_clip(0x1u);  // a changed clip is a new clip
    // Replacing the copy's clip pointer leaves the source's clip untouched; its first word is
    // still 0xFF.
    EXPECT_EQ(original.clip->selection->bits[0], 0xFFu);
    // The new clip's first word is 0x1 against 0xFF, so the contents differ and the layers compare
    // unequal.
    EXPECT_FALSE(model::layers_equal(layer, source.chapters[0].layers[1]));
}

TEST(RecordEquality, SeparateButIdenticalClipsAreEqual) {
    const model::Layer a =
        layer_of(1, model::Image{.asset_id = 2, .mask = {}, .clip = make_clip(0xF0u), .source_rect = {}});
    model::Layer b = layer_of(1, model::Image{.asset_id = 2, .mask = {}, .clip = make_clip(0xF0u), .source_rect = {}});
    // The two clips are separate allocations, so pointer equality alone would call these layers
    // different.
    ASSERT_NE(std::get<model::Image>(a.kind).clip, std::get<model::Image>(b.kind).clip);
    EXPECT_TRUE(model::layers_equal(a, b));

    std::get<model::Image>(b.kind).clip = make_clip(0xF1u);
    EXPECT_FALSE(model::layers_equal(a, b));
    // layer_kinds_equal compares only the kind variants and already sees the clip difference.
    EXPECT_FALSE(model::layer_kinds_equal(a.kind, b.kind));
}

TEST(RecordEquality, FloatsCompareAsIeeeNumbers) {
    const model::Layer source = layer_of(1, model::Shape{});
    model::Layer zero = source;
    zero.x = 0.0f;
    model::Layer negative_zero = source;
    negative_zero.x = -0.0f;
    // Under IEEE comparison 0.0 == -0.0, so a sign-only difference in zero is not a change.
    EXPECT_TRUE(model::layers_equal(zero, negative_zero));

    model::Layer nan = source;
    nan.opacity = std::numeric_limits<float>::quiet_NaN();
    // NaN compares unequal to everything, so a layer holding NaN is unequal even to its own clone.
    EXPECT_FALSE(model::layers_equal(nan, model::clone_layer(nan)));

    model::Story story = model::new_story("X", 1600, 9600);
    story.chapters[0].panels[0].height = std::numeric_limits<float>::quiet_NaN();
    // The same rule holds deep inside a story, in a panel's height.
    EXPECT_NE(model::clone_story(story), story);

    model::TextStyle style;
    style.tail.tip.x = std::nanf("");
    // Even comparing one object with itself fails once a NaN is inside, because equality compares
    // fields rather than addresses.
    EXPECT_FALSE(model::text_styles_equal(style, style));
}

TEST(RecordEquality, TextStylesDifferingOnlyInNeighboursAreUnequal) {
    const model::TextStyle stored;
    model::TextStyle drawing = stored;
    drawing.neighbours.push_back({});
    // Neighbours count for in-memory equality, although the JSON tests show they are never written
    // out.
    EXPECT_FALSE(model::text_styles_equal(stored, drawing));
    EXPECT_TRUE(model::text_styles_equal(stored, model::TextStyle{}));
}

TEST(RecordEquality, DifferHelpersSeeEveryField) {
    const model::Story story = full_story();
    model::Asset asset = model::clone_asset(story.assets[0]);
    // Each helper returns false for an identical copy and true after a one-field edit.
    EXPECT_FALSE(model::assets_differ(asset, story.assets[0]));
    asset.character.references[0].label = "Front";
    EXPECT_TRUE(model::assets_differ(asset, story.assets[0]));

    model::BackgroundLocation location = story.locations[0];
    EXPECT_FALSE(model::locations_differ(location, story.locations[0]));
    location.profile.lighting = "sodium lamps";
    EXPECT_TRUE(model::locations_differ(location, story.locations[0]));

    model::WorldGroup group = story.groups[0];
    EXPECT_FALSE(model::groups_differ(group, story.groups[0]));
    // Emptying one id list is enough for groups_differ to report a difference.
    group.reference_ids = {};
    EXPECT_TRUE(model::groups_differ(group, story.groups[0]));
}

TEST(RecordCopies, OptionalCopiesKeepAbsence) {
    // A null pointer yields an empty result rather than a default record.
    EXPECT_FALSE(model::cloned_preset(nullptr));
    EXPECT_FALSE(model::cloned_panel(nullptr));

    const model::Story story = model::new_story("X", 1600, 9600);
    // With a real pointer, the result holds a record equal to the one pointed at.
    EXPECT_EQ(model::cloned_preset(&story.bubble_presets[1]), story.bubble_presets[1]);
    EXPECT_EQ(model::cloned_panel(&story.chapters[0].panels[2]), story.chapters[0].panels[2]);
}

}  // namespace
