/*
 * Drives the Characters workspace through the screen fixture: each test changes the app state or
 * types and clicks through the driver, runs frames, and then checks either the story model or text
 * painted in windows named "central". Per-character sheet state such as the open section, the
 * focused image and the details column lives in ui_memory under a key built from story_generation
 * and the character id, and the sheet helper reads it back. Clicks depend on the last frame's
 * painted positions, so helpers that search painted text must run after frames(). ReferenceBoard
 * adds images and works out card centres with the same card_grid call the board uses.
 */
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bubble_presets_ui/window_text.hpp"
#include "app/fake_platform.hpp"
#include "app/characters_ui/card_grid.hpp"
#include "app/characters_ui/character_sheet_state.hpp"
#include "app/screen_fixture.hpp"
#include "characters/character_prompt.hpp"
#include "compositor/test_images.hpp"
#include "model/copies.hpp"
#include "model/sample_story.hpp"
#include "support/temp_dir.hpp"

namespace {

using app::characters_ui::CharacterSection;
using test_support::brightness;
using test_support::find_in_window;
using test_support::FoundText;

// The sample story (one character, Mira) on the Characters tab.
class CharactersWorkspace : public test_support::ScreenTest {
protected:
    // The state is filled in before the first frames() call, so every test starts with the
    // Characters tab already painted.
    CharactersWorkspace() {
        state->story = model::sample_story();
        state->start_screen = false;
        state->library_tab = app::LibraryTab::Characters;
        frames();
    }

    // The id must be in the story, because the find result is dereferenced without a check.
    model::Asset& character(std::uint64_t id) {
        return *std::ranges::find(state->story.assets, id, &model::Asset::id);
    }
    model::Asset& mira() { return character(mira_id()); }
    // Takes the first Character in asset order; characters added later go to the end, so this
    // stays the sample character.
    std::uint64_t mira_id() const {
        return std::ranges::find(state->story.assets, model::AssetKind::Character, &model::Asset::kind)->id;
    }

    std::uint64_t add_asset(std::string name, model::AssetKind kind, std::uint32_t width = 0,
                            std::uint32_t height = 0) {
        model::Asset asset;
        // Post-increment hands out the current next_id and advances it, so each added asset gets a
        // fresh id.
        asset.id = state->story.next_id++;
        asset.name = std::move(name);
        asset.kind = kind;
        asset.width = width;
        asset.height = height;
        state->story.assets.push_back(std::move(asset));
        return state->story.assets.back().id;
    }

    // Selecting through the state skips the gallery; a frame is then needed before the sheet's
    // texts can be found.
    void open_sheet(std::uint64_t id) {
        state->selected_asset = id;
        frames();
    }

    static std::optional<FoundText> in_workspace(std::string_view text) { return find_in_window("central", text); }

    // A menu entry: menus are windows of their own.
    bool click_menu_item(std::string_view text) {
        // EXPECT rather than ASSERT lets the caller decide with ASSERT_TRUE on the returned flag
        // whether the test should stop.
        const bool clicked = test_support::click_text(driver, *state, text);
        EXPECT_TRUE(clicked) << "not painted: " << text;
        return clicked;
    }

    bool click_in_workspace(std::string_view text) {
        const auto found = in_workspace(text);
        EXPECT_TRUE(found) << "not painted: " << text;
        if (!found) return false;
        test_support::click_at(driver, *state, found->centre());
        return true;
    }

    // A "•••" menu button of the workspace: the prompt row's comes first,
    // the open section's last.
    bool click_more_button(bool first) {
        std::optional<ImVec2> at;
        // Painted texts come in paint order: with first set the loop stops at the first "•••",
        // otherwise it keeps overwriting and ends on the last.
        for (const test_support::PaintedText& text : test_support::painted_texts()) {
            const std::size_t found = text.text.find("•••");
            if (!text.owner.starts_with("central") || found == std::string::npos) continue;
            // byte_rects is indexed by byte offset, so the position is taken at the glyph even
            // when "•••" sits inside a longer string.
            at = text.byte_rects[found].GetCenter();
            if (first) break;
        }
        EXPECT_TRUE(at);
        if (!at) return false;
        test_support::click_at(driver, *state, *at);
        return true;
    }

