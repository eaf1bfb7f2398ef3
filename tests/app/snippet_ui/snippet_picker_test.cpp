/*
 * Tests the snippet picker: its geometry helpers (the chapter band a snippet fills, crop
 * rectangles, brush scaling, panel sizes), the rule for when placing is allowed, the list of
 * source images, and complete interactive flows driven frame by frame. The PickerFlow fixture adds
 * an 8 x 8 image of four coloured quarters as the only source. in_image turns a normalised image
 * point into a screen position by rebuilding the picker's layout from rendered text, and press_at,
 * finish_job and mask let a test draw, wait for the background job and read the result.
 * BackgroundPickerFlow sets the source kind before the base setup adds the image.
 */
#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <algorithm>
#include <vector>

#include "app/canvas/canvas_driver.hpp"
#include "app/lasso_ui/canvas_job_scene.hpp"
#include "app/library_search/snippet_sources.hpp"
#include "app/snippet_ui/begin_snippet.hpp"
#include "app/snippet_ui/snippet_geometry.hpp"
#include "app/widget_probe.hpp"

namespace {

using app::snippet_ui::SnippetKind;
using Rows = std::vector<std::string>;

TEST(SnippetBand, IsTheSelectedBeatElseThePartOfTheChapterInView) {
    app::AppState state;
    // A 1600 x 9600 chapter; all cases below pass a screen height of 1000 at zoom 0.5.
    test_support::open_chapter(state, 1600, 9600);
    model::Chapter& chapter = state.story.chapters.front();
    state.canvas_view.zoom = 0.5f;
    state.canvas_view.top_y = 9500.0f;
    // From top 9500 only 100 pixel rows remain before the chapter ends at 9600, so the band is cut
    // to that height.
    EXPECT_EQ(app::snippet_ui::snippet_band(state, chapter, 1000.0f), (geometry::Rect{0.0f, 9500.0f, 1600.0f, 100.0f}));
    state.canvas_view.top_y = 20000.0f;  // past the end: the last pixel row
    EXPECT_EQ(app::snippet_ui::snippet_band(state, chapter, 1000.0f), (geometry::Rect{0.0f, 9599.0f, 1600.0f, 1.0f}));
    state.canvas_view.top_y = 100.0f;
    EXPECT_EQ(app::snippet_ui::snippet_band(state, chapter, 1000.0f), (geometry::Rect{0.0f, 100.0f, 1600.0f, 1640.0f}));

    model::Panel beat;
    beat.id = 77;
    beat.y = 300.0f;
    beat.height = 450.0f;
    chapter.panels.push_back(beat);
    state.selected_beat = 77;
    // Once a beat is selected, its y and height give the band regardless of the view, always
    // across the full chapter width.
    EXPECT_EQ(app::snippet_ui::snippet_band(state, chapter, 1000.0f), (geometry::Rect{0.0f, 300.0f, 1600.0f, 450.0f}));
}

void expect_near(const model::SourceRect& actual, const model::SourceRect& expected) {
    // A tolerance of 1e-5 absorbs float rounding in the crop arithmetic.
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.width, expected.width, 1e-5f);
    EXPECT_NEAR(actual.height, expected.height, 1e-5f);
}

// Whether the rows are set only in the quarter given by its first row and column.
bool only_in_quarter(const Rows& rows, std::size_t top, std::size_t left) {
    // Returns false on any set pixel outside the 4 x 4 block starting at (top, left), and also
    // when nothing is set at all, since any stays false.
    bool any = false;
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            const bool inside = y >= top && y < top + 4 && x >= left && x < left + 4;
            if (rows[y][x] == '#' && !inside) return false;
            any = any || rows[y][x] == '#';
        }
    }
    return any;
}

// The bottom-right 4 x 4 block of the 8 x 8 image, where the yellow quarter lies.
const Rows yellow_quarter{"........", "........", "........", "........",
                          "....####", "....####", "....####", "....####"};

