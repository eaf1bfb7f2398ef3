/*
 * Checks model::sample_story, a fixed demonstration story with one 1600 x 5800 chapter. The tests
 * pin its counts, its ids, the coordinates its layers are built from and the link between its text
 * layers and bubble presets. They also confirm that the sample passes validate_story, is equal on
 * every call and survives a write and read through the story archive.
 */
#include "model/sample_story.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "model/validate_story.hpp"
#include "story_file/story_archive.hpp"
#include "support/temp_dir.hpp"

namespace {

// Finds a layer of the first chapter by name, using a projection on Layer::name; when nothing
// matches, the searched name is printed with the failure.
const model::Layer& layer_named(const model::Story& story, const std::string& name) {
    const auto& layers = story.chapters.at(0).layers;
    const auto found = std::ranges::find(layers, name, &model::Layer::name);
    EXPECT_NE(found, layers.end()) << name;
    return *found;
}

TEST(SampleStory, RecordCountsAndIds) {
    const model::Story story = model::sample_story();
    EXPECT_EQ(story.title, "After the rain");
    ASSERT_EQ(story.chapters.size(), 1u);
    const model::Chapter& chapter = story.chapters[0];
    EXPECT_EQ(chapter.name, "01 · The last train");
    EXPECT_EQ(chapter.width, 1600u);
    EXPECT_EQ(chapter.height, 5800u);
    EXPECT_EQ(chapter.panels.size(), 3u);
    EXPECT_EQ(chapter.layers.size(), 49u);
    EXPECT_EQ(story.assets.size(), 2u);
    EXPECT_EQ(story.bubble_presets.size(), 5u);
    EXPECT_TRUE(story.locations.empty());
    EXPECT_TRUE(story.groups.empty());
    EXPECT_TRUE(story.timeline.empty());
    EXPECT_EQ(story.next_id, 61u);

    // Collects every id the story hands out across the chapter, beats, presets, layers and assets.
    // Sorted, they must be exactly 1 to 60 with no gap or repeat, which is why next_id is 61.
    std::vector<std::uint64_t> ids{chapter.id};
    for (const model::Panel& beat : chapter.panels) ids.push_back(beat.id);
    for (const model::BubblePreset& preset : story.bubble_presets) ids.push_back(preset.id);
    for (const model::Layer& layer : chapter.layers) ids.push_back(layer.id);
    for (const model::Asset& asset : story.assets) ids.push_back(asset.id);
    std::ranges::sort(ids);
    std::vector<std::uint64_t> expected(60);
    for (std::uint64_t i = 0; i < 60; ++i) expected[i] = i + 1;
    EXPECT_EQ(ids, expected);

    // Layers take ids 8..56 in drawing order.
    for (std::size_t i = 0; i < chapter.layers.size(); ++i) EXPECT_EQ(chapter.layers[i].id, 8 + i);
    EXPECT_EQ(story.assets[0].id, 57u);
    EXPECT_EQ(story.assets[0].kind, model::AssetKind::Character);
    EXPECT_EQ(story.assets[1].id, 58u);
    EXPECT_EQ(story.assets[1].kind, model::AssetKind::Background);
    const std::vector<std::string> preset_names{"Webtoon Classic", "Mature", "Casual", "Caption", "Letter"};
    for (std::size_t i = 0; i < preset_names.size(); ++i) {
        EXPECT_EQ(story.bubble_presets[i].name, preset_names[i]);
        // The first three presets take 5 to 7, as in new_story. The last two come after the 49
        // layers and 2 assets, so i = 3 gives 5 + 54 = 59 and i = 4 gives 60.
        EXPECT_EQ(story.bubble_presets[i].id, 5 + (i < 3 ? i : i + 51));
    }
}

TEST(SampleStory, BeatsLieInsideTheChapter) {
    const model::Story story = model::sample_story();
    const auto& beats = story.chapters[0].panels;
    EXPECT_EQ(beats[0].title, "01 · A city holding its breath");
    EXPECT_EQ(beats[2].script,
              "MIRA: ‘Then I guess I’m walking.’ She turns away from the platform. Across the street, a café light "
              "flickers on.");
    for (const model::Panel& beat : beats) EXPECT_LE(beat.y + beat.height, 5800.0f);
    // The last beat ends at 5400, which leaves 400 of the 5800 chapter height below it.
    EXPECT_EQ(beats.back().y + beats.back().height, 5400.0f);
}

TEST(SampleStory, ShapesAndStrokesFromTheirFormulas) {
    const model::Story story = model::sample_story();
    struct Drop {
        int n;
        model::Point from;
        model::Point to;
    };
    // Each rain stroke runs from its start point to a point 20 left and 100 down; drop 8, for
    // example, goes from (1113, 351) to (1093, 451).
    for (const Drop& drop :
         {Drop{8, {1113, 351}, {1093, 451}}, Drop{24, {757, 879}, {737, 979}}, Drop{1, {140, 260}, {120, 360}}}) {
        const model::Layer& layer = layer_named(story, "Rain " + std::to_string(drop.n));
        const auto& stroke = std::get<model::Stroke>(layer.kind);
        EXPECT_EQ(stroke.points, (std::vector<model::Point>{drop.from, drop.to})) << drop.n;
        EXPECT_EQ(stroke.color, (model::Rgba{122, 162, 169, 100}));
        EXPECT_EQ(stroke.size, 3.0f);
        EXPECT_EQ(layer.x, 0.0f);
        EXPECT_EQ(layer.width, 1400.0f);
    }

    // Buildings stand on y = 1150; each window sits 35 right and 55 down of its building's corner.
    const std::vector<std::array<float, 3>> buildings{
        {160, 610, 170}, {380, 450, 220}, {640, 700, 260}, {980, 500, 180}, {1230, 740, 170}};
    for (std::size_t i = 0; i < buildings.size(); ++i) {
        const auto [bx, by, bw] = buildings[i];
        const model::Layer& building = layer_named(story, "Building " + std::to_string(i + 1));
        const model::Layer& window = layer_named(story, "Window " + std::to_string(i + 1));
        // Each window is added straight after its building, so their ids are consecutive.
        EXPECT_EQ(building.id + 1, window.id);
        // Each triple is x, y and width, and the height follows from the 1150 ground line, so
        // building 1 at y 610 is 540 tall.
        EXPECT_EQ((std::array{building.x, building.y, building.width, building.y + building.height}),
                  (std::array{bx, by, bw, 1150.0f}));
        // Building 1 at (160, 610) puts its window at (195, 665), 35 wide and 62 tall.
        EXPECT_EQ((std::array{window.x, window.y, window.width, window.height}),
                  (std::array{bx + 35, by + 55, 35.0f, 62.0f}));
        EXPECT_EQ(std::get<model::Shape>(window.kind).color, (model::Rgba{226, 181, 112, 255}));
    }
    const model::Layer& fold = layer_named(story, "Envelope fold");
    // The envelope fold stroke has three points, unlike the two-point rain strokes.
    EXPECT_EQ(std::get<model::Stroke>(fold.kind).points.size(), 3u);
    EXPECT_EQ(fold.height, 500.0f);
}

TEST(SampleStory, TextLayersAreStyledCentredAndLinked) {
    const model::Story story = model::sample_story();
    struct Expected {
        const char* layer;
        std::uint64_t preset;
        const char* text;
    };
    // The captions link to presets 59 and 60, the two presets placed after the builtin ones;
    // Mira's line links to 5, Webtoon Classic.
    for (const Expected& e : {Expected{"Opening caption", 59, "The city always felt different\nafter the rain."},
                              Expected{"Letter caption", 60, "If you miss the last train,\nfind me."},
                              Expected{"Mira dialogue", 5, "Then I guess I’m walking."}}) {
        const model::Layer& layer = layer_named(story, e.layer);
        const auto& text = std::get<model::Text>(layer.kind);
        EXPECT_EQ(text.text, e.text);
        EXPECT_EQ(text.style.preset_id, e.preset) << e.layer;
        // Each of these text layers is centred on the 1600-wide chapter, so its x is half the
        // space left beside it.
        EXPECT_EQ(layer.x, (1600.0f - layer.width) * 0.5f) << e.layer;
        const auto preset = std::ranges::find(story.bubble_presets, e.preset, &model::BubblePreset::id);
        ASSERT_NE(preset, story.bubble_presets.end());
        // Text colour, bubble flag and shape must match the linked preset's values.
        EXPECT_EQ(text.color, preset->color) << e.layer;
        EXPECT_EQ(text.bubble, preset->bubble) << e.layer;
        EXPECT_EQ(text.style.shape, preset->style.shape) << e.layer;
    }

    const model::Layer& dialogue = layer_named(story, "Mira dialogue");
    const model::Point tip = std::get<model::Text>(dialogue.kind).style.tail.tip;
    // The tip is given as fractions of the layer's width and height, and 1.5 reaches below the
    // box. Mapped through the dialogue layer, it lands at (370, 4620); the 1e-3 margin absorbs
    // float rounding.
    EXPECT_NEAR(dialogue.x + tip.x * dialogue.width, 370.0f, 1e-3f);
    EXPECT_NEAR(dialogue.y + tip.y * dialogue.height, 4620.0f, 1e-3f);

    const model::BubblePreset& caption = story.bubble_presets[3];
    EXPECT_EQ(caption.color, (model::Rgba{243, 236, 218, 255}));
    // The caption preset draws no bubble and no tail, and its max width is well above the 640
    // default.
    EXPECT_FALSE(caption.bubble);
    EXPECT_FALSE(caption.style.tail.enabled);
    EXPECT_EQ(caption.style.max_width, 1120.0f);
    const model::BubblePreset& letter = story.bubble_presets[4];
    EXPECT_EQ(letter.style.shape, model::BubbleShape::Narration);
    EXPECT_EQ(letter.style.fill, (model::Rgba{242, 229, 200, 255}));
    EXPECT_EQ(letter.style.max_width, 1150.0f);
    EXPECT_FALSE(letter.style.tail.enabled);
    EXPECT_EQ(letter.color, story.bubble_presets[1].color);
}

TEST(SampleStory, IsValidAndTheSameEveryTime) {
    const model::Story story = model::sample_story();
    // The sample validates with an empty image map, with no image bytes at all.
    const base::Result<void> valid = model::validate_story(story, {});
    EXPECT_TRUE(valid.has_value()) << valid.error().message();
    // A second call must build an equal story, so nothing in the sample varies between calls.
    EXPECT_EQ(model::sample_story(), story);
}

TEST(SampleStory, SavesAndOpensEqual) {
    const model::Story story = model::sample_story();
    const test_support::TempDir dir;
    const auto path = dir / "sample.inkvale";
    // The story is written with no image bytes, so the reopened archive carries none, and its
    // story must compare equal member for member.
    const base::Result<void> written = story_file::write_story_archive(path, story, {});
    ASSERT_TRUE(written.has_value()) << written.error().message();
    const base::Result<story_file::LoadedStory> read = story_file::read_story_archive(path);
    ASSERT_TRUE(read.has_value()) << read.error().message();
    EXPECT_EQ(read->story, story);
    EXPECT_TRUE(read->images.empty());
}

}  // namespace