    // Clicks into the text field just below a painted label of the open section.
    void click_below(std::string_view label, float below = 30.0f) {
        std::optional<FoundText> last;
        // The last exact match is kept, so a tab or heading painted earlier with the same text is
        // passed over in favour of the field label.
        for (const test_support::PaintedText& text : test_support::painted_texts()) {
            if (text.owner.starts_with("central") && text.text == label) {
                last = FoundText{text.byte_rects.front(), text.color, text.owner};
            }
        }
        ASSERT_TRUE(last) << label;
        // The click lands 20 px in from the label's left and `below` px under its bottom, where
        // the field is expected to be.
        test_support::click_at(driver, *state, {last->rect.Min.x + 20.0f, last->rect.Max.y + below});
    }

    // A copy is loaded, so it shows the state stored by the last frame and must be fetched again
    // after each click.
    app::characters_ui::CharacterSheetState sheet(std::uint64_t id) const {
        return app::characters_ui::load_sheet_state(state->ui_memory,
                                                    app::characters_ui::sheet_state_key(state->story_generation, id));
    }

    // The opacity the open section's frame was painted with in the last frame.
    static int pane_alpha() {
        // Looks for the first vertex in an active "central" window whose RGB is 41, 43, 47 and
        // returns its alpha, or -1 if none was painted.
        for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
            if (!std::string_view(window->Name).starts_with("central") || !window->Active) continue;
            for (const ImDrawVert& vertex : window->DrawList->VtxBuffer) {
                if ((vertex.col & 0x00FFFFFF) == (IM_COL32(41, 43, 47, 0) & 0x00FFFFFF)) {
                    return static_cast<int>(vertex.col >> IM_COL32_A_SHIFT);
                }
            }
        }
        return -1;
    }
};

TEST_F(CharactersWorkspace, AStoryWithoutCharactersShowsOnlyTheEmptyStateCard) {
    // With every character removed only the empty-state card remains, so neither the search box
    // nor the no-match text is shown.
    std::erase_if(state->story.assets, [](const model::Asset& a) { return a.kind == model::AssetKind::Character; });
    frames();
    EXPECT_TRUE(in_workspace("Characters"));
    EXPECT_FALSE(in_workspace("Search characters"));
    EXPECT_FALSE(in_workspace("No matches"));
    // A leftover dialog name shows that "+ Character" clears it when it opens the dialog.
    state->dialog_name = "left over";
    ASSERT_TRUE(click_in_workspace("+ Character"));
    EXPECT_EQ(state->dialog, app::DialogKind::NewCharacter);
    EXPECT_EQ(state->dialog_name, "");
}

TEST_F(CharactersWorkspace, SearchFindsCharactersInAnyCaseAndSaysWhenNoneMatch) {
    const std::uint64_t tomas = add_asset("Old Tomas", model::AssetKind::Character);
    character(tomas).character.role = "Station master";
    frames();
    EXPECT_TRUE(in_workspace("Mira"));
    EXPECT_TRUE(in_workspace("Old Tomas"));
    EXPECT_TRUE(in_workspace("Station master"));
    EXPECT_TRUE(in_workspace("Search characters"));

    state->search_text = "  STATION ";
    frames();
    EXPECT_TRUE(in_workspace("Old Tomas"));
    EXPECT_FALSE(in_workspace("Mira"));
    // "2" is the total character count, which stays even when the search hides one.
    EXPECT_TRUE(in_workspace("2")) << "the count holds every character";

    state->search_text = "nobody";
    frames();
    EXPECT_TRUE(in_workspace("No matches"));
    EXPECT_TRUE(in_workspace("Characters"));
    EXPECT_TRUE(in_workspace("+ Character"));
}

TEST_F(CharactersWorkspace, ABlankNameShowsUnnamedOnTheCardButTheNameFieldStaysEmpty) {
    mira().name = "  ";
    frames();
    EXPECT_TRUE(in_workspace("Unnamed"));
    // Clicking the card opens the sheet, where the name field shows the raw spaces rather than
    // "Unnamed".
    ASSERT_TRUE(click_in_workspace("Unnamed"));
    frames();
    EXPECT_EQ(state->selected_asset, mira_id());
    EXPECT_FALSE(in_workspace("Unnamed")) << "the name field holds the name as typed";
    EXPECT_TRUE(find_in_window("library", "Unnamed")) << "the library's list";
    EXPECT_EQ(mira().name, "  ");
}