TEST(SnippetCrop, StartsCentredAndKeepsTheBandsProportionsWhenDragged) {
    using app::snippet_ui::dragged_crop;
    using app::snippet_ui::initial_crop;
    // A 1000 x 1000 image and a 1600 x 800 band of ratio 2: the crop spans the full width, is 0.5
    // high and is centred at y 0.25; the swapped band gives the transposed crop.
    EXPECT_EQ(initial_crop(1000.0f, 1000.0f, 1600.0f, 800.0f), (model::SourceRect{0.0f, 0.25f, 1.0f, 0.5f}));
    EXPECT_EQ(initial_crop(1000.0f, 1000.0f, 800.0f, 1600.0f), (model::SourceRect{0.25f, 0.0f, 0.5f, 1.0f}));
    // 1.6 x 0.8 shrinks to 1 x 0.5, and x is clamped to 0.
    expect_near(dragged_crop({0.1f, 0.1f}, {0.2f, 0.9f}, 1000.0f, 1000.0f, 1600.0f, 800.0f), {0.0f, 0.1f, 1.0f, 0.5f});
    // Dragged up and left from the anchor; never narrower than 0.01.
    expect_near(dragged_crop({0.5f, 0.5f}, {0.3f, 0.45f}, 1000.0f, 1000.0f, 1600.0f, 800.0f), {0.3f, 0.4f, 0.2f, 0.1f});
    // A drag of zero length falls back to the minimum width of 0.01, with the height at half that
    // to keep the band's 2 : 1 ratio.
    const model::SourceRect tiny = dragged_crop({0.5f, 0.5f}, {0.5f, 0.5f}, 1000.0f, 1000.0f, 1600.0f, 800.0f);
    EXPECT_FLOAT_EQ(tiny.width, 0.01f);
    EXPECT_FLOAT_EQ(tiny.height, 0.005f);
}

TEST(SnippetStrokes, ASmartClickIsOnePointWithTheBrushInSourcePixels) {
    // A Size 32 brush on an image shown at half size: a radius of 32 source pixels.
    const auto request = app::snippet_ui::smart_stroke({{0.25f, 0.5f}}, 400, 200, 32.0f, 0.5f);
    // Normalised points are scaled to source pixels: 0.25 × 400 = 100 and 0.5 × 200 = 100.
    EXPECT_EQ(request.points, (std::vector<model::Point>{{100.0f, 100.0f}}));
    // brush holds a diameter: size 32 at display scale 0.5 gives 32 / 0.5 = 64, whose half is the
    // 32-pixel radius.
    EXPECT_FLOAT_EQ(request.brush / 2.0f, 32.0f);
}

TEST(SnippetPicker, FitsItsSizeToTheScreen) {
    // Width and image budget are checked at a small, a middle and a large screen size; the values
    // pin the picker's sizing rules.
    EXPECT_FLOAT_EQ(app::snippet_ui::picker_width(300.0f), 360.0f);
    EXPECT_FLOAT_EQ(app::snippet_ui::picker_width(800.0f), 710.0f);
    EXPECT_FLOAT_EQ(app::snippet_ui::picker_width(2000.0f), 900.0f);
    EXPECT_FLOAT_EQ(app::snippet_ui::image_budget(300.0f), 240.0f);
    EXPECT_FLOAT_EQ(app::snippet_ui::image_budget(600.0f), 410.0f);
    EXPECT_FLOAT_EQ(app::snippet_ui::image_budget(1000.0f), 540.0f);
    const auto grid = app::snippet_ui::source_grid(570.0f);
    EXPECT_EQ(grid.columns, 3);
    EXPECT_FLOAT_EQ(grid.cell_width, 183.33333f);
    // An area of only 100 still gets one column.
    EXPECT_EQ(app::snippet_ui::source_grid(100.0f).columns, 1);
}

