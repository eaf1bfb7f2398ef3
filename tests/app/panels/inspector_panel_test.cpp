/*
 * Drives the inspector panel through a fixture that paints frames and feeds pointer and key input,
 * then checks painted text and the shared state. Each test writes the selection or story fields on
 * state directly and runs frames before it looks for text or clicks it, because the panel only
 * reflects a change once it has redrawn. The tests cover which section a selection picks,
 * per-asset detail tabs, undo steps for notes, prompt copying, canvas height limits, chapter
 * renaming, the layer card by kind and the Place button.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <variant>

#include "app/fake_platform.hpp"
#include "app/history/history.hpp"
#include "app/panels/inspector_asset.hpp"
#include "app/panels/inspector_chapter.hpp"
#include "app/panels/inspector_panel.hpp"
#include "app/panels/panel_fixture.hpp"
#include "compositor/test_images.hpp"

namespace {

using app::panels::InspectorSection;
using test_support::find_painted;
using test_support::painted;

// Adds a fake file dialog service to the panel fixture; the constructor puts it into state so any
// dialog the inspector asks for reaches the fake.
class Inspector : public test_support::PanelTest {
protected:
    Inspector() {
        dialogs = std::make_shared<test_support::FakeFileDialogs>();
        state->file_dialogs = dialogs;
    }

    // The sample story's first asset (Mira) and second asset (the station background) are the two
    // the tests select; only the second is offered "Move to".
    std::uint64_t mira() const { return state->story.assets[0].id; }
    std::uint64_t station() const { return state->story.assets[1].id; }

    // Types into the focused text field and runs the frames it needs.
    void type(std::string_view text) {
        driver.harness.type_text(text);
        // Callers read state straight after typing, so the frames have to run here for the edit to
        // reach the story.
        frames(2);
    }

    std::shared_ptr<test_support::FakeFileDialogs> dialogs;
};

// An asset selection wins over a layer selection, and neither gives the chapter section. An id
// absent from the story (424242) gives None, whether it is set as the asset or as the layer.
TEST_F(Inspector, TheSelectionPicksTheSection) {
    const std::uint64_t layer = state->story.chapters[0].layers[0].id;
    const struct {
        std::optional<std::uint64_t> asset;
        std::optional<std::uint64_t> layer;
        InspectorSection section;
    } cases[] = {
        {mira(), std::nullopt, InspectorSection::Asset},     {mira(), layer, InspectorSection::Asset},
        {std::nullopt, layer, InspectorSection::Layer},      {std::nullopt, std::nullopt, InspectorSection::Chapter},
        {424242, std::nullopt, InspectorSection::None},      {std::nullopt, 424242, InspectorSection::None},
    };
    // The section comes from state alone, so no frame is needed between cases.
    for (const auto& c : cases) {
        state->selected_asset = c.asset;
        state->selected_layer = c.layer;
        EXPECT_EQ(app::panels::inspector_section(*state), c.section);
    }
}

// With nothing selected the chapter section shows; a layer selection replaces it with the layer
// card.
TEST_F(Inspector, SectionsShowTheirControls) {
    frames(2);
    EXPECT_TRUE(painted("CHAPTER", "inspector"));
    EXPECT_TRUE(painted("Canvas height", "inspector"));
    EXPECT_TRUE(painted("Spacing…", "inspector"));

    state->selected_layer = state->story.chapters[0].layers[0].id;
    frames(2);
    EXPECT_FALSE(painted("CHAPTER", "inspector"));
    EXPECT_TRUE(painted("Opacity", "inspector"));

    state->selected_asset = station();
    frames(2);
    for (const char* text : {"Image", "Notes", "Prompt", "+ Image", "Place", "Move to"}) {
        EXPECT_TRUE(painted(text, "inspector")) << text;
    }
    state->selected_asset = mira();
    frames(2);
    EXPECT_FALSE(painted("Move to", "inspector")) << "only backgrounds can be moved";

    // An unknown asset id drops the asset controls, but the layer list below still paints.
    state->selected_asset = 424242;
    frames(2);
    EXPECT_FALSE(painted("Place", "inspector"));
    EXPECT_TRUE(painted("Layers", "inspector")) << "the layer list shows under any section";
}

// The detail tab is kept per asset id, defaults to Image, and is forgotten when story_generation
// changes.
TEST_F(Inspector, TheDetailTabIsRememberedPerAsset) {
    state->selected_asset = mira();
    frames(2);
    click_text("Notes", "inspector");
    EXPECT_EQ(app::panels::asset_detail_tab(*state, mira()), app::panels::AssetDetailTab::Notes);
    state->selected_asset = station();
    frames(2);
    EXPECT_EQ(app::panels::asset_detail_tab(*state, station()), app::panels::AssetDetailTab::Image);
    EXPECT_TRUE(painted("+ Image", "inspector"));
    state->selected_asset = mira();
    frames(2);
    EXPECT_FALSE(painted("+ Image", "inspector"));
    EXPECT_EQ(app::panels::asset_detail_tab(*state, mira()), app::panels::AssetDetailTab::Notes);
    ++state->story_generation;  // another story forgets it
    EXPECT_EQ(app::panels::asset_detail_tab(*state, mira()), app::panels::AssetDetailTab::Image);
}

// Ctrl+End puts the cursor after the existing notes, so typed characters append. Each frame that
// changes the notes pushes one undo step, so two typed characters give two steps and one undo
// removes only the "?".
TEST_F(Inspector, EditingNotesIsOneUndoStepPerChangedFrame) {
    state->selected_asset = mira();
    app::panels::set_asset_detail_tab(*state, mira(), app::panels::AssetDetailTab::Notes);
    frames(2);
    const std::string before = state->story.assets[0].notes;
    // The notes field is found by the first 12 characters of its text.
    const auto field = find_painted(before.substr(0, 12), "inspector");
    ASSERT_TRUE(field);
    click_at(field->GetCenter());
    // Press and release run on separate frames so the panel sees the key held down.
    driver.harness.press_key(GLFW_KEY_END, {.ctrl = true});
    frame();
    driver.harness.release_key(GLFW_KEY_END, {.ctrl = true});
    frame();
    const std::size_t steps = state->undo.size();
    type("!");
    type("?");
    EXPECT_EQ(state->story.assets[0].notes, before + "!?");
    EXPECT_TRUE(state->dirty);
    EXPECT_EQ(state->undo.size(), steps + 2);
    app::history::undo(*state);
    EXPECT_EQ(state->story.assets[0].notes, before + "!");
}

// A style with visible text is put before the prompt as "STORY VISUAL STYLE", the style, a blank
// line, then the prompt. A style of spaces only, or an empty one, leaves the prompt alone.
TEST_F(Inspector, CopyPromptAddsTheStoryStyleWhenThereIsOne) {
    state->selected_asset = station();
    app::panels::set_asset_detail_tab(*state, station(), app::panels::AssetDetailTab::Prompt);
    const std::string prompt = state->story.assets[1].prompt;
    const struct {
        std::string style;
        std::string copied;
    } cases[] = {
        {"Muted teal.", "STORY VISUAL STYLE\nMuted teal.\n\n" + prompt},
        {"   ", prompt},
        {"", prompt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        state->story.visual_style = c.style;
        // Clearing the clipboard keeps the previous case's copy from passing this one.
        ImGui::SetClipboardText("");
        frames(2);
        hover_text("Copy prompt", "inspector");
        // The hint is expected for each case, blank styles included.
        EXPECT_TRUE(painted("Includes story style"));
        click_text("Copy prompt", "inspector");
        EXPECT_EQ(std::string(ImGui::GetClipboardText()), c.copied);
        EXPECT_EQ(state->status, "Prompt copied");
        frames(100);  // "Copied" turns back into "Copy prompt"
    }
}

// Drawing the panel must not rewrite a valid stored height or mark the story dirty; only the
// user's drag changes it, and the result stays within 64 to 200000.
TEST_F(Inspector, CanvasHeightIsOnlyWrittenByTheUser) {
    state->story.chapters[0].height = 400;
    frames(3);
    EXPECT_EQ(state->story.chapters[0].height, 400u) << "a valid stored height is shown as it is";
    EXPECT_FALSE(state->dirty);
    EXPECT_TRUE(painted("400", "inspector"));

    // The drag value, not the size line "1600 × 400 px" above it.
    const auto field = test_support::find_painted_run("400", "inspector");
    ASSERT_TRUE(field);
    driver.harness.move_pointer(field->GetCenter());
    frame();
    driver.harness.press_button();
    frame();
    // A 3-pixel drag to the right raises the value, which must then count as an edit: dirty and
    // with an undo step.
    driver.harness.move_pointer({field->GetCenter().x + 3.0f, field->GetCenter().y});
    frame();
    driver.harness.release_button();
    frames(2);
    EXPECT_GT(state->story.chapters[0].height, 400u);
    EXPECT_LE(state->story.chapters[0].height, 200'000u);
    EXPECT_TRUE(state->dirty);
    EXPECT_FALSE(state->undo.empty());
    EXPECT_EQ(app::panels::min_canvas_height, 64u);
    EXPECT_EQ(app::panels::max_canvas_height, 200'000u);
}

// The name is stored exactly as typed: empty after Delete, and with its leading and trailing
// spaces kept.
TEST_F(Inspector, RenamingTheChapterKeepsTheTextAsTyped) {
    frames(2);
    const auto field = find_painted(state->story.chapters[0].name, "inspector");
    ASSERT_TRUE(field);
    click_at(field->GetCenter());
    driver.harness.press_key(GLFW_KEY_A, {.ctrl = true});
    frame();
    driver.harness.release_key(GLFW_KEY_A, {.ctrl = true});
    frame();
    driver.harness.press_key(GLFW_KEY_DELETE);
    frame();
    driver.harness.release_key(GLFW_KEY_DELETE);
    frames(2);
    EXPECT_EQ(state->story.chapters[0].name, "");
    type("  Two ");
    EXPECT_EQ(state->story.chapters[0].name, "  Two ");
}

// A text layer's card has no opacity row. For a shape, a click on the slider is ignored while the
// layer is locked and changes opacity once it is unlocked.
TEST_F(Inspector, LayerCardFollowsTheLayerKind) {
    auto& layers = state->story.chapters[0].layers;
    const auto text = std::ranges::find_if(layers, [](const model::Layer& l) {
        return std::holds_alternative<model::Text>(l.kind);
    });
    const auto shape = std::ranges::find_if(layers, [](const model::Layer& l) {
        return std::holds_alternative<model::Shape>(l.kind);
    });
    ASSERT_NE(text, layers.end());
    ASSERT_NE(shape, layers.end());
    state->selected_layer = text->id;
    frames(2);
    EXPECT_FALSE(painted("Opacity", "inspector")) << "a text layer has no opacity row";

    state->selected_layer = shape->id;
    shape->locked = true;
    const float opacity = shape->opacity;
    frames(2);
    const auto row = find_painted("Opacity", "inspector");
    ASSERT_TRUE(row);
    // The click lands right of the "Opacity" label, on the slider.
    click_at({row->Max.x + 60.0f, row->GetCenter().y});
    EXPECT_EQ(shape->opacity, opacity) << "a locked layer's opacity cannot change";
    EXPECT_FALSE(state->dirty);

    shape->locked = false;
    frames(2);
    click_at({row->Max.x + 40.0f, row->GetCenter().y});
    EXPECT_NE(state->story.chapters[0].layers[static_cast<std::size_t>(shape - layers.begin())].opacity, opacity);
    EXPECT_TRUE(state->dirty);
}

// The station asset has no stored image, so clicking Place adds no layer.
TEST_F(Inspector, PlaceIsEnabledOnlyForAnAssetWithAnImage) {
    state->selected_asset = station();
    frames(2);
    const std::size_t layers = state->story.chapters[0].layers.size();
    click_text("Place", "inspector");
    EXPECT_EQ(state->story.chapters[0].layers.size(), layers);
}

}  // namespace