TEST_F(CharactersWorkspace, TheNameStopsAtTenTwentyFourCharacters) {
    open_sheet(mira_id());
    const auto name = in_workspace("Mira");
    ASSERT_TRUE(name);
    test_support::click_at(driver, *state, name->centre());
    // 1100 letters are typed; two frames let the input reach the model, and the name keeps only
    // 1024.
    driver.harness.type_text(std::string(1100, 'n'));
    frames(2);
    EXPECT_EQ(mira().name.size(), 1024u);
}

TEST_F(CharactersWorkspace, SelectingAnotherCharacterEmptiesTheSceneText) {
    const std::uint64_t tomas = add_asset("Old Tomas", model::AssetKind::Character);
    frames();
    // The scene text is set before each card click to prove selection empties it; the second round
    // deselects first so the gallery is shown again.
    state->character_scene = "on the platform";
    ASSERT_TRUE(click_in_workspace("Mira"));
    EXPECT_EQ(state->selected_asset, mira_id());
    EXPECT_EQ(state->character_scene, "");
    state->character_scene = "at the café";
    state->selected_asset.reset();
    frames();
    ASSERT_TRUE(click_in_workspace("Old Tomas"));
    EXPECT_EQ(state->selected_asset, tomas);
    EXPECT_EQ(state->character_scene, "");
}

TEST_F(CharactersWorkspace, EachCharacterKeepsItsOpenTabWhileTheStoryStaysOpen) {
    const std::uint64_t tomas = add_asset("Old Tomas", model::AssetKind::Character);
    open_sheet(mira_id());
    // A character opened for the first time lands on References.
    EXPECT_EQ(sheet(mira_id()).section, CharacterSection::References);
    ASSERT_TRUE(click_in_workspace("Palette"));
    EXPECT_EQ(sheet(mira_id()).section, CharacterSection::Palette);
    EXPECT_TRUE(in_workspace("+ Color"));

    open_sheet(tomas);
    EXPECT_FALSE(in_workspace("+ Color"));
    EXPECT_TRUE(in_workspace("+ Add image")) << "a first look opens References";
    open_sheet(mira_id());
    EXPECT_TRUE(in_workspace("+ Color"));

    // Bumping story_generation changes the sheet key, so the stored section is no longer found and
    // the default comes back.
    ++state->story_generation;
    frames();
    EXPECT_EQ(sheet(mira_id()).section, CharacterSection::References) << "another story starts afresh";
}

TEST_F(CharactersWorkspace, EveryFrameWithAChangeIsOneUndoStep) {
    open_sheet(mira_id());
    ASSERT_TRUE(click_in_workspace("Appearance"));
    click_below("Face");
    const std::size_t undo_before = state->undo.size();
    const std::uint64_t edits_before = state->edit_generation;
    // One letter per frame: each frame that changes the model pushes one undo entry and bumps
    // edit_generation once.
    for (const char* letter : {"a", "b", "c"}) {
        driver.harness.type_text(letter);
        frames(1);
    }
    EXPECT_EQ(mira().character.face, "abc");
    EXPECT_EQ(state->undo.size(), undo_before + 3);
    EXPECT_EQ(state->edit_generation, edits_before + 3);
    EXPECT_TRUE(state->dirty);
    // Idle frames add no undo entries.
    frames(3);
    EXPECT_EQ(state->undo.size(), undo_before + 3) << "nothing changed";
    // The label gains "  ·" once its field holds text.
    EXPECT_TRUE(in_workspace("Face  ·"));
}

TEST_F(CharactersWorkspace, ABackstoryStopsAtTwentyThousandCharacters) {
    open_sheet(mira_id());
    ASSERT_TRUE(click_in_workspace("Identity"));
    ASSERT_TRUE(click_in_workspace("Backstory"));
    click_below("Backstory");
    // 20050 letters are typed and the backstory keeps 20000.
    driver.harness.type_text(std::string(20050, 'x'));
    frames(2);
    EXPECT_EQ(mira().character.backstory.size(), 20000u);
}

TEST_F(CharactersWorkspace, ContinuityAndPromptInstructionsEditTheAssetsOwnFields) {
    open_sheet(mira_id());
    ASSERT_TRUE(click_in_workspace("Notes"));
    ASSERT_TRUE(click_in_workspace("Continuity  ·")) << "the sample character has notes";
    // Index 2 of the Notes fields is Continuity.
    EXPECT_EQ(sheet(mira_id()).notes_field, 2u);
    click_below("Continuity");
    const std::string before = mira().notes;
    driver.harness.type_text("!");
    frames(2);
    // Continuity writes to the asset's own notes, while consistency stays empty.
    EXPECT_EQ(mira().notes.size(), before.size() + 1);
    EXPECT_EQ(mira().character.consistency, "");
}

