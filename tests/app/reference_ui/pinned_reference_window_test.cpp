/*
 * Drives the pinned reference window on a full screen. The fixture builds a character and two
 * image assets, stores 40 by 60 PNG bytes for each and lists the two images as the character's
 * references. Tests pin one of them with pin_reference and then check the toolbar pager, wheel
 * zoom, the context menu, what happens to the pin when the story changes under it, and the
 * settling rules called directly. Text the window painted is found by an owner name containing
 * "pinned_reference" and clicked at its centre.
 */
#include "app/reference_ui/pinned_reference_window.hpp"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <string>
#include <vector>

#include "app/file_test_support.hpp"
#include "app/fonts/ui_fonts.hpp"
#include "app/history/history.hpp"
#include "app/motion/label_text.hpp"
#include "app/reference_ui/reference_images.hpp"
#include "app/screen_fixture.hpp"

namespace {

using test_support::click_at;
using test_support::shows_text;

class PinnedReferenceWindow : public test_support::ScreenTest {
protected:
    // Each asset takes the next story id, so the character, front and side get ascending ids. Each
    // also gets bytes in the image store so the window can draw it.
    PinnedReferenceWindow() {
        open_new_story();
        model::Asset hero;
        hero.id = state->story.next_id++;
        hero.name = "Hero";
        hero.kind = model::AssetKind::Character;
        hero.width = 40;
        hero.height = 60;
        state->story.assets.push_back(hero);
        store(hero.id);
        character_id = hero.id;
        front = add_image("Front view");
        side = add_image("Side view");
        character().character.references = {{front, "Front", {}}, {side, "Side", {}}};
    }

    model::Asset& character() { return state->story.assets.front(); }

    // Puts a fresh 40 by 60 PNG under the id; calling it again on an id already stored gives new
    // bytes under the same id.
    void store(std::uint64_t id) {
        state->image_store[id] = std::make_shared<const std::vector<std::uint8_t>>(test_support::png_bytes(40, 60));
    }

    std::uint64_t add_image(const std::string& name) {
        model::Asset image;
        image.id = state->story.next_id++;
        image.name = name;
        image.kind = model::AssetKind::Image;
        image.width = 40;
        image.height = 60;
        state->story.assets.push_back(image);
        store(image.id);
        return image.id;
    }

    // A point in the image area: the lower middle of the window.
    ImVec2 in_image() const {
        // Reads the rectangle stored by the last drawn frame, so frames must have run since the
        // reference was pinned.
        const app::ScreenRect& rect = state->pinned_reference_rect;
        return {(rect.min_x + rect.max_x) * 0.5f, rect.max_y - 60.0f};
    }

    // Clicks a text the reference window painted (other screens have a "Fit" too).
    bool click_in_window(std::string_view text) {
        // Only text owned by the reference window counts; the first match is clicked and true is
        // returned.
        for (const test_support::PaintedText& painted : test_support::painted_texts()) {
            if (painted.text != text || painted.owner.find("pinned_reference") == std::string::npos) continue;
            click_at(driver, *state, painted.byte_rects.front().GetCenter());
            return true;
        }
        return false;
    }

    void wheel_over_image(float lines) {
        // The pointer is moved and a frame run before scrolling, so the wheel lands while the
        // image is hovered.
        driver.harness.move_pointer(in_image());
        frames(1);
        driver.harness.scroll(0.0f, lines);
        frames(1);
    }

