/*
 * Tests dialogue::create_bubbles, which turns the included, non-blank script passages into text
 * layers for one chapter, placed below one beat. The story it is given stays unchanged; it returns
 * the chapter index, the new layers and the next free id. Bubbles are centred on the chapter width
 * and stacked down from the beat with 32 pixels between bounds. Checks run in a fixed order and
 * the first failure's message is returned. The tests cover each refusal, the limits that are just
 * accepted, and the width and height margins measured from real bubble bounds.
 */
#include "dialogue/create_bubbles.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "compositor/lettering/bubble_outline.hpp"
#include "geometry/rect.hpp"
#include "model/new_story.hpp"

namespace {

using dialogue::DialoguePassage;
using Passages = std::vector<DialoguePassage>;

// Chapter 1 (800 x 4000) with beats 2, 3, 4 at y 200, 2000, 3900; presets
// 5 "Webtoon Classic", 6 "Mature", 7 "Casual"; next_id 8.
model::Story story_for(std::uint32_t width = 800, std::uint32_t height = 4000) {
    // The story is always made at 800 x 4000 and only then resized, so the ids listed above do not
    // depend on the size asked for.
    model::Story story = model::new_story("Dialogue", 800, 4000);
    story.chapters[0].width = width;
    story.chapters[0].height = height;
    return story;
}

Passages passages(std::initializer_list<const char*> texts) {
    Passages list;
    // Every passage built here is marked included.
    for (const char* text : texts) list.push_back({text, true});
    return list;
}

// A default record with only the id set, used to plant ids that clash with next_id.
template <typename Record>
Record with_id(std::uint64_t id) {
    Record record;
    record.id = id;
    return record;
}

const model::Text& text_of(const model::Layer& layer) { return std::get<model::Text>(layer.kind); }

TEST(CreateBubbles, StacksBubblesDownFromTheBeatCentredOnTheChapter) {
    const model::Story story = story_for();
    const model::Story before = story;
    // Chapter 1, beat 2 at y 200, preset 6, which is "Mature" at index 1 of bubble_presets.
    const auto result = dialogue::create_bubbles(story, 1, 2, 6, passages({"MIRA: Hello.", "JON: Hi there!", "Rain."}));
    ASSERT_TRUE(result.has_value()) << result.error().message();
    EXPECT_EQ(story, before);
    EXPECT_EQ(result->chapter_index, 0u);
    // The three layers take ids 8, 9 and 10, leaving next_id at 11.
    EXPECT_EQ(result->next_id, 11u);
    ASSERT_EQ(result->layers.size(), 3u);

    const std::vector<std::string> texts{"MIRA: Hello.", "JON: Hi there!", "Rain."};
    // Each bubble's top is the previous bounds' bottom plus 32, starting at the beat's y.
    float cursor = 200.0f;
    for (std::size_t k = 0; k < 3; ++k) {
        const model::Layer& layer = result->layers[k];
        EXPECT_EQ(layer.id, 8 + k);
        EXPECT_EQ(layer.name, "Dialogue " + std::to_string(k + 1));
        EXPECT_TRUE(layer.visible);
        EXPECT_FALSE(layer.locked);
        const model::Text& text = text_of(layer);
        EXPECT_EQ(text.text, texts[k]);
        EXPECT_EQ(text.style.preset_id, 6u);
        EXPECT_EQ(text.size, story.bubble_presets[1].size);
        EXPECT_EQ(text.color, story.bubble_presets[1].color);

        const geometry::Rect bounds = compositor::lettering::bubble_bounds(layer);
        // Centred on the chapter: x = (800 − width) / 2.
        EXPECT_NEAR(bounds.x, (800.0f - bounds.width) / 2.0f, 1e-3f) << k;
        EXPECT_NEAR(bounds.y, cursor, 1e-3f) << k;
        cursor += bounds.height + 32.0f;
    }
}

TEST(CreateBubbles, SkipsExcludedAndBlankPassagesAndCountsTheBatchOnly) {
    const model::Story story = story_for();
    // Excluded and whitespace-only passages are skipped, but kept text is not trimmed. Names count
    // only the bubbles made, so the third passage becomes "Dialogue 1".
    const Passages list{{"Skipped", false}, {" \n\t", true}, {"  First  ", true}, {"Second", true}};
    const auto result = dialogue::create_bubbles(story, 1, 3, 5, list);
    ASSERT_TRUE(result.has_value()) << result.error().message();
    ASSERT_EQ(result->layers.size(), 2u);
    EXPECT_EQ(result->layers[0].name, "Dialogue 1");
    EXPECT_EQ(text_of(result->layers[0]).text, "  First  ");
    EXPECT_EQ(result->layers[1].name, "Dialogue 2");
    EXPECT_EQ(result->layers[1].id, 9u);
    EXPECT_EQ(result->next_id, 10u);
}

TEST(CreateBubbles, FirstBubbleStartsAtTheBeatOrSixteenPixelsDown) {
    // A beat above 16 pixels puts the first bubble at 16, while a beat at 500 keeps its own y.
    for (const auto& [beat_y, top] :
         std::vector<std::pair<float, float>>{{0.0f, 16.0f}, {-300.0f, 16.0f}, {500.0f, 500.0f}}) {
        model::Story story = story_for();
        story.chapters[0].panels[0].y = beat_y;
        const auto result = dialogue::create_bubbles(story, 1, 2, 5, passages({"Hello."}));
        ASSERT_TRUE(result.has_value()) << result.error().message();
        EXPECT_NEAR(compositor::lettering::bubble_bounds(result->layers[0]).y, top, 1e-3f) << beat_y;
    }
}

TEST(CreateBubbles, IdsFollowNextId) {
    model::Story story = story_for();
    // Ids run on from the story's next_id, whatever the chapter holds.
    story.next_id = 100;
    const auto result = dialogue::create_bubbles(story, 1, 2, 5, passages({"A", "B", "C"}));
    ASSERT_TRUE(result.has_value()) << result.error().message();
    ASSERT_EQ(result->layers.size(), 3u);
    EXPECT_EQ(result->layers[0].id, 100u);
    EXPECT_EQ(result->layers[1].id, 101u);
    EXPECT_EQ(result->layers[2].id, 102u);
    EXPECT_EQ(result->next_id, 103u);
}

// Each case changes one thing on a fresh story and checks the message. It also checks that the
// story compares equal afterwards, so a refusal changes nothing.
TEST(CreateBubbles, RefusesWithTheFirstFailingCheck) {
    constexpr std::uint64_t max_u64 = std::numeric_limits<std::uint64_t>::max();
    struct Case {
        const char* what;
        void (*prepare)(model::Story&, Passages&);
        std::uint64_t chapter = 1;
        std::uint64_t beat = 2;
        std::uint64_t preset = 5;
        std::string message;
    };
    const std::vector<Case> cases{
        {"257 passages",
         [](model::Story&, Passages& p) {
             // All 257 passages are excluded, yet the count error wins over "nothing included", so
             // the count is checked first.
             p.assign(257, {"Hi", false});
         },
         1, 2, 5, "Review up to 256 passages at a time"},
        {"chapter gone", [](model::Story&, Passages&) {}, 9, 2, 5, "This chapter is no longer in the story"},
        {"beat gone", [](model::Story&, Passages&) {}, 1, 9, 5, "This script beat is no longer in the chapter"},
        {"beat of another chapter", [](model::Story&, Passages&) {}, 1, 1, 5,
         "This script beat is no longer in the chapter"},
        {"preset gone", [](model::Story&, Passages&) {}, 1, 2, 9, "Choose a bubble preset that is still in this story"},
        {"beat y not finite",
         [](model::Story& s, Passages&) { s.chapters[0].panels[0].y = std::numeric_limits<float>::infinity(); }, 1, 2,
         5, "Invalid chapter or beat dimensions"},
        {"chapter too narrow", [](model::Story& s, Passages&) { s.chapters[0].width = 63; }, 1, 2, 5,
         "Invalid chapter or beat dimensions"},
        {"chapter too tall", [](model::Story& s, Passages&) { s.chapters[0].height = 200'001; }, 1, 2, 5,
         "Invalid chapter or beat dimensions"},
        {"nothing included",
         [](model::Story&, Passages& p) {
             // One passage is excluded and one is blank, so nothing would be made.
             p = {{"Hi", false}, {"   ", true}};
         },
         1, 2, 5, "Include at least one passage with text"},
        {"bubble text too long",
         [](model::Story&, Passages& p) {
             // One byte over the per-bubble limit of 16,384.
             p = {{std::string(16'385, 'a'), true}};
         },
         1, 2, 5, "Keep each bubble below 16384 bytes of text"},
        {"batch text too long",
         [](model::Story&, Passages& p) {
             // Each passage passes the per-bubble check, so this refusal comes from the batch's
             // total of 8 x 16,001 = 128,008 bytes.
             p.assign(8, {std::string(16'001, 'a'), true});
         },
         1, 2, 5, "This batch contains too much text"},
        {"layer limit",
         [](model::Story& s, Passages& p) {
             // 99,999 layers plus two new ones go over the limit; the accepts test shows that
             // 99,999 plus one still passes.
             s.chapters[0].layers.resize(99'999);
             p = passages({"A", "B"});
         },
         1, 2, 5, "Chapter layer limit reached"},
        {"id space exhausted", [](model::Story& s, Passages&) { s.next_id = max_u64 - 1; }, 1, 2, 5,
         "Story ID space exhausted"},
        {"id overflow",
         [](model::Story& s, Passages& p) {
             // Starting at max − 1, two ids would overflow. Even one is refused (case above),
             // while max − 2 with one passage passes below, so next_id must stay under the
             // maximum.
             s.next_id = max_u64 - 1;
             p = passages({"A", "B"});
         },
         1, 2, 5, "Story ID space exhausted"},
        {"layer id at next_id",
         [](model::Story& s, Passages&) { s.chapters[0].layers.push_back(with_id<model::Layer>(8)); }, 1, 2, 5,
         "Story IDs need repair before adding bubbles"},
        {"asset id above next_id", [](model::Story& s, Passages&) { s.assets.push_back(with_id<model::Asset>(50)); }, 1,
         2, 5, "Story IDs need repair before adding bubbles"},
        {"location id at next_id",
         [](model::Story& s, Passages&) { s.locations.push_back(with_id<model::BackgroundLocation>(8)); }, 1, 2, 5,
         "Story IDs need repair before adding bubbles"},
        {"group id at next_id", [](model::Story& s, Passages&) { s.groups.push_back(with_id<model::WorldGroup>(8)); },
         1, 2, 5, "Story IDs need repair before adding bubbles"},
        {"preset without lettering size", [](model::Story& s, Passages&) { s.bubble_presets[0].size = 0.0f; }, 1, 2, 5,
         "Invalid lettering size"},
    };
    for (const Case& c : cases) {
        model::Story story = story_for();
        Passages list = passages({"Hello."});
        c.prepare(story, list);
        const model::Story before = story;
        const auto result = dialogue::create_bubbles(story, c.chapter, c.beat, c.preset, list);
        ASSERT_FALSE(result.has_value()) << c.what;
        EXPECT_EQ(result.error().message(), c.message) << c.what;
        EXPECT_EQ(story, before) << c.what;
    }
}

// Every limit at its accepted value together: height 200,000, 99,999 layers, next_id at max − 2,
// and 16,384 bytes of text.
TEST(CreateBubbles, AcceptsTheLimitsThemselves) {
    model::Story story = story_for(800, 200'000);
    story.chapters[0].layers.resize(99'999);
    story.next_id = std::numeric_limits<std::uint64_t>::max() - 2;
    // Every existing id sits well below next_id, so the check for ids that need repair passes.
    for (model::Layer& layer : story.chapters[0].layers) layer.id = 1000;
    std::string longest;
    while (longest.size() < 16'384) longest += "rain ";
    // Cut to exactly the per-bubble limit.
    longest.resize(16'384);
    const Passages list{{longest, true}};
    const auto result = dialogue::create_bubbles(story, 1, 2, 5, list);
    ASSERT_TRUE(result.has_value()) << result.error().message();
    EXPECT_EQ(result->next_id, std::numeric_limits<std::uint64_t>::max() - 1);
}

// The integer bounds of each bubble a batch makes, measured on a roomy chapter.
std::vector<geometry::Rect> measured_bounds(const Passages& list) {
    // A 2000 x 20000 chapter is large enough that neither the width nor the height limit can
    // interfere with measuring.
    const auto result = dialogue::create_bubbles(story_for(2000, 20000), 1, 2, 5, list);
    // EXPECT rather than ASSERT, since gtest's ASSERT cannot return from a function that returns a
    // value.
    EXPECT_TRUE(result.has_value());
    std::vector<geometry::Rect> bounds;
    for (const model::Layer& layer : result->layers) bounds.push_back(compositor::lettering::bubble_bounds(layer));
    return bounds;
}

TEST(CreateBubbles, BubbleMustFitTheChapterWidthLessThirtyTwo) {
    const Passages list = passages({"A rather long line of dialogue that makes a wide bubble indeed."});
    const std::vector<geometry::Rect> bounds = measured_bounds(list);
    ASSERT_EQ(bounds.size(), 1u);
    const auto width = static_cast<std::uint32_t>(bounds[0].width);
    // The bounds width must be a whole number so that width + 32 is an exact edge case.
    ASSERT_EQ(static_cast<float>(width), bounds[0].width);

    // Width + 32 passes and width + 31 fails: a bubble may be at most the chapter width less 32.
    EXPECT_TRUE(dialogue::create_bubbles(story_for(width + 32), 1, 2, 5, list).has_value());
    const auto narrow = dialogue::create_bubbles(story_for(width + 31), 1, 2, 5, list);
    ASSERT_FALSE(narrow.has_value());
    EXPECT_EQ(narrow.error().message(), "Bubble 1 is wider than the canvas. Choose a narrower preset.");
}

TEST(CreateBubbles, BubblesMustEndSixteenPixelsAboveTheChapterBottom) {
    const Passages list = passages({"One.", "Two, a little longer.", "Three."});
    const std::vector<geometry::Rect> bounds = measured_bounds(list);
    ASSERT_EQ(bounds.size(), 3u);
    float bottom = 200.0f;  // the beat's y
    for (const geometry::Rect& b : bounds) bottom += b.height + 32.0f;
    bottom -= 32.0f;
    // The last bubble's bottom: 200 plus every height plus 32 for each gap between bubbles.
    const auto end = static_cast<std::uint32_t>(bottom);
    ASSERT_EQ(static_cast<float>(end), bottom);

    // The chapter must reach 16 below the last bubble. end + 10 is 6 short, and end − 300 is 316
    // short, as the messages say.
    EXPECT_TRUE(dialogue::create_bubbles(story_for(800, end + 16), 1, 2, 5, list).has_value());
    const auto short_chapter = dialogue::create_bubbles(story_for(800, end + 10), 1, 2, 5, list);
    ASSERT_FALSE(short_chapter.has_value());
    EXPECT_EQ(short_chapter.error().message(),
              "These bubbles need 6 more px. Increase canvas height or include fewer passages.");
    const auto far_short = dialogue::create_bubbles(story_for(800, end - 300), 1, 2, 5, list);
    ASSERT_FALSE(far_short.has_value());
    EXPECT_EQ(far_short.error().message(),
              "These bubbles need 316 more px. Increase canvas height or include fewer passages.");
}

}  // namespace
