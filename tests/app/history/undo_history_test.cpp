/*
 * Tests the undo history. record_undo_step pushes a snapshot of the story, while undo and redo
 * swap the story with snapshots on the two stacks; the tests also cover their side effects on the
 * rest of AppState. The helpers build a fresh story, an extra chapter, and an imported Image asset
 * whose bytes sit in image_store. Cases cover skipping duplicate snapshots, the max_undo_snapshots
 * cap, NaN comparisons, and the preset-edit merge markers. Others cover dropping image bytes and
 * previews once nothing names an asset, lowering the active chapter, the edit and dirty counters,
 * and clearing canvas gestures and preview state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/app_state.hpp"
#include "app/history/history.hpp"
#include "model/ids.hpp"
#include "model/new_story.hpp"

namespace {

using app::AppState;
using app::history::max_undo_snapshots;
using app::history::record_undo_step;
using app::history::redo;
using app::history::undo;
using app::previews::PreviewKey;
using app::previews::PreviewKind;

// Wraps the bytes in the shared, immutable buffer type that image_store holds. Each call makes a
// new buffer.
story_file::ImageBytes bytes_of(std::vector<std::uint8_t> bytes) {
    return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

AppState state_with_story() {
    AppState state;
    state.story = model::new_story("History", 1600, 9600);
    return state;
}

// Copies the first chapter so its other fields stay valid, then gives it a fresh id, the name and
// no layers. The caller decides whether to add it to the story.
model::Chapter chapter_named(model::Story& story, std::string name) {
    model::Chapter chapter = story.chapters.front();
    chapter.id = *model::allocate_id(story);
    chapter.name = std::move(name);
    chapter.layers.clear();
    return chapter;
}

// An Image asset with bytes in the store, as importing an image makes it.
std::uint64_t import_image(AppState& state, std::vector<std::uint8_t> bytes) {
    model::Asset asset;
    asset.id = *model::allocate_id(state.story);
    asset.name = "Imported";
    asset.kind = model::AssetKind::Image;
    asset.width = 2;
    asset.height = 2;
    state.story.assets.push_back(asset);
    // Keyed by asset id. These are the bytes record_undo_step drops once neither the story nor any
    // snapshot names the asset.
    state.image_store[asset.id] = bytes_of(std::move(bytes));
    return asset.id;
}

// Trace: record gives undo=[S0]; the title change then undo gives story S0 and redo=[Changed].
// Recording again empties redo and pushes S0. A further record of an identical story adds nothing,
// so undo stays at 1.
TEST(RecordUndoStep, UnchangedStoryKeepsOneSnapshotAndEmptiesRedo) {
    AppState state = state_with_story();
    record_undo_step(state);
    state.story.title = "Changed";
    undo(state);
    ASSERT_EQ(state.redo.size(), 1u);

    record_undo_step(state);
    EXPECT_EQ(state.undo.size(), 1u);
    EXPECT_TRUE(state.redo.empty());
    record_undo_step(state);
    EXPECT_EQ(state.undo.size(), 1u);
    EXPECT_TRUE(state.redo.empty());
    EXPECT_EQ(state.undo.back(), state.story);
}

// With max+1 records, snapshots are taken of "start", "step 0" … "step max-1". The first one,
// "start", is pushed out, which leaves "step 0" at the front.
TEST(RecordUndoStep, ForgetsTheOldestBeyondTheLimit) {
    AppState state = state_with_story();
    state.story.title = "start";
    const std::size_t steps = max_undo_snapshots + 1;
    for (std::size_t step = 0; step < steps; ++step) {
        record_undo_step(state);
        state.story.title = "step " + std::to_string(step);
    }
    ASSERT_EQ(state.undo.size(), max_undo_snapshots);
    // Step k kept the title set by step k - 1; the snapshot of "start" is gone.
    EXPECT_EQ(state.undo.front().title, "step 0");

    // Undoing max times walks back to the oldest kept snapshot and moves every snapshot onto redo.
    for (std::size_t i = 0; i < max_undo_snapshots; ++i) undo(state);
    EXPECT_EQ(state.story.title, "step 0");
    EXPECT_TRUE(state.undo.empty());
    EXPECT_EQ(state.redo.size(), max_undo_snapshots);
    const model::Story before = state.story;
    // Undo on an empty stack must leave the story as it was.
    undo(state);
    EXPECT_EQ(state.story, before);
}

// NaN never equals itself, so the story never matches its own snapshot. The duplicate check cannot
// skip the second record, and both snapshots are kept.
TEST(RecordUndoStep, StoryWithNanIsNeverEqualToItsSnapshot) {
    AppState state = state_with_story();
    state.story.chapters.front().panels.front().y = std::numeric_limits<float>::quiet_NaN();
    record_undo_step(state);
    record_undo_step(state);
    EXPECT_EQ(state.undo.size(), 2u);
}

// Recording ends any preset edit group but, unlike undo, leaves preset_edit_break false.
TEST(RecordUndoStep, ClearsThePresetMarkerWithoutRaisingTheFlag) {
    AppState state = state_with_story();
    state.preset_edit_group = {.preset_id = 7, .control = 3};
    record_undo_step(state);
    EXPECT_FALSE(state.preset_edit_group);
    EXPECT_FALSE(state.preset_edit_break);
}

TEST(RecordUndoStep, LetsGoOfImageBytesOnlyWhenNothingNamesTheAsset) {
    AppState state = state_with_story();
    record_undo_step(state);
    const std::uint64_t image = import_image(state, {1, 2, 3});

    undo(state);  // the story no longer names the image; redo can bring it back
    EXPECT_TRUE(state.image_store.contains(image));
    // Redo then undo again: the bytes survive while the redo stack still names the asset.
    redo(state);
    undo(state);
    ASSERT_TRUE(state.image_store.contains(image));

    const PreviewKey image_key{0, PreviewKind::Image, image};
    const PreviewKey text_key{0, PreviewKind::Text, 0};
    // Preview state for the image and for an unrelated text preview; the 140 total is the two
    // cache entries, 100 + 40.
    state.previews.image_sizes[{image, state.image_store[image].get()}] = {state.image_store[image], 2, 2};
    state.previews.cache.entries[image_key] = {100, 1};
    state.previews.cache.entries[text_key] = {40, 2};
    state.previews.cache.total_bytes = 140;
    state.previews.pending = {PreviewKey{0, PreviewKind::Detail, image}, text_key};

    state.story.title = "Another edit";
    // This record empties redo, so nothing names the image any more. Its bytes, size entry,
    // 100-byte Image cache entry and pending Detail key are all expected to go, leaving a total of
    // 40 and only the text key.
    record_undo_step(state);
    EXPECT_TRUE(state.redo.empty());
    EXPECT_FALSE(state.image_store.contains(image));
    EXPECT_TRUE(state.previews.image_sizes.empty());
    EXPECT_EQ(state.previews.cache.entries.size(), 1u);
    EXPECT_TRUE(state.previews.cache.entries.contains(text_key));
    EXPECT_EQ(state.previews.cache.total_bytes, 40u);
    EXPECT_EQ(state.previews.pending, std::set<PreviewKey>{text_key});
}

// An asset removed from the story but still named by an undo snapshot must keep its bytes.
TEST(RecordUndoStep, KeepsBytesThatOnlyASnapshotNames) {
    AppState state = state_with_story();
    const std::uint64_t kept = import_image(state, {9});
    record_undo_step(state);
    state.story.assets.clear();  // only the snapshot names it now
    record_undo_step(state);
    EXPECT_TRUE(state.image_store.contains(kept));
}

// Undo with nothing to undo changes no story and counts no edit, yet it still ends the preset
// merge and raises preset_edit_break. Redo with nothing to redo leaves that flag down.
TEST(Undo, WithEmptyHistoryOnlyEndsThePresetMerge) {
    AppState state = state_with_story();
    state.preset_edit_group = {.preset_id = 9, .control = 2};
    const model::Story before = state.story;
    undo(state);
    EXPECT_EQ(state.story, before);
    EXPECT_FALSE(state.preset_edit_group);
    EXPECT_TRUE(state.preset_edit_break);
    EXPECT_FALSE(state.dirty);
    EXPECT_EQ(state.edit_generation, 0u);

    AppState other = state_with_story();
    redo(other);
    EXPECT_FALSE(other.preset_edit_break);
    EXPECT_FALSE(other.dirty);
}

// Undo restores a two-chapter story, whose last index is 1. An active index of 2 is lowered to 1,
// while 1 and 0 stay as they are.
TEST(Undo, LowersTheActiveChapterOnlyWhenItLiesBeyondTheLast) {
    struct Case {
        std::size_t active;
        std::size_t expected;
    };
    for (const Case c : {Case{2, 1}, Case{1, 1}, Case{0, 0}}) {
        AppState state = state_with_story();
        state.story.chapters.push_back(chapter_named(state.story, "Second"));
        record_undo_step(state);
        state.story.chapters.push_back(chapter_named(state.story, "Third"));
        state.active_chapter = c.active;
        undo(state);
        EXPECT_EQ(state.active_chapter, c.expected) << "active " << c.active;
    }
}

// Each undo and redo raises edit_generation by one and sets dirty, even after a save cleared it,
// while story_generation stays at 5. After undo, redo, undo, one snapshot remains across the two
// stacks.
TEST(UndoRedo, ReturnExactlyTheStatesSeenAndMarkEachAsAnEdit) {
    AppState state = state_with_story();
    const model::Story first = state.story;
    record_undo_step(state);
    state.story.title = "Second";
    const model::Story second = state.story;
    state.story_generation = 5;

    undo(state);
    EXPECT_EQ(state.story, first);
    EXPECT_EQ(state.edit_generation, 1u);
    redo(state);
    EXPECT_EQ(state.story, second);
    EXPECT_EQ(state.edit_generation, 2u);
    state.dirty = false;  // as after a save
    undo(state);
    EXPECT_EQ(state.story, first);
    EXPECT_TRUE(state.dirty);
    EXPECT_EQ(state.edit_generation, 3u);
    EXPECT_EQ(state.story_generation, 5u);
    EXPECT_EQ(state.undo.size() + state.redo.size(), 1u);
}

TEST(UndoRedo, EndCanvasGesturesAndDropWorkspaceStateTiedToTheOldStory) {
    AppState state = state_with_story();
    model::BackgroundLocation location;
    location.id = *model::allocate_id(state.story);
    location.name = "Harbour";
    state.story.locations.push_back(location);
    record_undo_step(state);
    model::BackgroundLocation added = location;
    added.id = *model::allocate_id(state.story);
    state.story.locations.push_back(added);

    // A channel of capacity 2 with one reply sent. After undo the receiver is expected to be
    // drained, which the later try_recv check confirms.
    auto [replies_in, replies_out] = base::bounded_channel<app::previews::PreviewReply>(2);
    state.previews.preview_replies.emplace(std::move(replies_out));
    ASSERT_TRUE(replies_in.try_send({PreviewKey{0, PreviewKind::Image, 1}}));
    state.previews.cache.entries[PreviewKey{0, PreviewKind::Text, 0}] = {10, 1};
    state.previews.cache.total_bytes = 10;
    state.previews.pending.insert(PreviewKey{0, PreviewKind::Image, 1});
    state.previews.errors.push_back("Could not prepare an image preview: broken");

    state.open_location = added.id;
    state.pressed_layer = 1;
    state.pointer_drag = app::canvas::PointerDrag{1, 0};
    state.resize_drag = app::canvas::ResizeDrag{1, {2.0f, 3.0f}, 1.5f};
    state.move_drag = app::canvas::MoveDrag{};
    state.snap_guides.push_back({});
    state.preset_name_edit = app::PresetNameEdit{4, "Typed"};

    // Undo is expected to end every pointer gesture and the preset name edit, and to close the
    // location the restored story lacks. It also resets previews: the generation goes to 1, and
    // the cache, pending set and errors are emptied.
    undo(state);
    EXPECT_FALSE(state.open_location);
    EXPECT_FALSE(state.pressed_layer);
    EXPECT_FALSE(state.pointer_drag);
    EXPECT_FALSE(state.resize_drag);
    EXPECT_FALSE(state.move_drag);
    EXPECT_TRUE(state.snap_guides.empty());
    EXPECT_FALSE(state.preset_name_edit);
    EXPECT_EQ(state.previews.preview_generation->load(), 1u);
    EXPECT_TRUE(state.previews.cache.entries.empty());
    EXPECT_EQ(state.previews.cache.total_bytes, 0u);
    EXPECT_TRUE(state.previews.pending.empty());
    EXPECT_TRUE(state.previews.errors.empty());
    EXPECT_EQ(state.previews.preview_replies->try_recv().error(), base::RecvError::Empty);

    // A location that still exists stays open.
    state.open_location = location.id;
    // Redo keeps open_location because that location exists in both stories, and it bumps the
    // preview generation again, to 2.
    redo(state);
    EXPECT_EQ(state.open_location, location.id);
    EXPECT_EQ(state.previews.preview_generation->load(), 2u);
}

// Undo in the middle of a preset drag group must end the merge and raise the break flag.
TEST(UndoRedo, UndoDuringAPresetDragEndsTheMerge) {
    AppState state = state_with_story();
    record_undo_step(state);  // the first change of the drag
    state.story.bubble_presets.front().opacity = 0.5f;
    state.preset_edit_group = {.story_generation = state.story_generation,
                               .preset_id = state.story.bubble_presets.front().id,
                               .edit_generation = 1,
                               .control = 1};

    undo(state);
    EXPECT_TRUE(state.preset_edit_break);
    EXPECT_FALSE(state.preset_edit_group);
}

}  // namespace
