/*
 * Checks snippet placement. fit_snippet sizes a cut-out inside a region, and snippet_index chooses
 * the layer slot by kind. place_snippet is run on a two-chapter state whose editor targets the
 * first chapter while the second is active. A successful placement leaves an image layer last in
 * the target chapter, makes that chapter active with the Move tool on the Chapters tab, selects
 * the layer and records one undo step. Refusals set the editor's error, record no undo step and
 * leave the active chapter as it was.
 */
#include "app/snippet_ui/place_snippet.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_driver.hpp"
#include "app/lasso_ui/canvas_job_scene.hpp"

namespace {

using app::snippet_ui::SnippetEditor;
using app::snippet_ui::SnippetKind;

// Rectangles are x, y, width, height. A 300×600 cut-out in a 1600×1000 band fits the height, so it
// is 500 wide, at x (1600 − 500) / 2 = 550. A 400×100 cut-out is capped at 0.7 × 1600 = 1120 wide,
// which makes it 280 tall, at y 100 + (1000 − 280) / 2 = 460.
TEST(PlaceSnippet, ACutOutIsCentredAndNeverWiderThanSevenTenthsOfTheRegion) {
    struct Case {
        float bounds_width, bounds_height;
        geometry::Rect region;
        geometry::Rect expected;
    };
    const Case cases[] = {
        {300.0f, 600.0f, {0.0f, 100.0f, 1600.0f, 1000.0f}, {550.0f, 100.0f, 500.0f, 1000.0f}},
        {400.0f, 100.0f, {0.0f, 100.0f, 1600.0f, 1000.0f}, {240.0f, 460.0f, 1120.0f, 280.0f}},
        {300.0f, 600.0f, {0.0f, 0.0f, 1600.0f, 800.0f}, {600.0f, 0.0f, 400.0f, 800.0f}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::snippet_ui::fit_snippet(c.bounds_width, c.bounds_height, c.region), c.expected);
    }
}

// Layers described by letters: B an image of a Background asset, I another
// image, T a text layer.
struct Stack {
    std::vector<model::Layer> layers;
    std::vector<model::Asset> assets;
};

// Asset 1 is a Background and asset 2 keeps the default kind. Layer ids start at 10 because each
// id is the new size plus 9.
Stack stack_of(const std::string& letters) {
    Stack stack;
    model::Asset background;
    background.id = 1;
    background.kind = model::AssetKind::Background;
    model::Asset picture;
    picture.id = 2;
    stack.assets = {background, picture};
    for (const char letter : letters) {
        model::Layer& layer = stack.layers.emplace_back();
        layer.id = stack.layers.size() + 9;
        if (letter == 'T')
            layer.kind = model::Text{};
        else
            layer.kind = model::Image{letter == 'B' ? 1u : 2u, {}, nullptr, std::nullopt};
    }
    return stack;
}

// Taken together, the cases place a background snippet at the first text layer, or at the end when
// there is none. A character snippet goes at the first text layer above the highest background, or
// at the end. For example, BTBIT gives 1 and 4.
TEST(PlaceSnippet, BackgroundsGoBelowTheTextCharactersAboveTheBackgrounds) {
    struct Case {
        const char* layers;
        std::size_t background;
        std::size_t character;
    };
    const Case cases[] = {
        {"BIT", 2, 2},                   // between the character image and the bubble
        {"BI", 2, 2},                    // no text: on top
        {"", 0, 0},      {"TBI", 0, 3},  // the text lies below the background
        {"BTBIT", 1, 4},                 // above the highest background, below the next text
        {"ITI", 1, 1},                   // no background: like a background snippet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layers);
        const Stack stack = stack_of(c.layers);
        EXPECT_EQ(app::snippet_ui::snippet_index(stack.layers, stack.assets, SnippetKind::Background), c.background);
        EXPECT_EQ(app::snippet_ui::snippet_index(stack.layers, stack.assets, SnippetKind::Character), c.character);
    }
}

// Two chapters, the second active; the picker targets the first, band y 100..1100.
class Placing : public ::testing::Test {
protected:
    // The second, 500×500 chapter is made active, and the Lasso tool and Characters tab are
    // chosen, so a placement visibly switches all three. The source is a 4×4 asset named "Hero".
    Placing() : state(driver.plain_state()) {
        test_support::open_chapter(*state, 1000, 3000);
        model::Chapter other;
        other.id = *model::allocate_id(state->story);
        other.width = 500;
        other.height = 500;
        state->story.chapters.push_back(other);
        state->active_chapter = 1;
        state->library_tab = app::LibraryTab::Characters;
        state->active_tool = app::canvas::CanvasTool::Lasso;
        asset = test_support::add_asset(*state, test_support::two_colours(4, 4, 2, {}, {}), model::AssetKind::Image,
                                        "Hero");
        editor.source_asset = asset;
        editor.target_chapter = state->story.chapters.front().id;
        editor.target_y = 100.0f;
        editor.target_height = 1000.0f;
    }