TEST(SnippetPicker, PlacingWaitsForAMaskWithAPixelAndForTheJob) {
    app::snippet_ui::SnippetEditor editor;
    // A default editor needs no mask; with kind Character a mask is required and must have at
    // least one set pixel.
    EXPECT_TRUE(app::snippet_ui::can_place(editor));  // a background needs no mask
    editor.kind = SnippetKind::Character;
    EXPECT_FALSE(app::snippet_ui::can_place(editor));
    editor.mask = std::make_shared<const model::SelectionMask>(test_support::mask_of({"...", "..."}));
    EXPECT_FALSE(app::snippet_ui::can_place(editor));
    editor.mask = std::make_shared<const model::SelectionMask>(test_support::mask_of({"...", ".#."}));
    EXPECT_TRUE(app::snippet_ui::can_place(editor));
    auto [sender, receiver] = base::bounded_channel<app::snippet_ui::SnippetMaskReply>(1);
    editor.job = std::move(receiver);
    // The sender is still alive, so the job counts as running and placing waits for it.
    EXPECT_FALSE(app::snippet_ui::can_place(editor));
}

TEST(SnippetSources, AreTheImagesOfTheKindInLibraryOrder) {
    app::AppState state;
    test_support::open_chapter(state);
    const auto tiny = test_support::two_colours(2, 2, 1, {}, {});
    const auto street = test_support::add_asset(state, tiny, model::AssetKind::Background, "Street");
    const auto hero = test_support::add_asset(state, tiny, model::AssetKind::Character, "Hero");
    const auto park = test_support::add_asset(state, tiny, model::AssetKind::Background, "Park");
    const auto photo = test_support::add_asset(state, tiny, model::AssetKind::Image, "Photo");
    const auto gone = test_support::add_asset(state, tiny, model::AssetKind::Background, "Gone");
    // Erasing the bytes of "Gone" removes it from the sources even though the asset itself
    // remains.
    state.image_store.erase(gone);
    model::BackgroundLocation town;
    town.id = 900;
    town.asset_ids = {park};
    state.story.locations.push_back(town);

    const auto ids = [&](SnippetKind kind, std::optional<std::uint64_t> folder) {
        std::vector<std::uint64_t> found;
        for (const model::Asset& asset : app::library_search::snippet_sources(
                 state.story.assets, state.image_store, state.story.locations, kind, folder)) {
            found.push_back(asset.id);
        }
        return found;
    };
    // Backgrounds come in the order they were added; with folder 900 only that location's assets
    // appear, and an unknown folder falls back to all of them.
    EXPECT_EQ(ids(SnippetKind::Background, std::nullopt), (std::vector{street, park}));
    EXPECT_EQ(ids(SnippetKind::Background, 900), (std::vector{park}));
    EXPECT_EQ(ids(SnippetKind::Background, 901), (std::vector{street, park}));  // a vanished location
    // The Character kind also takes Image assets, again in the order they were added.
    EXPECT_EQ(ids(SnippetKind::Character, std::nullopt), (std::vector{hero, photo}));
}

// The picker in the running frames: an 8 x 8 image of four coloured
// quarters as the only source.
class PickerFlow : public canvas_test::CanvasFrames {
protected:
    void SetUp() override {
        CanvasFrames::SetUp();
        // The quarter index is (y / 4) × 2 + x / 4: red top-left, green top-right, blue
        // bottom-left, yellow bottom-right; x 5, y 6 gives 1 × 2 + 1 = 3, yellow.
        compositor::RgbaBitmap quarters = compositor::RgbaBitmap::zeroed(8, 8);
        const model::Rgba colours[] = {{220, 40, 40, 255}, {40, 220, 40, 255}, {40, 40, 220, 255}, {240, 240, 60, 255}};
        for (std::uint32_t y = 0; y < 8; ++y) {
            for (std::uint32_t x = 0; x < 8; ++x) quarters.set(x, y, colours[(y / 4) * 2 + x / 4]);
        }
        // The asset kind follows kind_, so a subclass must set kind_ before calling this SetUp.
        source_ = test_support::add_asset(*state_, quarters, kind_ == SnippetKind::Background
                                                               ? model::AssetKind::Background
                                                               : model::AssetKind::Character,
                                          "Quarters");
    }

