/*
 * Tests add_script_beat, which inserts a beat titled by creation order into the first chapter at a
 * requested y, keeps the panels sorted by y and records one undo step. Each test starts from an
 * 800 by 2000 story with its panels cleared and next_id set to 500, so new beats get ids from 500
 * up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/app_state.hpp"
#include "app/script_ui/add_script_beat.hpp"
#include "model/new_story.hpp"

namespace {

class AddScriptBeat : public ::testing::Test {
protected:
    void SetUp() override {
        state_.story = model::new_story("Beats", 800, 2000);
        chapter().panels.clear();
        state_.story.next_id = 500;
    }
    model::Chapter& chapter() { return state_.story.chapters[0]; }

    app::AppState state_;
};

TEST_F(AddScriptBeat, NumbersBeatsKeepsThemInOrderAndSelectsTheNewOne) {
    // The beats get ids 500, 501 and 502 and titles 01 to 03 in creation order, while the panels
    // end up sorted by y.
    app::script_ui::add_script_beat(state_, 900.0f);
    app::script_ui::add_script_beat(state_, 100.0f);
    app::script_ui::add_script_beat(state_, 900.0f);
    ASSERT_EQ(chapter().panels.size(), 3u);
    EXPECT_EQ(chapter().panels[0].title, "Beat 02");
    EXPECT_EQ(chapter().panels[1].title, "Beat 01");
    EXPECT_EQ(chapter().panels[2].title, "Beat 03");  // after the beat of equal y
    EXPECT_EQ(chapter().panels[0].height, 1400.0f);
    EXPECT_EQ(chapter().panels[1].height, 1100.0f);  // up to the chapter's bottom
    // The newest beat, id 502, is selected, and each add raises the edit generation by one and
    // pushes one undo step.
    EXPECT_EQ(state_.selected_beat, 502u);
    EXPECT_EQ(state_.edit_generation, 3u);
    EXPECT_EQ(state_.undo.size(), 3u);
}

TEST_F(AddScriptBeat, KeepsTheBeatInsideTheChapter) {
    // A negative y is clamped to 0, and a y past the bottom is clamped to 1999, leaving a
    // one-point beat.
    app::script_ui::add_script_beat(state_, -50.0f);
    app::script_ui::add_script_beat(state_, 5000.0f);
    EXPECT_EQ(chapter().panels[0].y, 0.0f);
    EXPECT_EQ(chapter().panels[1].y, 1999.0f);
    EXPECT_EQ(chapter().panels[1].height, 1.0f);
}

TEST_F(AddScriptBeat, IgnoresAPositionThatIsNotANumberAndAFullChapter) {
    // Neither NaN nor infinity adds a beat, nor does a chapter already holding max_chapter_beats;
    // none of these marks the story dirty.
    app::script_ui::add_script_beat(state_, std::nanf(""));
    app::script_ui::add_script_beat(state_, std::numeric_limits<float>::infinity());
    EXPECT_TRUE(chapter().panels.empty());
    chapter().panels.resize(app::script_ui::max_chapter_beats);
    app::script_ui::add_script_beat(state_, 10.0f);
    EXPECT_EQ(chapter().panels.size(), app::script_ui::max_chapter_beats);
    EXPECT_FALSE(state_.dirty);
}

TEST_F(AddScriptBeat, TheLastBeatAChapterHoldsIsAccepted) {
    // One below the cap still accepts a beat, which takes id 500 and is selected.
    chapter().panels.resize(app::script_ui::max_chapter_beats - 1);
    app::script_ui::add_script_beat(state_, 10.0f);
    EXPECT_EQ(chapter().panels.size(), app::script_ui::max_chapter_beats);
    EXPECT_EQ(state_.selected_beat, 500u);
    app::script_ui::add_script_beat(state_, 20.0f);
    EXPECT_EQ(chapter().panels.size(), app::script_ui::max_chapter_beats);
}

}  // namespace