TEST_F(CharactersWorkspace, OutfitsAreAddedUpToTheLimit) {
    open_sheet(mira_id());
    ASSERT_TRUE(click_in_workspace("Outfits"));
    ASSERT_TRUE(click_in_workspace("+ Outfit"));
    ASSERT_EQ(mira().character.outfits.size(), 1u);
    // The first outfit is named "Look 1" and becomes the active one.
    EXPECT_EQ(mira().character.outfits[0].name, "Look 1");
    EXPECT_EQ(mira().character.active_outfit, 0u);
    EXPECT_TRUE(in_workspace("1 / 1"));

    while (mira().character.outfits.size() < 32) mira().character.outfits.push_back({"More", ""});
    frames();
    ASSERT_TRUE(click_in_workspace("+ Outfit"));
    EXPECT_EQ(mira().character.outfits.size(), 32u) << "disabled at 32";
}

TEST_F(CharactersWorkspace, DeletingAnOutfitFromItsMenuKeepsTheActiveOne) {
    mira().character.outfits = {{"Coat", ""}, {"Uniform", ""}, {"Pyjamas", ""}};
    mira().character.active_outfit = 2;
    open_sheet(mira_id());
    ASSERT_TRUE(click_in_workspace("Outfits"));
    // The last "•••" belongs to the open section.
    ASSERT_TRUE(click_more_button(false));
    ASSERT_TRUE(click_menu_item("Delete outfit"));
    ASSERT_EQ(mira().character.outfits.size(), 2u);
    // Coat is gone and the active index drops from 2 to 1, so it still names Pyjamas.
    EXPECT_EQ(mira().character.outfits[0].name, "Uniform");
    EXPECT_EQ(mira().character.active_outfit, 1u);
}

TEST_F(CharactersWorkspace, PaletteColorsStartSageAndStopAtSixteen) {
    open_sheet(mira_id());
    ASSERT_TRUE(click_in_workspace("Palette"));
    ASSERT_TRUE(click_in_workspace("+ Color"));
    ASSERT_EQ(mira().character.palette.size(), 1u);
    // A new colour starts as #829B91.
    EXPECT_TRUE(in_workspace("#829B91"));
    ASSERT_TRUE(click_more_button(false));
    ASSERT_TRUE(click_menu_item("Delete color"));
    EXPECT_TRUE(mira().character.palette.empty());

    // Sixteen colours are set directly, so "+ Color" is disabled.
    mira().character.palette.assign(16, {"", {1, 2, 3, 255}});
    frames();
    ASSERT_TRUE(click_in_workspace("+ Color"));
    EXPECT_EQ(mira().character.palette.size(), 16u) << "disabled at 16";
}

TEST_F(CharactersWorkspace, GenderIsChosenOnTheIdentityTab) {
    open_sheet(mira_id());
    ASSERT_TRUE(click_in_workspace("Identity"));
    ASSERT_TRUE(click_in_workspace("Female"));
    EXPECT_EQ(mira().character.gender, model::Gender::Female);
    // Clicking the chosen gender again leaves it set rather than clearing it.
    ASSERT_TRUE(click_in_workspace("Female"));
    EXPECT_EQ(mira().character.gender, model::Gender::Female) << "no way back to none";
}

TEST_F(CharactersWorkspace, TheSectionFadesInOnlyWithMotion) {
    state->preferences.motion = app::motion::MotionLevel::Off;
    open_sheet(mira_id());
    ASSERT_TRUE(click_in_workspace("Palette"));
    // With motion off the section is drawn at full opacity in the first frame.
    EXPECT_EQ(pane_alpha(), 255);

    state->preferences.motion = app::motion::MotionLevel::Lively;
    frames(1);
    const auto tab = in_workspace("Notes");
    ASSERT_TRUE(tab);
    // One frame with the pointer hovering comes before the press, and one after the release, so
    // the click registers on the tab.
    driver.harness.move_pointer(tab->centre());
    driver.frame(*state);
    driver.harness.press_button();
    driver.harness.release_button();
    driver.frame(*state);
    // After 1 ms of the fade the frame is still partly transparent; three frames of 100 ms later
    // it is opaque.
    driver.frame(*state, std::chrono::milliseconds(1));
    EXPECT_EQ(sheet(mira_id()).section, CharacterSection::Notes);
    EXPECT_LT(pane_alpha(), 255) << "fading in";
    driver.frames(*state, 3, std::chrono::milliseconds(100));
    EXPECT_EQ(pane_alpha(), 255);
}

