/*
 * Checks the canvas context menu: page actions over empty canvas, object actions over a layer, and
 * how items are disabled by locks, layer order and limits. The fixture right clicks a point, which
 * also selects the layer under it, and picks items by their painted text. `enabled()` compares an
 * item's brightness with that of an item that is always live. Some actions are called straight
 * through `object_actions` to check what they record in the layer list, the undo stack and UI
 * memory.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/canvas/canvas_driver.hpp"
#include "app/context_ui/context_menu.hpp"
#include "app/context_ui/object_actions.hpp"
#include "app/history/history.hpp"
#include "app/script_ui/script_column_driver.hpp"
#include "app/ui_memory/ui_memory.hpp"
#include "app/widget_probe.hpp"

namespace {

using app::canvas::CanvasTool;
using test_support::shows_text;

// The canvas of a chapter with three shapes (ids 101 to 103, 103 on top)
// and a right click to open its menu.
class CanvasMenu : public canvas_test::CanvasFrames {
protected:
    // The right click both selects what lies under the point and opens the menu, which is drawn in
    // the next frame.
    void open_menu(model::Point point) {
        click(point, GLFW_MOUSE_BUTTON_RIGHT);
        frame();
        ASSERT_TRUE(app::context_ui::context_menu_open());
    }
    bool choose(std::string_view item) { return test_support::click_text(driver_, *state_, item); }

    // Whether the item shows live rather than faded.
    static bool enabled(std::string_view item) {
        const auto live = test_support::find_text("Spacing here…");  // always enabled
        const auto found = test_support::find_text(item);
        EXPECT_TRUE(live && found) << item;
        // An item counts as live when its brightness is above 80 % of the live reference; the
        // integer form avoids floating point.
        return live && found && test_support::brightness(found->color) * 10 > test_support::brightness(live->color) * 8;
    }

    // An image layer of a 40 x 20 asset that has image bytes.
    void add_image(std::uint64_t id, float x, float y, float width, float height) {
        model::Asset asset;
        // The asset id is fixed at 900, so each test adds at most one image.
        asset.id = 900;
        asset.name = "Picture";
        asset.width = 40;
        asset.height = 20;
        state_->story.assets.push_back(asset);
        state_->image_store[900] = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3});
        chapter().layers.push_back(canvas_test::image(id, 900, x, y, width, height));
    }
};

TEST_F(CanvasMenu, OnEmptyCanvasItOffersPageActionsAndAddsABeatAtThePoint) {
    // Removing the beats leaves the point over bare page.
    chapter().panels.clear();
    open_menu({300, 400});
    // Right clicking empty canvas selects no layer.
    EXPECT_FALSE(state_->selected_layer);
    for (const char* item : {"Paste image", "Import images…", "Add script beat here", "Spacing here…", "Fit canvas",
                             "Read", "Show script"}) {
        EXPECT_TRUE(shows_text(item)) << item;
    }
    EXPECT_FALSE(shows_text("Duplicate"));

    ASSERT_TRUE(choose("Add script beat here"));
    ASSERT_EQ(chapter().panels.size(), 1u);
    // The new beat starts at the clicked y of 400.
    EXPECT_FLOAT_EQ(chapter().panels[0].y, 400.0f);
    EXPECT_EQ(state_->selected_beat, chapter().panels[0].id);
    EXPECT_FALSE(app::context_ui::context_menu_open());
}

TEST_F(CanvasMenu, EmptyCanvasItemsActOnTheView) {
    struct Case {
        const char* item;
        std::function<bool(const app::AppState&)> done;
    };
    const std::vector<Case> cases{
        {"Fit canvas", [](const app::AppState& s) { return s.canvas_view.fit; }},
        {"Show script", [](const app::AppState& s) { return s.script_column_shown; }},
        {"Read", [](const app::AppState& s) { return s.reader.has_value(); }},
        {"Spacing here…",
         [](const app::AppState& s) { return s.spacing_review.has_value(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // SetUp runs again for each case, so every item starts from the fixture's setup rather
        // than after the previous item's effect.
        SetUp();
        open_menu({300, 400});
        ASSERT_TRUE(choose(c.item));
        EXPECT_TRUE(c.done(*state_));
    }
}

TEST_F(CanvasMenu, AddingABeatIsDisabledAtTheChapterLimit) {
    // A 200 000 tall chapter has room for 10 000 beats, one per unit of y, which fills the
    // chapter's beat limit.
    chapter().height = 200'000;
    chapter().panels.clear();
    for (std::uint64_t i = 0; i < 10'000; ++i) chapter().panels.push_back(script_test::beat_at(2000 + i, static_cast<float>(i), 0.0f));
    open_menu({300, 400});
    EXPECT_FALSE(enabled("Add script beat here"));
    // Choosing the faded item must add nothing.
    choose("Add script beat here");
    EXPECT_EQ(chapter().panels.size(), 10'000u);
}

TEST_F(CanvasMenu, ALockedImageKeepsOnlyTheItemsThatLeaveItAlone) {
    add_image(104, 500, 300, 200, 100);
    layer(104).locked = true;
    // The layer gets a crop as well as the lock.
    std::get<model::Image>(layer(104).kind).source_rect = model::SourceRect{0.0f, 0.0f, 0.5f, 1.0f};
    open_menu({550, 350});
    EXPECT_EQ(state_->selected_layer, 104u);
    for (const char* item : {"Magic Eraser", "Blend edges…", "Add motion", "Lasso", "Smart Lasso", "Reset clip",
                             "Delete", "Raise"}) {
        EXPECT_FALSE(enabled(item)) << item;
    }
    for (const char* item : {"Show", "Unlock", "Duplicate", "Lower", "Pin reference", "Copy cutout"}) {
        // Only one of Show and Hide appears at a time.
        if (std::string_view{item} == "Show") continue;  // the layer is visible
        EXPECT_TRUE(enabled(item)) << item;
    }
    EXPECT_TRUE(shows_text("Hide"));

    ASSERT_TRUE(choose("Unlock"));
    EXPECT_FALSE(layer(104).locked);
    // Unlocking is an undo step, and undoing it locks the layer again.
    app::history::undo(*state_);
    EXPECT_TRUE(layer(104).locked);
}

TEST_F(CanvasMenu, TheBottomLayerCannotBeLoweredAndRaiseSwapsWithTheNextOne) {
    open_menu({120, 110});  // only the bottom shape lies there
    EXPECT_EQ(state_->selected_layer, 101u);
    EXPECT_FALSE(enabled("Lower"));
    ASSERT_TRUE(choose("Raise"));
    // Raise swaps the bottom layer with the one directly above it.
    EXPECT_EQ(chapter().layers[0].id, 102u);
    EXPECT_EQ(chapter().layers[1].id, 101u);
    EXPECT_TRUE(state_->dirty);
}

TEST_F(CanvasMenu, DuplicateAddsAnOffsetCopyOnTopThatUndoRemoves) {
    layer(101).x = 100;
    layer(101).y = 200;
    layer(101).name = "Door";
    frame();
    const std::size_t steps = state_->undo.size();
    open_menu({120, 220});
    ASSERT_TRUE(choose("Duplicate"));
    ASSERT_EQ(chapter().layers.size(), 4u);
    const model::Layer& copy = chapter().layers.back();
    EXPECT_NE(copy.id, 101u);
    // The copy is offset by 30 in each direction, from (100, 200) to (130, 230), and " copy" is
    // added to its name.
    EXPECT_FLOAT_EQ(copy.x, 130.0f);
    EXPECT_FLOAT_EQ(copy.y, 230.0f);
    EXPECT_EQ(copy.name, "Door copy");
    EXPECT_EQ(state_->selected_layer, copy.id);
    EXPECT_EQ(state_->undo.size(), steps + 1);
    app::history::undo(*state_);
    EXPECT_EQ(chapter().layers.size(), 3u);
}

TEST_F(CanvasMenu, DeleteRemovesTheObjectAndHideHidesIt) {
    // Hiding 102 first leaves 103 as the layer hit at (200, 150) when the menu is opened again.
    open_menu({450, 150});
    ASSERT_TRUE(choose("Hide"));
    EXPECT_FALSE(layer(102).visible);
    open_menu({200, 150});
    ASSERT_TRUE(choose("Delete"));
    EXPECT_EQ(chapter().layers.size(), 2u);
    // After the delete the last layer is 102, so it was 103 that went.
    EXPECT_EQ(canvas_test::CanvasFrames::chapter().layers.back().id, 102u);
}

TEST_F(CanvasMenu, AddMotionPutsActionLinesAroundTheImageDirectlyBelowIt) {
    add_image(104, 50, 60, 400, 200);
    chapter().layers.push_back(canvas_test::shape(105, 0, 0, 10, 10));
    app::context_ui::add_motion(*state_, 104);
    // Five layers become six: the lines go in at index 3 and the image moves to index 4 above
    // them, with 105 staying on top.
    ASSERT_EQ(chapter().layers.size(), 6u);
    const model::Layer& lines = chapter().layers[3];
    EXPECT_EQ(lines.name, "Action lines");
    // The lines extend 100 beyond the image on each side: 50 - 100 = -50, 60 - 100 = -40, 400 +
    // 200 = 600 and 200 + 200 = 400.
    EXPECT_FLOAT_EQ(lines.x, -50.0f);
    EXPECT_FLOAT_EQ(lines.y, -40.0f);
    EXPECT_FLOAT_EQ(lines.width, 600.0f);
    EXPECT_FLOAT_EQ(lines.height, 400.0f);
    EXPECT_EQ(chapter().layers[4].id, 104u);
    const auto& effect = std::get<model::Effect>(lines.kind).effect;
    ASSERT_TRUE(std::holds_alternative<model::Motion>(effect));
    EXPECT_EQ(std::get<model::Motion>(effect).source_layer, 104u);
    EXPECT_EQ(state_->selected_layer, lines.id);
}

TEST_F(CanvasMenu, BlendEdgesOnABackingAlreadyOnRecordsNothingButOpensTheControls) {
    add_image(104, 500, 300, 200, 100);
    // The image starts with the default blend backing already enabled on a left-half clip.
    model::BackingSettings backing = app::context_ui::default_blend_backing();
    backing.enabled = true;
    model::EdgeSettings edge;
    edge.backing = backing;
    std::get<model::Image>(layer(104).kind).clip = std::make_shared<const model::ImageClip>(
        model::ImageClip{canvas_test::left_half_clip(40, 20)->selection, edge});
    const std::size_t steps = state_->undo.size();
    const std::uint64_t generation = state_->edit_generation;
    // Called directly: the properties panel takes the open request in the next frame.
    app::context_ui::blend_edges(*state_, driver_.gui, 104);
    EXPECT_FALSE(state_->error_message);
    // No undo step and no edit generation change means nothing was recorded.
    EXPECT_EQ(state_->undo.size(), steps);
    EXPECT_EQ(state_->edit_generation, generation);
    EXPECT_EQ(state_->selected_layer, 104u);
    // The open request is kept in UI memory under "open_backing", the story generation and the
    // layer id.
    const bool* open = app::ui_memory::find<bool>(
        state_->ui_memory, app::ui_memory::key("open_backing", state_->story_generation, std::uint64_t{104}));
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(*open);
}

TEST_F(CanvasMenu, BubbleItemsFollowTheBubblesLinks) {
    model::Layer bubble = canvas_test::shape(104, 500, 300, 200, 100);
    model::Text text;
    text.text = "Over here!";
    text.color = {28, 31, 38, 255};
    text.size = 38.0f;
    text.bubble = true;
    text.style.cluster_id = 77;
    text.style.preset_id = 55;
    // One neighbour link and a cluster id give Detach something to clear.
    text.style.neighbours.push_back({});
    bubble.kind = text;
    chapter().layers.push_back(bubble);
    // A preset with the bubble's preset id 55 makes "Edit bubble preset" live.
    model::BubblePreset preset;
    preset.id = 55;
    state_->story.bubble_presets.push_back(preset);

    open_menu({550, 350});
    EXPECT_TRUE(shows_text("Add linked bubble"));
    EXPECT_TRUE(enabled("Edit bubble preset"));
    ASSERT_TRUE(choose("Detach bubble"));
    const auto& style = std::get<model::Text>(layer(104).kind).style;
    EXPECT_FALSE(style.cluster_id);
    EXPECT_TRUE(style.neighbours.empty());

    // Detach no longer shows because the link was cleared above; without preset 55, Edit is faded.
    state_->story.bubble_presets.clear();
    open_menu({550, 350});
    EXPECT_FALSE(shows_text("Detach bubble"));
    EXPECT_FALSE(enabled("Edit bubble preset"));
}

TEST_F(CanvasMenu, TheMenuEmptiesWhenItsSubjectIsGone) {
    open_menu({200, 150});
    ASSERT_TRUE(shows_text("Duplicate"));
    // A target naming a chapter that does not exist empties the whole menu, page items included.
    state_->object_menu_target->chapter_id = 999;
    frame();
    EXPECT_FALSE(shows_text("Duplicate"));
    EXPECT_FALSE(shows_text("Spacing here…"));

    open_menu({200, 150});
    // Layer 103 was the one right clicked, so removing it leaves the menu with no subject.
    std::erase_if(chapter().layers, [](const model::Layer& l) { return l.id == 103; });
    frame();
    EXPECT_FALSE(shows_text("Duplicate"));
}

}  // namespace
