/*
 * Tests the timeline functions on a story whose chapters are 1, 2 and 3. The display list holds
 * the stored entries in order, then a blank entry for each chapter that has none. move_entry
 * reorders that list and writes it back as the stored timeline, returning whether anything changed
 * or an error for ids that do not exist.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/story.hpp"
#include "timeline/display_entries.hpp"
#include "timeline/entries_equal.hpp"
#include "timeline/move_entry.hpp"

namespace {

using Entries = std::vector<model::ChronologyEntry>;

// Texts default to empty, which is how blank entries for chapters without a stored entry look.
model::ChronologyEntry entry(std::uint64_t chapter_id, std::string when = {}, std::string summary = {}) {
    model::ChronologyEntry e;
    e.chapter_id = chapter_id;
    e.when = std::move(when);
    e.summary = std::move(summary);
    return e;
}

// Chapters 1, 2 and 3 in reading order.
model::Story three_chapters(Entries timeline = {}) {
    model::Story story;
    for (std::uint64_t id = 1; id <= 3; ++id) {
        model::Chapter chapter;
        chapter.id = id;
        story.chapters.push_back(chapter);
    }
    story.timeline = std::move(timeline);
    return story;
}

TEST(DisplayEntries, StoredEntriesThenBlankOnesInChapterOrder) {
    EXPECT_EQ(timeline::display_entries(three_chapters()), (Entries{entry(1), entry(2), entry(3)}));
    // Stored entries keep their own order, 3 before 1, and chapter 2 is appended blank.
    EXPECT_EQ(timeline::display_entries(three_chapters({entry(3, "Winter", "Snow"), entry(1, "Spring")})),
              (Entries{entry(3, "Winter", "Snow"), entry(1, "Spring"), entry(2)}));
}

TEST(EntriesEqual, ComparesLengthAndEveryField) {
    const Entries base{entry(1, "a", "b"), entry(2)};
    EXPECT_TRUE(timeline::entries_equal(base, base));
    EXPECT_TRUE(timeline::entries_equal(Entries{}, Entries{}));
    EXPECT_FALSE(timeline::entries_equal(base, Entries{entry(1, "a", "b")}));
    EXPECT_FALSE(timeline::entries_equal(base, Entries{entry(1, "a", "c"), entry(2)}));
    EXPECT_FALSE(timeline::entries_equal(base, Entries{entry(1, "x", "b"), entry(2)}));
    EXPECT_FALSE(timeline::entries_equal(base, Entries{entry(2), entry(1, "a", "b")}));
}

// A target names the chapter to move in front of, and no target means the end. Blank entries are
// written out too: moving 1 to the end turns the display list 1, 2, 3 into 2, 3, 1, and all three
// are stored. When nothing changes, the timeline stays empty.
TEST(MoveEntry, ReordersTheDisplayList) {
    struct Case {
        const char* what;
        Entries stored;
        std::uint64_t chapter;
        std::optional<std::uint64_t> target;
        bool changed;
        Entries result;  // the stored timeline afterwards
    };
    const std::vector<Case> cases{
        {"last chapter to the end", {}, 3, std::nullopt, false, {}},
        {"first chapter to the end", {}, 1, std::nullopt, true, {entry(2), entry(3), entry(1)}},
        {"in front of itself", {}, 2, 2, false, {}},
        {"in front of its successor", {}, 1, 2, false, {}},
        {"third before first", {}, 3, 1, true, {entry(3), entry(1), entry(2)}},
        {"stored entry keeps its texts",
         {entry(2, "Later", "Fire")},
         2,
         3,
         true,
         {entry(1), entry(2, "Later", "Fire"), entry(3)}},
        {"blank entry moves before a stored one",
         {entry(2, "Later", "Fire")},
         3,
         2,
         true,
         {entry(3), entry(2, "Later", "Fire"), entry(1)}},
    };
    for (const Case& c : cases) {
        model::Story story = three_chapters(c.stored);
        const auto changed = timeline::move_entry(story, c.chapter, c.target);
        // move_entry returns an expected-like value: a bool when it succeeds, and an error with
        // message() when it refuses.
        ASSERT_TRUE(changed.has_value()) << c.what;
        EXPECT_EQ(*changed, c.changed) << c.what;
        EXPECT_EQ(story.timeline, c.result) << c.what;
    }
}

TEST(MoveEntry, RefusesMissingChaptersWithoutChangingTheStory) {
    struct Case {
        std::uint64_t chapter;
        std::optional<std::uint64_t> target;
        const char* error;
    };
    // With both ids missing, the chapter error is the one reported, so the chapter is checked
    // before the destination.
    const std::vector<Case> cases{
        {9, 1, "Chapter no longer exists"},
        {9, std::nullopt, "Chapter no longer exists"},
        {1, 9, "Timeline destination no longer exists"},
        {9, 9, "Chapter no longer exists"},
    };
    for (const Case& c : cases) {
        model::Story story = three_chapters({entry(2, "Later")});
        const model::Story before = story;
        const auto changed = timeline::move_entry(story, c.chapter, c.target);
        ASSERT_FALSE(changed.has_value());
        EXPECT_EQ(changed.error().message(), c.error);
        // A refusal must leave every part of the story as it was, not only its timeline.
        EXPECT_EQ(story, before);
    }
}

// With one chapter, moving it to the end leaves the list as it was, so nothing is stored.
TEST(MoveEntry, SingleChapterAtTheEndIsNoChange) {
    model::Story story = three_chapters();
    story.chapters.resize(1);
    const auto changed = timeline::move_entry(story, 1, std::nullopt);
    ASSERT_TRUE(changed.has_value());
    EXPECT_FALSE(*changed);
    EXPECT_TRUE(story.timeline.empty());
}

}  // namespace