    // The screen point of a normalised point of the shown image: the image
    // is centred in the area between the row above it and the footer.
    ImVec2 in_image(model::Point point, std::string_view above) {
        // The margins of 8, 10 and 12 and the square side mirror how the picker lays out the
        // image; if that layout changes, these points miss the image.
        const ImGuiWindow* window = ImGui::FindWindowByName("snippet_picker");
        const auto top = test_support::find_text(above);
        const auto footer = test_support::find_text("Place snippet");
        EXPECT_TRUE(window && top && footer);
        if (!window || !top || !footer) return {};
        const float area_top = top->rect.Max.y + 8.0f;
        const float area_bottom = footer->rect.Min.y - 10.0f;
        const float side = std::min(area_bottom - area_top, window->ContentRegionRect.GetWidth()) - 12.0f;
        const ImVec2 centre{window->ContentRegionRect.GetCenter().x, (area_top + area_bottom) * 0.5f};
        return {centre.x + (point.x - 0.5f) * side, centre.y + (point.y - 0.5f) * side};
    }

    void press_at(ImVec2 at) {
        // A frame between the move and the press lets the interface see the pointer at its new
        // place before the button goes down.
        driver_.harness.move_pointer(at);
        frame();
        driver_.harness.press_button();
        frame();
    }

    bool finish_job() {
        // Waits for the picker to be open with no job running; a closed picker never satisfies
        // this.
        return test_support::poll_until([&] { return state_->snippet_editor && !state_->snippet_editor->job; },
                                        [&] { frame(); });
    }

    // Assumes an open picker with a mask.
    Rows mask() { return test_support::mask_rows(*state_->snippet_editor->mask); }

    SnippetKind kind_ = SnippetKind::Character;
    std::uint64_t source_ = 0;
};

TEST_F(PickerFlow, LassoThenShiftAndAltClicksAtTheReleaseShapeTheCutOut) {
    test_support::tap_key(driver_, *state_, GLFW_KEY_H);
    ASSERT_TRUE(state_->snippet_editor);
    EXPECT_EQ(state_->snippet_editor->kind, SnippetKind::Character);
    frames(2);
    EXPECT_TRUE(test_support::shows_text("Character snippet"));
    EXPECT_TRUE(test_support::shows_text("All characters & images"));
    EXPECT_TRUE(test_support::shows_text("Cancel"));
    EXPECT_FALSE(test_support::shows_text("Close"));
    state_->snippet_editor->source_asset = source_;
    frames(2);
    EXPECT_TRUE(test_support::shows_text("‹ References"));
    const auto place = test_support::find_text("Place snippet");
    ASSERT_TRUE(place);
    const auto live = test_support::find_text("Cancel");
    ASSERT_TRUE(live);
    // Place snippet is drawn dimmer than Cancel while no mask exists.
    EXPECT_LT(test_support::brightness(place->color), test_support::brightness(live->color));  // no mask yet

    ASSERT_TRUE(test_support::click_text(driver_, *state_, "Lasso"));
    EXPECT_EQ(state_->snippet_editor->mode, app::snippet_ui::SnippetSelectMode::Lasso);
    // A square inside the red quarter.
    const model::Point corners[] = {{0.1f, 0.1f}, {0.4f, 0.1f}, {0.4f, 0.4f}, {0.1f, 0.4f}};
    // The lasso is drawn by holding the pointer at each corner for three frames before the release
    // closes it.
    press_at(in_image(corners[0], "Lasso"));
    for (const model::Point corner : corners) {
        for (int step = 0; step < 3; ++step) {
            driver_.harness.move_pointer(in_image(corner, "Lasso"));
            frame();
        }
    }
    release();
    ASSERT_TRUE(finish_job());
    // The lasso must stay inside the red quarter; rows 4 to 7 being clear is what the later
    // expected mask relies on.
    EXPECT_TRUE(only_in_quarter(mask(), 0, 0));
    const Rows lassoed = mask();

    // Shift pressed only after the button: read at the release, it adds the yellow quarter.
    ASSERT_TRUE(test_support::click_text(driver_, *state_, "Smart"));
    // After the mode switch, the row above the image is found by its "Smart" label instead of
    // "Lasso".
    const ImVec2 yellow = in_image({0.75f, 0.75f}, "Smart");
    press_at(yellow);
    // Shift goes down after the press but before the release, so it changes the combine mode only
    // if modifiers are read at the release.
    hold_key(GLFW_KEY_LEFT_SHIFT);
    release();
    let_go_key(GLFW_KEY_LEFT_SHIFT);
    ASSERT_TRUE(finish_job());
    Rows added = lassoed;
    // The lasso's rows 0 to 3 stay as they were and rows 4 to 7 take the yellow pattern.
    for (std::size_t y = 4; y < 8; ++y) added[y] = yellow_quarter[y];
    EXPECT_EQ(mask(), added);

    // Alt at the release takes the red quarter away again.
    press_at(in_image({0.25f, 0.25f}, "Smart"));
    hold_key(GLFW_KEY_LEFT_ALT);
    release();
    let_go_key(GLFW_KEY_LEFT_ALT);
    ASSERT_TRUE(finish_job());
    // Alt at the release subtracts the whole red quarter found by the smart click, including the
    // lassoed square, leaving only yellow.
    EXPECT_EQ(mask(), yellow_quarter);

    ASSERT_TRUE(test_support::click_text(driver_, *state_, "Place snippet"));
    EXPECT_FALSE(state_->snippet_editor);
    const model::Layer& placed = chapter().layers.back();
    EXPECT_EQ(placed.name, "Quarters snippet");
    EXPECT_EQ(state_->selected_layer, placed.id);
    const auto& image = std::get<model::Image>(placed.kind);
    EXPECT_EQ(image.asset_id, source_);
    ASSERT_TRUE(image.clip);
    // Placing closes the picker, selects a new layer named after the source and reuses the source
    // asset with a clip instead of a new image.
    EXPECT_EQ(state_->status, "Snippet placed; original image reused");
}