    // The layer a placement leaves last in the target chapter.
    const model::Layer& placed() const { return state->story.chapters.front().layers.back(); }

    test_support::AppDriver driver;
    std::unique_ptr<app::AppState> state;
    std::uint64_t asset = 0;
    SnippetEditor editor;
};

TEST_F(Placing, ABackgroundFillsTheBandWithItsCrop) {
    // The crop keeps the middle half of the width. A background ignores the cut-out's shape and
    // fills the band exactly: 1000 wide and 1000 tall at y 100.
    editor.crop = {0.25f, 0.0f, 0.5f, 1.0f};
    ASSERT_TRUE(app::snippet_ui::place_snippet(*state, editor));
    const model::Layer& layer = placed();
    EXPECT_EQ(layer.name, "Hero snippet");
    EXPECT_EQ((geometry::Rect{layer.x, layer.y, layer.width, layer.height}),
              (geometry::Rect{0.0f, 100.0f, 1000.0f, 1000.0f}));
    const auto& image = std::get<model::Image>(layer.kind);
    EXPECT_EQ(image.asset_id, asset);
    EXPECT_EQ(image.source_rect, editor.crop);
    EXPECT_FALSE(image.clip);
    EXPECT_EQ(state->active_chapter, 0u);
    EXPECT_EQ(state->library_tab, app::LibraryTab::Chapters);
    EXPECT_EQ(state->active_tool, app::canvas::CanvasTool::Move);
    EXPECT_EQ(state->selected_layer, layer.id);
    // The layer reuses the existing asset, so no new asset is stored.
    EXPECT_EQ(state->status, "Snippet placed; original image reused");
    EXPECT_EQ(state->undo.size(), 1u);
    EXPECT_EQ(state->edit_generation, 1u);
    EXPECT_EQ(state->story.assets.size(), 1u);
}

TEST_F(Placing, ACharacterShowsItsVisibleBoundsCentredInTheBand) {
    editor.kind = SnippetKind::Character;
    editor.edge.width = 0;  // a plain cut-out reaches no further than its pixels
    // Only the middle two of four columns are selected, so the visible bounds span x 0.25..0.75,
    // the source rect below. That half of a 4×4 image is half as wide as tall, so in a band 1000
    // tall it is 500 wide, centred at x (1000 − 500) / 2 = 250.
    editor.mask = std::make_shared<const model::SelectionMask>(test_support::mask_of({".##.", ".##.", ".##.", ".##."}));
    ASSERT_TRUE(app::snippet_ui::place_snippet(*state, editor));
    const model::Layer& layer = placed();
    EXPECT_EQ((geometry::Rect{layer.x, layer.y, layer.width, layer.height}),
              (geometry::Rect{250.0f, 100.0f, 500.0f, 1000.0f}));
    const auto& image = std::get<model::Image>(layer.kind);
    EXPECT_EQ(image.source_rect, (model::SourceRect{0.25f, 0.0f, 0.5f, 1.0f}));
    ASSERT_TRUE(image.clip);
    EXPECT_EQ(image.clip->selection, editor.mask);
    EXPECT_EQ(image.clip->edge, editor.edge);
}

// Each spoiler breaks one input, and the messages follow in the same order. attempt copies only
// the source and target, so its kind stays at the default used by the background test. The fourth
// spoiler is then a character with no mask, and the fifth is a mask with no pixels set.
TEST_F(Placing, RefusalsShowInThePickerAndLeaveTheStoryAsItWas) {
    const std::function<void(app::AppState&, SnippetEditor&)> spoilers[] = {
        [](app::AppState&, SnippetEditor& e) { e.source_asset.reset(); },
        [](app::AppState& s, SnippetEditor&) { s.story.assets.clear(); },
        [](app::AppState&, SnippetEditor& e) { e.target_chapter = 999'999; },
        [](app::AppState&, SnippetEditor& e) { e.kind = SnippetKind::Character; },
        [](app::AppState&, SnippetEditor& e) {
            e.kind = SnippetKind::Character;
            e.mask = std::make_shared<const model::SelectionMask>(test_support::mask_of({"....", "...."}));
        },
    };
    const char* messages[] = {"Choose an image", "Image no longer exists", "Chapter no longer exists",
                              "Select the character", "No selected pixels"};
    for (std::size_t i = 0; i < std::size(spoilers); ++i) {
        SCOPED_TRACE(messages[i]);
        SnippetEditor attempt;
        attempt.source_asset = editor.source_asset;
        attempt.target_chapter = editor.target_chapter;
        const model::Story before = state->story;
        spoilers[i](*state, attempt);
        EXPECT_FALSE(app::snippet_ui::place_snippet(*state, attempt));
        EXPECT_EQ(attempt.error, messages[i]);
        EXPECT_TRUE(state->undo.empty());
        EXPECT_EQ(state->active_chapter, 1u);
        // Restored after every case, since one spoiler clears the story's assets.
        state->story = before;
    }
}

}  // namespace