TEST_F(CharactersWorkspace, ChoosingSceneOpensThePromptTabWithTheSceneEditor) {
    state->quick_prompt_kind = characters::CharacterPromptKind::Portrait;
    open_sheet(mira_id());
    ASSERT_TRUE(click_in_workspace("Appearance"));
    // The quick prompt chooser shows its current kind, Portrait; clicking it opens a popup, which
    // is its own window, so "Scene" is clicked via click_text.
    ASSERT_TRUE(click_in_workspace("Portrait"));
    ASSERT_TRUE(test_support::click_text(driver, *state, "Scene"));
    EXPECT_EQ(state->quick_prompt_kind, characters::CharacterPromptKind::Scene);
    EXPECT_EQ(sheet(mira_id()).section, CharacterSection::Prompt);
    frames();
    EXPECT_TRUE(in_workspace("Scene or pose"));
    EXPECT_TRUE(in_workspace("Preview"));

    ASSERT_TRUE(click_in_workspace("Appearance"));
    // The chooser now reads "Scene", and choosing it again stays on Appearance.
    ASSERT_TRUE(click_in_workspace("Scene"));
    ASSERT_TRUE(test_support::click_text(driver, *state, "Scene"));
    EXPECT_EQ(sheet(mira_id()).section, CharacterSection::Appearance) << "Scene again leaves the tab";
}

TEST_F(CharactersWorkspace, CopyPromptCopiesTheTextThePromptTabShows) {
    state->quick_prompt_kind = characters::CharacterPromptKind::Portrait;
    open_sheet(mira_id());
    ASSERT_TRUE(click_in_workspace("Prompt"));
    EXPECT_TRUE(in_workspace("IMAGE REQUEST"));
    ASSERT_TRUE(click_in_workspace("Copy prompt"));
    const std::string expected =
        characters::character_prompt(state->story, mira(), characters::CharacterPromptKind::Portrait, "");
    EXPECT_EQ(std::string(ImGui::GetClipboardText()), expected);
    for (const char* line : {"CHARACTER", "Name: Mira", "CONTINUITY NOTES", "ADDITIONAL DIRECTION"}) {
        EXPECT_NE(expected.find(line), std::string::npos) << line;
        EXPECT_TRUE(in_workspace(line)) << "the preview shows " << line;
    }
    EXPECT_EQ(state->status, "Prompt copied");
    EXPECT_TRUE(in_workspace("Copied"));
}

TEST_F(CharactersWorkspace, TheMoreMenuUndoesAfterTheSheetWasCommitted) {
    open_sheet(mira_id());
    ASSERT_TRUE(click_more_button(true));
    // Before any undo entry is pushed here, Undo is painted dimmer than Story style; Escape closes
    // the menu.
    EXPECT_LT(brightness(test_support::find_text("Undo")->color), brightness(test_support::find_text("Story style")->color));
    test_support::tap_key(driver, *state, GLFW_KEY_ESCAPE);

    mira().character.face = "round";
    // A clone taken while the face is "round" becomes the undo entry, and the face is then changed
    // to "square".
    state->undo.push_back(model::clone_story(state->story));
    mira().character.face = "square";
    frames();
    ASSERT_TRUE(click_more_button(true));
    ASSERT_TRUE(click_menu_item("Undo"));
    EXPECT_EQ(mira().character.face, "round");
    ASSERT_TRUE(click_more_button(true));
    ASSERT_TRUE(click_menu_item("Story style"));
    EXPECT_TRUE(state->style_window_open);
}

// The reference board of a character with its own image and `references` more.
class ReferenceBoard : public CharactersWorkspace {
protected:
    void give_images(std::size_t references) {
        // Mira's own 600x900 picture counts as image 0; each reference is a new 800x500 Image
        // asset labelled "Ref n".
        mira().width = 600;
        mira().height = 900;
        for (std::size_t i = 0; i < references; ++i) {
            const std::uint64_t id = add_asset("Ref " + std::to_string(i + 1), model::AssetKind::Image, 800, 500);
            mira().character.references.push_back({id, "Ref " + std::to_string(i + 1), ""});
        }
        open_sheet(mira_id());
    }

