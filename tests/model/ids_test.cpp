/*
 * Tests id allocation and max_story_id. allocate_id returns the story's next_id and advances it,
 * in increasing order. It refuses, with an error and no change to the story, once next_id has
 * reached u64_max - 1. max_story_id scans every record kind that carries an id, and next_id is
 * kept even when the largest record is deleted, so ids are not reused.
 */
#include "model/ids.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "model/new_story.hpp"

namespace {

constexpr std::uint64_t u64_max = std::numeric_limits<std::uint64_t>::max();

TEST(AllocateId, HandsOutIdsInIncreasingOrder) {
    model::Story story = model::new_story("X", 1600, 9600);
    // new_story leaves next_id at 8, so the first two allocations are 8 and 9.
    EXPECT_EQ(model::allocate_id(story), 8u);
    EXPECT_EQ(model::allocate_id(story), 9u);
    EXPECT_EQ(story.next_id, 10u);
}

TEST(AllocateId, HandsOutTheLastIdThenRefusesWithoutChange) {
    model::Story story = model::new_story("X", 1600, 9600);
    story.next_id = u64_max - 2;  // 18,446,744,073,709,551,613

    // u64_max - 2 is the last id handed out; afterwards next_id is u64_max - 1.
    EXPECT_EQ(model::allocate_id(story), u64_max - 2);
    EXPECT_EQ(story.next_id, u64_max - 1);

    // Keeps a full copy so the check below proves the refusal changed nothing in the story.
    const model::Story before = story;
    const base::Result<std::uint64_t> refused = model::allocate_id(story);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message(), "Story ID space exhausted");
    EXPECT_EQ(story, before);
    EXPECT_EQ(story.next_id, u64_max - 1);
}

TEST(AllocateId, RefusesAtTheLargestValue) {
    model::Story story;
    story.next_id = u64_max;
    // At u64_max the call is refused too, and next_id does not wrap to 0.
    ASSERT_FALSE(model::allocate_id(story));
    EXPECT_EQ(story.next_id, u64_max);
}

TEST(MaxStoryId, LooksAtEveryRecordWithAnId) {
    const model::Story base_story = [] {
        model::Story story;
        story.chapters.emplace_back().id = 1;
        return story;
    }();
    // A story with no records has largest id 0.
    EXPECT_EQ(model::max_story_id(model::Story{}), 0u);
    EXPECT_EQ(model::max_story_id(base_story), 1u);

    using Place = void (*)(model::Story&, std::uint64_t);
    // Each lambda puts the id into one kind of record. The panel and layer lambdas index chapter
    // 0, which base_story provides.
    const Place places[] = {
        [](model::Story& s, std::uint64_t id) { s.chapters.emplace_back().id = id; },
        [](model::Story& s, std::uint64_t id) { s.chapters[0].panels.emplace_back().id = id; },
        [](model::Story& s, std::uint64_t id) { s.chapters[0].layers.emplace_back().id = id; },
        [](model::Story& s, std::uint64_t id) { s.assets.emplace_back().id = id; },
        [](model::Story& s, std::uint64_t id) { s.locations.emplace_back().id = id; },
        [](model::Story& s, std::uint64_t id) { s.bubble_presets.emplace_back().id = id; },
    };
    for (const Place place : places) {
        model::Story story = base_story;
        place(story, u64_max - 2);
        EXPECT_EQ(model::max_story_id(story), u64_max - 2);
    }
}

TEST(MaxStoryId, DeletingTheLargestRecordKeepsNextId) {
    model::Story story = model::new_story("X", 1600, 9600);
    // Removing the last preset lowers the largest id to 6, yet next_id stays at 8, so the next
    // allocation does not reuse a freed id.
    story.bubble_presets.pop_back();
    EXPECT_EQ(model::max_story_id(story), 6u);
    EXPECT_EQ(story.next_id, 8u);
    EXPECT_EQ(model::allocate_id(story), 8u);
}

}  // namespace