    std::uint64_t character_id = 0;
    std::uint64_t front = 0;
    std::uint64_t side = 0;
};

TEST_F(PinnedReferenceWindow, TheToolbarStepsThroughTheCharactersImages) {
    // Pinned on front, the pager counts the character itself as image 1, so front reads 2/3.
    app::reference_ui::pin_reference(*state, front, character_id);
    state->pinned_reference->flipped = true;
    frames();
    EXPECT_TRUE(shows_text("2/3"));
    EXPECT_TRUE(shows_text("Front view"));
    wheel_over_image(2.0f);
    // A zoom above 1 lets the next step show that changing the image resets it.
    ASSERT_GT(state->pinned_reference->zoom, 1.0f);

    // Stepping forward resets the zoom but keeps the mirroring and the owner.
    ASSERT_TRUE(click("›"));
    EXPECT_EQ(state->pinned_reference->asset_id, side);
    EXPECT_EQ(state->pinned_reference->zoom, 1.0f);
    EXPECT_TRUE(state->pinned_reference->flipped) << "the mirroring stays";
    EXPECT_EQ(state->pinned_reference->owner, character_id);
    EXPECT_TRUE(shows_text("3/3"));
    ASSERT_TRUE(click("›"));
    EXPECT_EQ(state->pinned_reference->asset_id, side) << "the last image: disabled";

    // Two steps back from side reach the character's own picture at position 1.
    ASSERT_TRUE(click("‹"));
    ASSERT_TRUE(click("‹"));
    EXPECT_EQ(state->pinned_reference->asset_id, character_id);
    EXPECT_TRUE(shows_text("1/3"));
}

TEST_F(PinnedReferenceWindow, TheToolbarIsOneRowOnOneCentreLine) {
    app::reference_ui::pin_reference(*state, front, character_id);
    frames();
    // The middle of the line of text a painted glyph sits on.
    const auto line_centre = [](const test_support::PaintedText& painted, float points) {
        // Finds the line centre from the glyph's painted top: subtracting the glyph's Y0 offset
        // gives the line top, and half the font size is added to that.
        const ImFont& font = *app::fonts::ui_font(points);
        unsigned int code = 0;
        ImTextCharFromUtf8(&code, painted.text.c_str(), nullptr);
        return painted.byte_rects.front().Min.y - font.FindGlyph(static_cast<ImWchar>(code))->Y0 + font.FontSize * 0.5f;
    };
    const float body = app::motion::text_points(app::motion::TextStyle::Body);
    const struct {
        const char* text;
        float points;
    } items[] = {{"‹", body}, {"2/3", 12.0f}, {"›", body}, {"Fit", body}};
    std::vector<float> centres;
    for (const auto& item : items) {
        for (const test_support::PaintedText& painted : test_support::painted_texts()) {
            if (painted.owner.find("pinned_reference") == std::string::npos) continue;
            if (painted.text == item.text) centres.push_back(line_centre(painted, item.points));
        }
    }
    ASSERT_EQ(centres.size(), std::size(items));
    // All four toolbar items must share the first item's centre within half a point.
    for (const float centre : centres) EXPECT_NEAR(centre, centres.front(), 0.5f);

    // The 30-point "Reference actions" button at the right end is centred on the same line.
    const float x = state->pinned_reference_rect.max_x - ImGui::GetStyle().WindowPadding.x - 15.0f;
    // Points 13 above and below the shared centre fall inside the 30-point button, and hovering
    // there for 40 frames must still show its tooltip.
    for (const float dy : {-13.0f, 13.0f}) {
        SCOPED_TRACE(dy);
        driver.harness.move_pointer({x, centres.front() + dy});
        frames(40);
        EXPECT_TRUE(shows_text("Reference actions"));
    }
}

TEST_F(PinnedReferenceWindow, TheWheelZoomsTheImageNotTheCanvasAndFitOrFResets) {
    app::reference_ui::pin_reference(*state, side, character_id);
    frames();
    const float canvas_zoom = state->canvas_view.zoom;
    wheel_over_image(3.0f);
    const float zoomed = state->pinned_reference->zoom;
    // Three wheel lines zoom by exp(3 * 50 * 0.006), about 2.46, while the canvas zoom stays
    // unchanged.
    EXPECT_NEAR(zoomed, std::exp(3.0f * 50.0f * 0.006f), 1e-4f);
    EXPECT_EQ(state->canvas_view.zoom, canvas_zoom);
    // Twenty more lines stop at the limit of 8.
    wheel_over_image(20.0f);
    EXPECT_EQ(state->pinned_reference->zoom, 8.0f);

    ASSERT_TRUE(click_in_window("Fit"));
    EXPECT_EQ(state->pinned_reference->zoom, 1.0f);

    wheel_over_image(3.0f);
    click_at(driver, *state, in_image());  // the image area takes the keyboard focus
    // Once the image area has the keyboard focus, F resets both zoom and pan.
    test_support::tap_key(driver, *state, GLFW_KEY_F);
    EXPECT_EQ(state->pinned_reference->zoom, 1.0f);
    EXPECT_EQ(state->pinned_reference->pan, (std::array<float, 2>{0.0f, 0.0f}));
}

TEST_F(PinnedReferenceWindow, TheMenuOpensTheOwnersSheetAndClosesTheWindow) {
    app::reference_ui::pin_reference(*state, front, character_id);
    // A layer is selected first so the test can see Open sheet clear it.
    state->selected_layer = 1;
    frames();
    click_at(driver, *state, in_image(), GLFW_MOUSE_BUTTON_RIGHT);
    ASSERT_TRUE(click("Open sheet"));
    // Open sheet switches the library to the Characters tab and selects the owning character.
    EXPECT_EQ(state->library_tab, app::LibraryTab::Characters);
    EXPECT_EQ(state->selected_asset, character_id);
    EXPECT_FALSE(state->selected_layer);

    click_at(driver, *state, in_image(), GLFW_MOUSE_BUTTON_RIGHT);
    ASSERT_TRUE(click("Flip horizontal"));
    EXPECT_TRUE(state->pinned_reference->flipped);
    click_at(driver, *state, in_image(), GLFW_MOUSE_BUTTON_RIGHT);
    ASSERT_TRUE(click("Close reference"));
    // Close reference drops the pin and also empties its stored rectangle.
    EXPECT_FALSE(state->pinned_reference);
    EXPECT_TRUE(state->pinned_reference_rect.is_empty());
}

TEST_F(PinnedReferenceWindow, ALibraryImageHasNoPagerAndNoSheet) {
    const std::uint64_t poster = add_image("Poster");
    // The image is not among the character's references, so it is pinned without an owner even
    // though an owner id is passed.
    app::reference_ui::pin_reference(*state, poster, character_id);
    ASSERT_TRUE(state->pinned_reference);
    EXPECT_FALSE(state->pinned_reference->owner) << "not the character's image";
    frames();
    EXPECT_FALSE(shows_text("‹"));
    EXPECT_FALSE(shows_text("1/1"));
    click_at(driver, *state, in_image(), GLFW_MOUSE_BUTTON_RIGHT);
    EXPECT_TRUE(shows_text("Fit image"));
    EXPECT_FALSE(shows_text("Open sheet"));
}

TEST_F(PinnedReferenceWindow, TheWindowFollowsTheStoryUnderIt) {
    app::reference_ui::pin_reference(*state, side, character_id);
    state->pinned_reference->zoom = 3.0f;
    frames();
    // The shown reference leaves the character: its first image shows.
    character().character.references.pop_back();
    frames();
    ASSERT_TRUE(state->pinned_reference);
    EXPECT_EQ(state->pinned_reference->asset_id, character_id);
    // The zoom goes back to 1 along with the change of image.
    EXPECT_EQ(state->pinned_reference->zoom, 1.0f);

    // The only pinned image is deleted: the window closes and undo keeps it closed.
    app::reference_ui::pin_reference(*state, side, std::nullopt);
    frames();
    // The undo step is recorded before the deletion, and after undo the window still stays closed.
    app::history::record_undo_step(*state);
    std::erase_if(state->story.assets, [&](const model::Asset& asset) { return asset.id == side; });
    state->image_store.erase(side);
    frames();
    EXPECT_FALSE(state->pinned_reference);
    app::history::undo(*state);
    frames();
    EXPECT_FALSE(state->pinned_reference);
}

TEST_F(PinnedReferenceWindow, SettlingRules) {
    app::reference_ui::pin_reference(*state, front, character_id);
    app::reference_ui::PinnedReference pin = *state->pinned_reference;
    // The list puts the owner first, followed by its references in their stored order.
    EXPECT_EQ(app::reference_ui::reference_image_list(*state, pin),
              (std::vector<std::uint64_t>{character_id, front, side}));
    // A list without front moves the pin to the list's first entry and reports a change.
    EXPECT_TRUE(app::reference_ui::settle_pinned_reference(*state, pin, {character_id, side}));
    EXPECT_EQ(pin.asset_id, character_id) << "gone from the list: the first image";
    // With an empty list, settle reports no change.
    EXPECT_FALSE(app::reference_ui::settle_pinned_reference(*state, pin, {}));
    store(character_id);  // other bytes under the same id
    // New bytes under an id the pin already shows do not count as a change while that id is still
    // in the list.
    EXPECT_FALSE(app::reference_ui::settle_pinned_reference(*state, pin, {character_id, side}));
}

}  // namespace
