/*
 * Drives the library panel's right-click menus through whole frames of the sample story, clicking
 * painted labels as a user would and then checking the story, selection, status and clipboard.
 * Image tests add an asset through add_image, with or without PNG bytes in image_store, and open
 * its tile's menu with open_menu_of. Preset tests right-click Bubbles rows, whose label joins the
 * preset name and its use count. A disabled menu item is recognised by the state staying as it was
 * after the click.
 */
#include <gtest/gtest.h>

#include <memory>
#include <variant>

#include "app/panels/panel_fixture.hpp"
#include "compositor/test_images.hpp"

namespace {

using test_support::painted;

class LibraryMenus : public test_support::PanelTest {
protected:
    // The id is taken from next_id, which is then bumped, so each added asset gets a fresh id.
    // With with_bytes false, image_store gets no entry for that id, and the menus treat the asset
    // as an image without bytes.
    std::uint64_t add_image(std::string name, bool with_bytes) {
        model::Asset asset;
        asset.id = state->story.next_id++;
        asset.name = std::move(name);
        asset.kind = model::AssetKind::Image;
        asset.width = 8;
        asset.height = 4;
        if (with_bytes) {
            state->image_store[asset.id] =
                std::make_shared<const std::vector<std::uint8_t>>(test_images::flat_grey_png(8, 4));
        }
        state->story.assets.push_back(asset);
        return asset.id;
    }

    // Two frames run after the switch to the Images tab so that the tile is painted before the
    // right click looks it up by its text.
    void open_menu_of(std::string_view tile) {
        state->library_tab = app::LibraryTab::Images;
        frames(2);
        click_text(tile, "library", GLFW_MOUSE_BUTTON_RIGHT);
    }
};

TEST_F(LibraryMenus, ImageMenuItemsNeedTheImageBytes) {
    add_image("No bytes", false);
    state->story.visual_style = "Muted teal.";
    open_menu_of("No bytes");
    // The layer count before Place is clicked. Without image bytes Place is disabled, so the count
    // must not change.
    const std::size_t layers = state->story.chapters[0].layers.size();
    click_text("Place", "##Popup");
    EXPECT_EQ(state->story.chapters[0].layers.size(), layers) << "disabled";

    open_menu_of("No bytes");
    click_text("Pin reference", "##Popup");
    EXPECT_FALSE(state->pinned_reference);

    open_menu_of("No bytes");
    click_text("Copy prompt", "##Popup");
    // Even without bytes, Copy prompt still has the story's visual style to copy, so the clipboard
    // gets the style under its heading.
    EXPECT_EQ(std::string(ImGui::GetClipboardText()), "STORY VISUAL STYLE\nMuted teal.");
    EXPECT_EQ(state->status, "Prompt copied");
}

// A style of a single space counts as no style, so Copy prompt stays disabled. The clipboard keeps
// the text set just before, and no status is written.
TEST_F(LibraryMenus, CopyPromptIsDisabledWithoutPromptOrStyle) {
    add_image("Blank", true);
    state->story.visual_style = " ";
    state->status.clear();
    ImGui::SetClipboardText("kept");
    open_menu_of("Blank");
    click_text("Copy prompt", "##Popup");
    EXPECT_EQ(std::string(ImGui::GetClipboardText()), "kept");
    EXPECT_TRUE(state->status.empty());
}

TEST_F(LibraryMenus, ImageMenuPlacesAnImageWithBytes) {
    add_image("Ticket", true);
    open_menu_of("Ticket");
    EXPECT_FALSE(painted("Move to")) << "only backgrounds have Move to";
    click_text("Place", "##Popup");
    EXPECT_EQ(state->story.chapters[0].layers.back().name, "Ticket");
}

// The presets are copied by value before any edit, because Delete and Duplicate reshape the vector
// and references into it would then point at moved elements.
TEST_F(LibraryMenus, PresetMenuUsesDuplicatesAndDeletesByItsRules) {
    state->library_tab = app::LibraryTab::Bubbles;
    auto& presets = state->story.bubble_presets;
    const model::BubblePreset casual = presets[2];  // no layer uses it
    const model::BubblePreset letter = presets.back();  // the letter caption uses it
    // Rebuilds a row label as the list paints it: for a preset named X used once, "X  ·  1".
    // click_text ignores the spaces.
    const auto row = [](const model::BubblePreset& preset, std::size_t uses) {
        return fmt::format("{}  ·  {}", preset.name, uses);
    };

    frames(2);
    click_text(row(letter, 1), "library", GLFW_MOUSE_BUTTON_RIGHT);
    click_text("Delete", "##Popup");
    // The list still holds its starting five presets.
    EXPECT_EQ(presets.size(), 5u) << "a linked preset cannot be deleted";

    frames(1);
    click_text(row(casual, 0), "library", GLFW_MOUSE_BUTTON_RIGHT);
    click_text("Delete", "##Popup");
    EXPECT_EQ(presets.size(), 4u);
    EXPECT_TRUE(state->dirty);

    frames(1);
    // Use in chapter selects the preset, switches to the Chapters tab, arms the bubble tool and
    // drops the layer selection.
    click_text(row(letter, 1), "library", GLFW_MOUSE_BUTTON_RIGHT);
    click_text("Use in chapter", "##Popup");
    EXPECT_EQ(state->selected_preset, letter.id);
    EXPECT_EQ(state->library_tab, app::LibraryTab::Chapters);
    EXPECT_EQ(state->active_tool, app::canvas::CanvasTool::Bubble);
    EXPECT_FALSE(state->selected_layer);

    // The test returns to Bubbles and runs two frames so the list is painted again before the next
    // right click.
    state->library_tab = app::LibraryTab::Bubbles;
    frames(2);
    click_text(row(letter, 1), "library", GLFW_MOUSE_BUTTON_RIGHT);
    click_text("Duplicate", "##Popup");
    EXPECT_EQ(presets.size(), 5u);
    // The duplicate is appended at the end, under the source name with " copy" added.
    EXPECT_EQ(presets.back().name, letter.name + " copy");
}

// Text layers are erased in every chapter so that the one remaining preset has no uses. Only the
// rule that keeps the last preset can then block the deletion.
TEST_F(LibraryMenus, TheOnlyPresetCannotBeDeleted) {
    state->library_tab = app::LibraryTab::Bubbles;
    auto& presets = state->story.bubble_presets;
    presets.resize(1);
    for (auto& chapter : state->story.chapters) {
        std::erase_if(chapter.layers, [](const model::Layer& l) { return std::holds_alternative<model::Text>(l.kind); });
    }
    frames(2);
    click_text(fmt::format("{}  ·  0", presets[0].name), "library", GLFW_MOUSE_BUTTON_RIGHT);
    click_text("Delete", "##Popup");
    EXPECT_EQ(presets.size(), 1u);
}

}  // namespace
