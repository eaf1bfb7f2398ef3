/*
 * Checks model::new_story, which builds a fresh story with one chapter sized to the requested
 * canvas, three empty beats at fixed positions and three bubble presets scaled to the chapter
 * width. Ids are handed out in a fixed order: chapter 1, beats 2 to 4 and presets 5 to 7. That
 * leaves next_id at 8, one past the largest id that max_story_id reports.
 */
#include "model/new_story.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "bubbles/builtin_presets.hpp"
#include "model/ids.hpp"

namespace {

struct CanvasSize {
    std::uint32_t width;
    std::uint32_t height;
};

class NewStoryTest : public ::testing::TestWithParam<CanvasSize> {};

// Runs once for each wizard size; the beat positions stay the same for every size while the preset
// measures scale.
TEST_P(NewStoryTest, BuildsChapterBeatsAndScaledPresets) {
    const CanvasSize size = GetParam();
    const model::Story story = model::new_story("X", size.width, size.height);

    EXPECT_EQ(story.version, 9u);
    EXPECT_EQ(story.title, "X");
    EXPECT_TRUE(story.synopsis.empty());
    EXPECT_TRUE(story.visual_style.empty());
    EXPECT_TRUE(story.assets.empty());
    EXPECT_TRUE(story.locations.empty());
    EXPECT_TRUE(story.groups.empty());
    EXPECT_TRUE(story.timeline.empty());
    EXPECT_EQ(story.next_id, 8u);

    ASSERT_EQ(story.chapters.size(), 1u);
    const model::Chapter& chapter = story.chapters[0];
    EXPECT_EQ(chapter.id, 1u);
    EXPECT_EQ(chapter.name, "Chapter 01");
    EXPECT_EQ(chapter.width, size.width);
    EXPECT_EQ(chapter.height, size.height);
    EXPECT_TRUE(chapter.layers.empty());

    struct Beat {
        std::uint64_t id;
        const char* title;
        float y;
    };
    constexpr std::array<Beat, 3> beats{{{2, "The opening", 200.0f},
                                         {3, "The moment", 2000.0f},
                                         {4, "What happens next", 3900.0f}}};
    ASSERT_EQ(chapter.panels.size(), beats.size());
    for (std::size_t i = 0; i < beats.size(); ++i) {
        const model::Panel& panel = chapter.panels[i];
        EXPECT_EQ(panel.id, beats[i].id);
        EXPECT_EQ(panel.title, beats[i].title);
        EXPECT_EQ(panel.y, beats[i].y);
        // Beats do not scale with the canvas, so the last one ends at 3900 + 1500 = 5400 on every
        // canvas.
        EXPECT_EQ(panel.height, 1500.0f);
        EXPECT_TRUE(panel.script.empty());
        EXPECT_TRUE(panel.notes.empty());
        EXPECT_TRUE(panel.prompt.empty());
    }

    // Presets are measured against an 800-wide canvas: 1600 gives 2, so size 38 becomes 76, and
    // 940 gives 1.175, so 38 becomes 44.65.
    const float scale = static_cast<float>(size.width) / 800.0f;
    constexpr std::array<const char*, 3> names{"Webtoon Classic", "Mature", "Casual"};
    ASSERT_EQ(story.bubble_presets.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const model::BubblePreset& preset = story.bubble_presets[i];
        EXPECT_EQ(preset.id, 5u + i);
        EXPECT_EQ(preset.name, names[i]);
        EXPECT_EQ(preset.size, 38.0f * scale);
        EXPECT_EQ(preset.style.max_width, 640.0f * scale);
        EXPECT_EQ(preset.style.outline_width, 2.0f * scale);
        EXPECT_EQ(preset.style.tail.width, 36.0f * scale);
        // The tail tip is not multiplied by the scale, unlike the width-based measures above.
        EXPECT_EQ(preset.style.tail.tip, (model::Point{0.7f, 1.5f}));
    }
}

INSTANTIATE_TEST_SUITE_P(WizardSizes, NewStoryTest,
                         ::testing::Values(CanvasSize{1600, 9600}, CanvasSize{800, 6400},
                                           CanvasSize{940, 8000}));

TEST(NewStory, PresetsAreTheBuiltinPresetsForTheChapterWidth) {
    const model::Story story = model::new_story("X", 940, 8000);
    ASSERT_EQ(story.bubble_presets.size(), 3u);
    // Story ids 5, 6 and 7 pair with builtin_preset arguments 2, 0 and 1, so the story does not
    // list presets in the order of that argument.
    EXPECT_EQ(story.bubble_presets[0], bubbles::builtin_preset(5, 2, 940));
    EXPECT_EQ(story.bubble_presets[1], bubbles::builtin_preset(6, 0, 940));
    EXPECT_EQ(story.bubble_presets[2], bubbles::builtin_preset(7, 1, 940));
}

TEST(NewStory, KeepsTheTitleAsGiven) {
    // The title is stored as given: an empty title is accepted and surrounding whitespace is not
    // trimmed.
    EXPECT_EQ(model::new_story("", 1600, 9600).title, "");
    EXPECT_EQ(model::new_story("  Lantern Harbor \n", 1600, 9600).title, "  Lantern Harbor \n");
}

TEST(NewStory, LargestIdIsTheLastPreset) {
    model::Story story = model::new_story("X", 1600, 9600);
    // max_story_id also counts layer ids, so a layer with id 12 raises the result above the last
    // preset's 7.
    EXPECT_EQ(model::max_story_id(story), 7u);
    model::Layer layer;
    layer.id = 12;
    story.chapters[0].layers.push_back(layer);
    EXPECT_EQ(model::max_story_id(story), 12u);
}

}  // namespace
