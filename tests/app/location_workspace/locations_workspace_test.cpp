/*
 * Exercises the Locations workspace in the central window. It covers the gallery's column and
 * card-width math and how cards wrap into rows. It also checks the empty state's button, opening a
 * location and going back, and dropping a library background onto a card. The remaining tests
 * cover the view each location remembers, undo steps for detail edits, and the angle line in the
 * copied prompt. Locations are added through the fixture helpers, and tests then click painted
 * labels found by text and window.
 */
#include "app/location_workspace/locations_workspace.hpp"

#include <gtest/gtest.h>

#include "app/history/history.hpp"
#include "app/location_workspace/location_gallery.hpp"
#include "app/location_workspace/location_test_fixture.hpp"

namespace {

using app::location_workspace::LocationTab;
using test_support::find_painted;
using test_support::painted;

class LocationsWorkspace : public test_support::LocationsTest {};

// The cases fit cards at least 216 wide with 14 between them. 700 gives 3×224 + 2×14 = 700, and
// 446 is the narrowest width for two columns, since 2×216 + 14 = 446. At 445 a second card would
// be 215.5 wide, so one column takes the whole width. A single column may be narrower than 216, as
// at 100.
TEST(LocationGallery, ColumnsAndCardWidthFollowTheAvailableWidth) {
    const struct {
        float width;
        std::size_t columns;
        float card;
    } cases[] = {
        {700.0f, 3, 224.0f},
        {100.0f, 1, 100.0f},
        {446.0f, 2, 216.0f},
        {445.0f, 1, 445.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const std::size_t columns = app::location_workspace::gallery_columns(c.width);
        EXPECT_EQ(columns, c.columns);
        EXPECT_FLOAT_EQ(app::location_workspace::gallery_card_width(c.width, columns), c.card);
    }
}

// 1280 − 200 − 36 = 1044 fits four columns, each (1044 − 3×14) / 4 = 250.5 wide. Neighbouring
// cards start card width + 14 apart, and the fifth card wraps under the first.
TEST_F(LocationsWorkspace, CardsFillTheGalleryRowByRow) {
    for (const char* name : {"Avenue", "Bridge", "Canal", "Dock", "Estate"}) add_location(name);
    frames(2);
    const auto first = find_painted("Avenue", "central");
    const auto second = find_painted("Bridge", "central");
    const auto last = find_painted("Estate", "central");
    ASSERT_TRUE(first && second && last);
    const float width = 1280.0f - 200.0f - 2.0f * 18.0f;  // the display less the library and the margins
    const std::size_t columns = app::location_workspace::gallery_columns(width);
    ASSERT_EQ(columns, 4u);
    EXPECT_NEAR(second->Min.x - first->Min.x, app::location_workspace::gallery_card_width(width, columns) + 14.0f,
                1.5f);
    EXPECT_NEAR(last->Min.x, first->Min.x, 2.0f) << "the fifth card starts the second row";
    EXPECT_GT(last->Min.y, first->Max.y + 200.0f);
}

// With no locations the central window offers a single "+ Location" button. Clicking it opens the
// dialog to create a location, with no id set.
TEST_F(LocationsWorkspace, WithoutLocationsTheGalleryOffersTheFirstOne) {
    frames(2);
    EXPECT_TRUE(painted("Locations", "central"));
    ASSERT_EQ(test_support::count_painted("+ Location", "central"), 1) << "only the empty state's button";
    click_text("+ Location", "central");
    ASSERT_TRUE(state->location_name_dialog);
    EXPECT_FALSE(state->location_name_dialog->location);
}

// Opening a card clears any selected asset. A location with no images offers "+ Add image", and
// the back button returns to the gallery.
TEST_F(LocationsWorkspace, CardsOpenTheirLocationAndTheBackButtonReturns) {
    add_location("Harbour", {add_background("Pier", 640, 480)});
    const std::uint64_t market = add_location("Market");
    frames(2);
    EXPECT_TRUE(painted("+ Location", "central"));
    click_text("Market", "central");
    EXPECT_EQ(state->open_location, market);
    EXPECT_FALSE(state->selected_asset);
    EXPECT_TRUE(painted("Copy prompt", "central"));
    EXPECT_TRUE(painted("+ Add image", "central")) << "a location without images";
    click_text("‹ Locations", "central");
    EXPECT_FALSE(state->open_location);
    EXPECT_TRUE(painted("Harbour", "central"));
}

// The drag presses on the library tile and moves 60 pixels to start the drag, then moves over the
// card and releases. Dropping opens the target and adds one undo step. open_location is reset so
// the gallery card is on screen for the second drag. That drop lands on the location the
// background is already in, so it must add nothing.
TEST_F(LocationsWorkspace, DroppingABackgroundOnACardMovesItOnce) {
    const std::uint64_t harbour = add_location("Harbour");
    frames(2);
    const auto tile = find_painted("Rainy station", "library");
    const auto card = find_painted("Harbour", "central");
    ASSERT_TRUE(tile && card);
    const auto drag = [&] {
        driver.harness.move_pointer(tile->GetCenter());
        frame();
        driver.harness.press_button();
        frame();
        driver.harness.move_pointer({tile->GetCenter().x + 60.0f, tile->GetCenter().y});
        frame();
        driver.harness.move_pointer(card->GetCenter());
        frames(2);
        driver.harness.release_button();
        frames(2);
    };
    drag();
    EXPECT_EQ(location(harbour).asset_ids, std::vector<std::uint64_t>{station});
    EXPECT_EQ(state->open_location, harbour) << "the move shows its target";
    EXPECT_EQ(state->undo.size(), 1u);

    state->open_location.reset();
    frames(2);
    drag();  // the tile is now in Harbour's section, still under the pointer's start
    EXPECT_EQ(location(harbour).asset_ids, std::vector<std::uint64_t>{station});
    EXPECT_EQ(state->undo.size(), 1u) << "a drop where it already is changes nothing";
}

// Sets different tabs, fields, image and angle in two locations and checks that each comes back as
// left. Bumping story_generation makes every stored view read as the default again.
TEST_F(LocationsWorkspace, EachLocationRemembersItsOwnView) {
    const std::uint64_t pier = add_background("Pier", 640, 480);
    const std::uint64_t harbour = add_location("Harbour", {pier});
    const std::uint64_t market = add_location("Market");

    state->open_location = harbour;
    frames(2);
    const auto add_image = find_painted("+ Image", "central");
    ASSERT_TRUE(add_image);
    // The offset below "+ Image" lands on the first image card.
    click_at({add_image->Min.x + 40.0f, add_image->Max.y + 100.0f});  // the first image card, below the tab's buttons
    EXPECT_EQ(view_of(harbour).selected_image, pier);
    EXPECT_EQ(state->selected_asset, pier);
    EXPECT_TRUE(painted("Place", "central"));
    click_text("Details", "central");
    click_text("Lighting", "central");
    click_text("Prompt", "central");
    click_text("Choose angle", "central");
    click_text("Low angle", "##Combo");

    state->open_location = market;
    frames(2);
    EXPECT_TRUE(painted("+ Add image", "central")) << "another location starts on References";
    click_text("Details", "central");
    click_text("Avoid", "central");

    state->open_location = harbour;
    frames(2);
    EXPECT_TRUE(painted("Low angle", "central"));
    const auto harbour_view = view_of(harbour);
    EXPECT_EQ(harbour_view.tab, LocationTab::Prompt);
    EXPECT_EQ(harbour_view.location_angle, "Low angle");
    EXPECT_EQ(harbour_view.details_field, 2u);
    EXPECT_EQ(harbour_view.selected_image, pier);
    const auto market_view = view_of(market);
    EXPECT_EQ(market_view.tab, LocationTab::Details);
    EXPECT_EQ(market_view.details_field, 5u);
    EXPECT_EQ(market_view.location_angle, "");

    ++state->story_generation;  // another story starts afresh
    EXPECT_EQ(view_of(harbour), app::location_workspace::LocationViewState{});
}

// Focusing the field and waiting three frames records nothing. Each type() call here lands in one
// changed frame, so "D" then "amp" gives two steps. One undo takes the text back to "D".
TEST_F(LocationsWorkspace, EditingADetailIsOneUndoStepPerChangedFrame) {
    const std::uint64_t harbour = add_location("Harbour");
    state->open_location = harbour;
    frames(2);
    click_text("Details", "central");
    click_text("Atmosphere", "central");
    const auto button = find_painted("Atmosphere", "central");
    ASSERT_TRUE(button);
    click_at({button->Max.x + 300.0f, button->GetCenter().y});  // the text field beside the buttons
    frames(3);
    EXPECT_TRUE(state->undo.empty()) << "nothing changed yet";
    type("D");
    type("amp");
    EXPECT_EQ(location(harbour).profile.atmosphere, "Damp");
    EXPECT_TRUE(state->dirty);
    EXPECT_EQ(state->undo.size(), 2u);
    app::history::undo(*state);
    EXPECT_EQ(location(harbour).profile.atmosphere, "D");
}

// The visual style is cleared so the copied prompt holds only the location and view lines. The
// angle is view state, not story data, so copying records no undo step. Backspacing all 20
// characters of "Low angle, wide lens" empties the angle. The combo then reads "Choose angle"
// again and the View line disappears.
TEST_F(LocationsWorkspace, TheAngleGoesIntoTheCopiedPrompt) {
    const std::uint64_t harbour = add_location("Harbour");
    state->story.visual_style.clear();
    state->open_location = harbour;
    frames(2);
    click_text("Prompt", "central");
    click_text("Choose angle", "central");
    click_text("Low angle", "##Combo");
    const auto field = find_painted("Low angle", "central");
    ASSERT_TRUE(field);
    const ImVec2 angle_field{field->Max.x + 260.0f, field->GetCenter().y};  // beside the combo
    click_at(angle_field);
    tap(GLFW_KEY_END);
    type(", wide lens");
    EXPECT_EQ(view_of(harbour).location_angle, "Low angle, wide lens");
    EXPECT_TRUE(painted("View: Low angle, wide lens", "central"));

    click_text("Copy prompt", "central");
    EXPECT_EQ(std::string(ImGui::GetClipboardText()), "Location: Harbour\n\nView: Low angle, wide lens");
    EXPECT_EQ(state->status, "Location prompt copied");
    EXPECT_TRUE(state->undo.empty()) << "the angle is not part of the story";

    click_at(angle_field);
    tap(GLFW_KEY_END);
    for (std::size_t i = 0; i < std::string_view("Low angle, wide lens").size(); ++i) tap(GLFW_KEY_BACKSPACE);
    EXPECT_EQ(view_of(harbour).location_angle, "");
    EXPECT_TRUE(painted("Choose angle", "central"));
    EXPECT_FALSE(painted("View:", "central"));
}

}  // namespace