    // The centre of a card of the board, from the same layout the board uses.
    static std::optional<ImVec2> card_centre(std::size_t index, const std::vector<app::characters_ui::CardGridItem>& items) {
        // Only an active window whose name contains "/board_" is used; rects are relative to the
        // window, so its position is added, and nullopt comes back when there is no board or the
        // index is past the last card.
        for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
            if (std::string_view(window->Name).find("/board_") == std::string_view::npos || !window->Active) continue;
            const auto rects = app::characters_ui::card_grid(items, window->ContentRegionRect.GetWidth());
            if (index >= rects.size()) return std::nullopt;
            return ImVec2{window->Pos.x + (rects[index].left + rects[index].right) * 0.5f,
                          window->Pos.y + (rects[index].top + rects[index].bottom) * 0.5f};
        }
        return std::nullopt;
    }
};

TEST_F(ReferenceBoard, WithoutImagesTheCardAsksForReferences) {
    open_sheet(mira_id());
    EXPECT_TRUE(in_workspace("References"));
    EXPECT_TRUE(in_workspace("+ Add image"));
    // With no picture at all there is nothing to copy.
    EXPECT_FALSE(in_workspace("Copy sheet"));
}

TEST_F(ReferenceBoard, OneImageIsShownAloneWithoutBoardPagerOrDetails) {
    give_images(0);
    EXPECT_TRUE(in_workspace("+ Reference"));
    EXPECT_TRUE(in_workspace("Copy sheet"));
    EXPECT_TRUE(in_workspace("Place"));
    EXPECT_FALSE(in_workspace("Board"));
    EXPECT_FALSE(in_workspace("Details"));
    EXPECT_FALSE(in_workspace("1 / 1"));
    ASSERT_TRUE(click_more_button(false));
    EXPECT_TRUE(test_support::shows_text("Save PNG"));
    // The own picture is not a reference, so its menu has no "Remove reference".
    EXPECT_FALSE(test_support::shows_text("Remove reference"));
}

TEST_F(ReferenceBoard, ThreeImagesShowABoardAndAClickedCardLarge) {
    give_images(2);
    // Neither "Board" nor "Details" is painted while the board itself is shown.
    EXPECT_FALSE(in_workspace("Board")) << "the board itself";
    EXPECT_FALSE(in_workspace("Details"));
    // The items mirror the own picture and two references, so the computed rects match the board.
    const std::vector<app::characters_ui::CardGridItem> items{{600, 900}, {800, 500}, {800, 500}};
    const auto second = card_centre(1, items);
    ASSERT_TRUE(second);
    test_support::click_at(driver, *state, *second);
    EXPECT_TRUE(sheet(mira_id()).focused);
    EXPECT_EQ(sheet(mira_id()).image_index, 1u);
    EXPECT_TRUE(in_workspace("2 / 3"));
    EXPECT_TRUE(in_workspace("Details"));
    ASSERT_TRUE(click_in_workspace("Details"));
    EXPECT_TRUE(sheet(mira_id()).show_details);
    EXPECT_TRUE(in_workspace("Ref 1")) << "the label field";
    ASSERT_TRUE(click_in_workspace("Board"));
    // "Board" leaves the focused view and closes the details.
    EXPECT_FALSE(sheet(mira_id()).focused);
    EXPECT_FALSE(sheet(mira_id()).show_details);
}