class BackgroundPickerFlow : public PickerFlow {
protected:
    void SetUp() override {
        // Must come before PickerFlow::SetUp, which reads kind_ when it adds the image.
        kind_ = SnippetKind::Background;
        PickerFlow::SetUp();
    }
};

TEST_F(BackgroundPickerFlow, GOpensThePickerAndAChosenBackgroundFillsTheBand) {
    test_support::tap_key(driver_, *state_, GLFW_KEY_G);
    ASSERT_TRUE(state_->snippet_editor);
    frames(3);
    const auto filter = test_support::find_text("All backgrounds");
    ASSERT_TRUE(filter);
    // The first card lies under the filter.
    test_support::click_at(driver_, *state_, {filter->rect.Min.x + 60.0f, filter->rect.Max.y + 90.0f});
    ASSERT_EQ(state_->snippet_editor->source_asset, source_);
    const app::snippet_ui::SnippetEditor& editor = *state_->snippet_editor;
    const float band = static_cast<float>(chapter().width) / editor.target_height;
    // Choosing a background sets a crop whose ratio equals the band's, chapter width over target
    // height.
    EXPECT_NEAR(editor.crop.width / editor.crop.height, band, 1e-4f);
    frames(2);
    ASSERT_TRUE(test_support::click_text(driver_, *state_, "Place snippet"));
    EXPECT_FALSE(state_->snippet_editor);
    const model::Layer& placed = chapter().layers.back();
    EXPECT_EQ(placed.name, "Quarters snippet");
    EXPECT_FLOAT_EQ(placed.width, static_cast<float>(chapter().width));
    // After placing, the layer spans the chapter width and the Move tool becomes active.
    EXPECT_EQ(state_->active_tool, app::canvas::CanvasTool::Move);
}

TEST_F(BackgroundPickerFlow, CancelClosesAndAVanishedSourceCloses) {
    test_support::tap_key(driver_, *state_, GLFW_KEY_G);
    frames(2);
    ASSERT_TRUE(test_support::click_text(driver_, *state_, "Cancel"));
    EXPECT_FALSE(state_->snippet_editor);

    test_support::tap_key(driver_, *state_, GLFW_KEY_G);
    state_->snippet_editor->source_asset = source_;
    frames(2);
    // With the chosen source gone from the assets, the picker closes by itself within the next
    // frames.
    state_->story.assets.clear();
    frames(2);
    EXPECT_FALSE(state_->snippet_editor);
}

}  // namespace
