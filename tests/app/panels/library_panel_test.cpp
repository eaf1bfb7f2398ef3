/*
 * Checks the library side panel as a whole: its fixed geometry, the order of the tab and Settings
 * rows, and what a tab click resets. It also checks idle repaints, chapter rows with their hover
 * texts, the New chapter flow and the Bubbles tab's highlighted preset. Each test runs frames of
 * the PanelTest fixture's sample story, finds painted text in windows whose name starts with
 * "library", and clicks or hovers its centre. painted_y supports ordering checks, and add_chapters
 * grows the chapter list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/panels/chapter_list.hpp"
#include "app/panels/library_panel.hpp"
#include "app/panels/panel_fixture.hpp"
#include "app/panels/preset_list.hpp"

namespace {

using test_support::find_painted;
using test_support::painted;

class LibraryPanel : public test_support::PanelTest {
protected:
    // The y of a painted text in the library panel, for ordering checks.
    float painted_y(std::string_view text) {
        // A missing text fails the expectation and returns -1 so that the caller still gets a
        // number to compare.
        const auto rect = find_painted(text, "library");
        EXPECT_TRUE(rect) << text;
        return rect ? rect->Min.y : -1.0f;
    }

    // Each extra chapter copies the first one, keeping its size and layers, and gets a fresh id
    // and the name "Extra i". panels.resize(i % 2) leaves even i with no beats and odd i with one,
    // so Extra 0 has 0 beats and Extra 1 has 1.
    void add_chapters(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            model::Chapter chapter = state->story.chapters.front();
            chapter.id = state->story.next_id++;
            chapter.name = "Extra " + std::to_string(i);
            chapter.panels.resize(i % 2);
            state->story.chapters.push_back(std::move(chapter));
        }
    }
};

// The library is pinned to the left edge at width 200 and the inspector to the right edge at width
// 248. The last check expects the inspector's right edge at 1280.
TEST_F(LibraryPanel, SidePanelsHaveTheirFixedWidths) {
    frames(2);
    ASSERT_NE(window("library"), nullptr);
    ASSERT_NE(window("inspector"), nullptr);
    EXPECT_FLOAT_EQ(window("library")->Size.x, 200.0f);
    EXPECT_FLOAT_EQ(window("inspector")->Size.x, 248.0f);
    EXPECT_FLOAT_EQ(window("library")->Pos.x, 0.0f);
    EXPECT_FLOAT_EQ(window("inspector")->Pos.x + 248.0f, 1280.0f);
}

TEST_F(LibraryPanel, TabsAreListedInOrderWithSettingsLast) {
    frames(2);
    std::vector<float> ys;
    // The row ys must rise strictly: is_sorted rules out a row above the one before it, and
    // adjacent_find rules out two rows at the same y.
    for (const auto& row : app::panels::library_tab_rows) ys.push_back(painted_y(row.label));
    ys.push_back(painted_y("Settings"));
    EXPECT_TRUE(std::ranges::is_sorted(ys));
    EXPECT_EQ(std::ranges::adjacent_find(ys), ys.end());
}

// Each case starts with an asset selected, a search text set and an existing location open, then
// clicks a tab label. Selection and search are cleared in every case. The open location survives
// except when Locations is entered from another tab, as in the third case.
TEST_F(LibraryPanel, ClickingATabClearsTheSelectionAndTheSearch) {
    const struct {
        app::LibraryTab from;
        const char* label;
        app::LibraryTab to;
        bool keeps_location;
    } cases[] = {
        {app::LibraryTab::Chapters, "Images", app::LibraryTab::Images, true},
        {app::LibraryTab::Images, "Images", app::LibraryTab::Images, true},
        {app::LibraryTab::Chapters, "Locations", app::LibraryTab::Locations, false},
        {app::LibraryTab::Locations, "Locations", app::LibraryTab::Locations, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        state->library_tab = c.from;
        state->settings_open = false;
        state->selected_asset = state->story.assets.front().id;
        state->search_text = "rain";
        // Id 77 is both the only location and the open one, so keeps_location is tested against a
        // location that really exists.
        state->story.locations = {model::BackgroundLocation{.id = 77, .name = "Harbour", .asset_ids = {}, .profile = {}}};
        state->open_location = 77;
        frames(2);
        click_text(c.label, "library");
        EXPECT_EQ(state->library_tab, c.to);
        EXPECT_FALSE(state->selected_asset);
        EXPECT_TRUE(state->search_text.empty());
        EXPECT_EQ(state->open_location.has_value(), c.keeps_location);
    }
}

// The + Chapter button stands in for the list: it shows before Settings is opened and is gone once
// the settings page is up. Clicking a tab closes the page again and switches to that tab.
TEST_F(LibraryPanel, SettingsRowOpensTheSettingsPageAndHidesTheList) {
    frames(2);
    EXPECT_TRUE(painted("+ Chapter", "library"));
    hover_text("Settings", "library");
    EXPECT_TRUE(painted("Settings · Ctrl+,"));
    click_text("Settings", "library");
    EXPECT_TRUE(state->settings_open);
    frames(2);
    EXPECT_FALSE(painted("+ Chapter", "library"));
    click_text("Bubbles", "library");
    EXPECT_FALSE(state->settings_open);
    EXPECT_EQ(state->library_tab, app::LibraryTab::Bubbles);
}

// Every tab, and the settings page, left alone asks for no frames once its
// rows' selection bars have arrived: the window loop sleeps.
TEST_F(LibraryPanel, AnIdleTabAsksForNoFrames) {
    std::vector<std::string_view> rows{"Settings"};
    for (const auto& row : app::panels::library_tab_rows) rows.push_back(row.label);
    frames(2);
    for (const std::string_view label : rows) {
        SCOPED_TRACE(label);
        click_text(label, "library");
        // Forty frames let the selection bars settle. take_due with the largest monotonic time
        // drains every repaint already scheduled, so after one more frame repaint_in reports only
        // what that frame asked for, which must be nothing.
        frames(40);
        static_cast<void>(driver.gui.repaint->take_due(platform::MonotonicTime::max()));
        frame();
        EXPECT_EQ(driver.repaint_in(), std::nullopt);
    }
}

// The first chapter's beat count comes from the sample story, so its expected hover text is built
// from its panels' size rather than written out. The count of one still uses the plural word.
TEST_F(LibraryPanel, ChapterRowsShowTheirBeatsOnHover) {
    add_chapters(2);  // one without beats, one with one
    frames(2);
    const struct {
        std::string name;
        std::string hover;
    } rows[] = {
        {state->story.chapters[0].name, fmt::format("{} script beats", state->story.chapters[0].panels.size())},
        {"Extra 0", "0 script beats"},
        {"Extra 1", "1 script beats"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        hover_text(row.name, "library");
        EXPECT_TRUE(painted(row.hover));
    }
    EXPECT_EQ(app::panels::script_beats_text(1), "1 script beats");
}

// Both buttons start from the same state: chapter 0 active, a layer and a beat selected, and a
// pending scroll of 1500. Either click makes Extra 1 (index 2) active, clears both selections and
// puts top_y back to 0.
TEST_F(LibraryPanel, AClickOrARightClickMakesAChapterActiveFromItsTop) {
    add_chapters(2);
    for (const int button : {GLFW_MOUSE_BUTTON_LEFT, GLFW_MOUSE_BUTTON_RIGHT}) {
        state->active_chapter = 0;
        state->selected_layer = 5;
        state->selected_beat = 6;
        state->canvas_view.pending_top = 1500.0f;  // the view further down the chapter
        frames(2);
        // This checks that pending_top really scrolled the view, so the later top_y of 0 shows
        // that the click reset it.
        ASSERT_GT(state->canvas_view.top_y, 0.0f);
        click_text("Extra 1", "library", button);
        EXPECT_EQ(state->active_chapter, 2u);
        EXPECT_FALSE(state->selected_layer);
        EXPECT_FALSE(state->selected_beat);
        EXPECT_EQ(state->canvas_view.top_y, 0.0f) << "the canvas shows the chapter from its top";
        EXPECT_FALSE(state->dirty) << "choosing a chapter is not an edit";
    }
    // The right click also opened the chapter menu.
    EXPECT_TRUE(painted("Open chapter"));
}

// After the resize to one chapter and chapters-1 extras, the story holds 1, 9 or 99 chapters. The
// proposed name is the next number padded to at least two digits: 02, 10, 100.
TEST_F(LibraryPanel, NewChapterProposesTheNextNumberedName) {
    const struct {
        std::size_t chapters;
        const char* name;
    } cases[] = {{1, "Chapter 02"}, {9, "Chapter 10"}, {99, "Chapter 100"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state->story.chapters.resize(1);
        add_chapters(c.chapters - 1);
        // The dialog is cleared in each round so the check sees only this round's click.
        state->dialog.reset();
        frames(2);
        click_text("+ Chapter", "library");
        EXPECT_EQ(state->dialog, app::DialogKind::NewChapter);
        EXPECT_EQ(state->dialog_name, c.name);
    }
}

// new_chapter_canvas is set to 1 before Create. The new chapter is expected at 800 × 6400 with a
// single opening beat at y 120 and height 1400, and it becomes active as index 1.
TEST_F(LibraryPanel, TheNewChapterGetsItsOpeningBeatAndBecomesActive) {
    frames(2);
    click_text("+ Chapter", "library");
    state->new_chapter_canvas = 1;
    frames(2);
    click_text("Create");
    ASSERT_EQ(state->story.chapters.size(), 2u);
    const model::Chapter& chapter = state->story.chapters.back();
    EXPECT_EQ(chapter.name, "Chapter 02");
    EXPECT_EQ(chapter.width, 800u);
    EXPECT_EQ(chapter.height, 6400u);
    ASSERT_EQ(chapter.panels.size(), 1u);
    EXPECT_EQ(chapter.panels[0].title, "The opening");
    EXPECT_EQ(chapter.panels[0].y, 120.0f);
    EXPECT_EQ(chapter.panels[0].height, 1400.0f);
    EXPECT_EQ(state->active_chapter, 1u);
    EXPECT_FALSE(state->dialog);
}

// The sample's one chapter plus 999 extras makes 1000 chapters. At that count + Chapter opens no
// dialog, and its tooltip gives the reason.
TEST_F(LibraryPanel, NewChapterIsRefusedAtTheChapterLimit) {
    add_chapters(999);
    frames(2);
    click_text("+ Chapter", "library");
    EXPECT_FALSE(state->dialog);
    hover_text("+ Chapter", "library");
    EXPECT_TRUE(painted("This story has reached its chapter limit"));
}

// highlighted_preset falls back to the first preset when selected_preset names no existing preset,
// and returns the selected preset when it does exist.
TEST_F(LibraryPanel, BubblesTabHighlightsTheChosenOrFirstPreset) {
    state->library_tab = app::LibraryTab::Bubbles;
    state->selected_preset = 999'999;  // deleted
    EXPECT_EQ(app::panels::highlighted_preset(*state), state->story.bubble_presets.front().id);
    state->selected_preset = state->story.bubble_presets[1].id;
    EXPECT_EQ(app::panels::highlighted_preset(*state), state->story.bubble_presets[1].id);

    frames(2);
    const model::BubblePreset& last = state->story.bubble_presets.back();
    // preset_row_label takes {name, id, uses}. The test checks its format, then uses the label to
    // find the row. The right click on the row selects that preset and opens its menu.
    const std::string label = app::panels::preset_row_label({last.name, last.id, 1});
    EXPECT_EQ(label, last.name + "  ·  1");
    EXPECT_TRUE(painted(label, "library")) << "the sample's letter uses the last preset once";
    click_text(label, "library", GLFW_MOUSE_BUTTON_RIGHT);
    EXPECT_EQ(state->selected_preset, last.id);
    EXPECT_TRUE(painted("Use in chapter"));
}

// With no presets, nothing is highlighted and the + Preset button is not painted at all.
TEST_F(LibraryPanel, BubblesTabWithoutPresetsShowsNothing) {
    state->library_tab = app::LibraryTab::Bubbles;
    state->story.bubble_presets.clear();
    frames(2);
    EXPECT_FALSE(painted("+ Preset", "library"));
    EXPECT_FALSE(app::panels::highlighted_preset(*state));
}

}  // namespace