TEST_F(ReferenceBoard, LabelAndNotesAreEditedInTheDetailsColumn) {
    give_images(1);
    auto sheet_state = sheet(mira_id());
    // Focusing the first reference through stored state makes it image 2 of 2, after the own
    // picture.
    sheet_state.selected_image = mira().character.references[0].asset_id;
    sheet_state.show_details = true;
    sheet_state.focused = true;
    app::ui_memory::store(state->ui_memory, app::characters_ui::sheet_state_key(state->story_generation, mira_id()),
                          sheet_state);
    frames();
    EXPECT_TRUE(in_workspace("2 / 2"));
    const auto label = in_workspace("Ref 1");
    ASSERT_TRUE(label) << "the label field";
    test_support::click_at(driver, *state, label->centre());
    const std::uint64_t edits = state->edit_generation;
    driver.harness.type_text("x");
    frames(2);
    // "Ref 1" plus "x" is 6 characters; only the presence of the x is checked, since the cursor
    // position inside the field is not known.
    EXPECT_EQ(mira().character.references[0].label.size(), 6u);
    EXPECT_NE(mira().character.references[0].label.find('x'), std::string::npos);
    EXPECT_EQ(state->edit_generation, edits + 1);
    const auto notes = in_workspace("Notes");  // the empty notes field's hint
    ASSERT_TRUE(notes);
    test_support::click_at(driver, *state, notes->centre());
    driver.harness.type_text("three-quarter view");
    frames(2);
    EXPECT_EQ(mira().character.references[0].notes, "three-quarter view");
}

TEST_F(ReferenceBoard, ImportedReferencesShowTheNewestImage) {
    give_images(0);
    const test_support::TempDir folder;
    std::vector<std::filesystem::path> files;
    for (const char* name : {"front.png", "hero.back.png"}) {
        files.push_back(folder.path() / name);
        // Both files hold the same small grey PNG, so only their names differ.
        const auto bytes = test_images::flat_grey_png(40, 60, 90);
        std::ofstream(files.back(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                           static_cast<std::streamsize>(bytes.size()));
    }
    auto dialogs = std::make_shared<test_support::FakeFileDialogs>();
    dialogs->open_many_answers.push_back(files);
    state->file_dialogs = dialogs;
    EXPECT_EQ(sheet(mira_id()).image_index, 0u);

    ASSERT_TRUE(click_in_workspace("+ Reference"));
    ASSERT_EQ(mira().character.references.size(), 2u);
    // The label is the file name minus its last extension: "hero.back.png" gives "hero.back".
    EXPECT_EQ(mira().character.references[1].label, "hero.back");
    // Index 2 is the own picture plus two references, so the newest import is the one shown.
    EXPECT_EQ(sheet(mira_id()).image_index, 2u);
    EXPECT_EQ(sheet(mira_id()).selected_image, mira().character.references[1].asset_id);
}

TEST_F(ReferenceBoard, PlacingAnImageGoesToTheChapter) {
    give_images(1);
    ASSERT_TRUE(click_in_workspace("Place"));
    // "Place" switches the library to the Chapters tab.
    EXPECT_EQ(state->library_tab, app::LibraryTab::Chapters);
}

TEST_F(ReferenceBoard, TwentyFourReferencesDisableAddingMore) {
    give_images(24);
    const auto add = in_workspace("+ Reference");
    const auto copy = in_workspace("Copy sheet");
    ASSERT_TRUE(add && copy);
    // At 24 references "+ Reference" is drawn dimmer than "Copy sheet".
    EXPECT_LT(brightness(add->color), brightness(copy->color));
    const std::vector<app::characters_ui::CardGridItem> items(25, {800, 500});
    // The board holds 25 images: the own picture plus 24 references.
    EXPECT_TRUE(card_centre(0, items)) << "a board of 25 images";
}

TEST_F(ReferenceBoard, RemovingAReferenceKeepsTheImageAndUndoBringsItBack) {
    give_images(2);
    // Focusing the first reference makes the section menu act on it.
    auto sheet_state = sheet(mira_id());
    sheet_state.selected_image = mira().character.references[0].asset_id;
    sheet_state.focused = true;
    app::ui_memory::store(state->ui_memory, app::characters_ui::sheet_state_key(state->story_generation, mira_id()),
                          sheet_state);
    frames();
    const std::uint64_t removed = mira().character.references[0].asset_id;
    ASSERT_TRUE(click_more_button(false));
    ASSERT_TRUE(click_menu_item("Remove reference"));
    ASSERT_EQ(mira().character.references.size(), 1u);
    EXPECT_NE(mira().character.references[0].asset_id, removed);
    // Only the link is removed; the image asset stays in the story.
    EXPECT_NE(std::ranges::find(state->story.assets, removed, &model::Asset::id), state->story.assets.end());
    EXPECT_TRUE(state->dirty);

    // The first "•••" is the prompt row's menu, which carries Undo.
    ASSERT_TRUE(click_more_button(true));
    ASSERT_TRUE(click_menu_item("Undo"));
    EXPECT_EQ(mira().character.references.size(), 2u);
}

}  // namespace
