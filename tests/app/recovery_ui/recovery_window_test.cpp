/*
 * Tests three parts of the recovery UI. The first is the age of a recovery copy: whole minutes
 * from a saved Unix second count to a wall time, never below zero, and the matching "min ago"
 * text. The second is the chip, whose text and colour follow from whether the status string asks
 * for attention. The third is the Recovery window, drawn through RecoveryFixture's driver: when it
 * shows, what its Close and Restore copy buttons change in AppState, and how tall its copy list
 * grows. The fixture finds windows by name in the ImGui context, and draw runs three frames by
 * default before each check.
 */
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/recovery_ui/recovery_chip.hpp"
#include "app/recovery_ui/recovery_test_fixture.hpp"
#include "app/recovery_ui/recovery_window.hpp"
#include "story_file/story_archive.hpp"

namespace {

using namespace recovery_ui_test;
using app::recovery_ui::minutes_since_saved;
using app::recovery_ui::saved_age_text;

// Builds a WallTime that many seconds after a default-constructed WallTime, so each case can give
// "now" as a plain second count, negative ones included.
platform::WallTime at_unix_seconds(std::int64_t seconds) { return platform::WallTime{} + std::chrono::seconds(seconds); }

TEST(RecoveryCopyAge, WholeMinutesSinceTheCopyAndNeverLessThanZero) {
    struct Case {
        std::uint64_t saved;
        std::int64_t now;
        std::uint64_t minutes;
    };
    // Minutes are truncated. 119 seconds after 1000 gives 1, 59 gives 0, 60 gives exactly 1 and
    // 3600 gives 60. A saved time later than now (2000 against 1000), or a negative now, gives 0
    // and does not wrap the unsigned result.
    for (const Case& c : std::vector<Case>{{1'000, 1'119, 1},
                                           {1'000, 1'059, 0},
                                           {1'000, 1'060, 1},
                                           {1'000, 4'600, 60},
                                           {2'000, 1'000, 0},
                                           {0, -120, 0}}) {
        EXPECT_EQ(minutes_since_saved(c.saved, at_unix_seconds(c.now)), c.minutes) << c.saved << " " << c.now;
    }
    // The text is the same minute count followed by " min ago", so a clock behind the saved time
    // still reads "0 min ago".
    EXPECT_EQ(saved_age_text(1'000, at_unix_seconds(1'119)), "1 min ago");
    EXPECT_EQ(saved_age_text(1'000, at_unix_seconds(10)), "0 min ago");
}

TEST(RecoveryChip, FailuresAskForAttentionEverythingElseReadsOn) {
    app::AppState state;
    const std::vector<std::pair<std::string, bool>> cases{
        {"Recovery copies every minute while editing", false},
        {"Writing a recovery copy…", false},
        {"Recovery copy is up to date", false},
        {"Story saved; recovery copy cleared", false},
        {"Recovery copy failed: Disk full", true},
        {"Recovery unavailable: Permission denied", true},
        {"Recovery discovery unavailable: Bad folder", true},
        {"Recovery worker stopped. Save your story manually.", true},
        {"Recovery discovery stopped. Try opening recovery again.", true},
        {"Recovery Failed", false},  // the words are matched with their case
    };
    // Every case reuses the same state and only swaps its status string, so the expected text and
    // colour both follow from the single attention flag.
    for (const auto& [status, attention] : cases) {
        state.recovery_status = status;
        EXPECT_EQ(app::recovery_ui::recovery_needs_attention(state), attention) << status;
        EXPECT_EQ(app::recovery_ui::recovery_chip_text(state), attention ? "Recovery needs attention" : "Recovery on");
        // Both chip colours are fully opaque; attention picks one fixed colour and every other
        // status the other.
        const app::appearance::Color expected = attention ? app::appearance::Color{242, 193, 121, 255}
                                                          : app::appearance::Color{157, 163, 173, 255};
        EXPECT_EQ(app::recovery_ui::recovery_chip_color(state), expected);
    }
}

class RecoveryWindow : public RecoveryFixture {
protected:
    // Each frame draws only the recovery window against the fixture's current state and GUI.
    void draw(int frames = 3) {
        for (int i = 0; i < frames; ++i) driver_.harness.run_frame(ui());
    }
    [[nodiscard]] std::function<void()> ui() {
        // The lambda captures this, so every frame reads state_ as it is at that moment, including
        // changes the test made between frames.
        return [this] { app::recovery_ui::recovery_window(*state_, driver_.gui); };
    }

    [[nodiscard]] static ImGuiWindow* window() { return ImGui::FindWindowByName("Recovery"); }
    // A window found by name can still exist after it stops being drawn, so Active is checked as
    // well.
    [[nodiscard]] static bool window_shown() {
        ImGuiWindow* found = window();
        return found != nullptr && found->Active;
    }
    [[nodiscard]] ImGuiWindow* copy_list() const {
        // The list is a child window, so it is found by a substring match on every window in the
        // harness context; nullptr means no list was drawn.
        for (ImGuiWindow* candidate : driver_.harness.context()->Windows) {
            if (std::string(candidate->Name).find("recovery_copy_list") != std::string::npos) return candidate;
        }
        return nullptr;
    }
};

TEST_F(RecoveryWindow, ShowsWhenAskedAndNoDialogIsOpenAndClosesByItsButton) {
    draw();
    EXPECT_FALSE(window_shown()) << "closed until asked for";

    state_->recovery_window_open = true;
    // A pending dialog keeps the window hidden even though it was asked for.
    state_->dialog = app::DialogKind::SaveChanges;
    draw();
    EXPECT_FALSE(window_shown()) << "a dialog keeps it away";

    state_->dialog.reset();
    draw();
    ASSERT_TRUE(window_shown());
    EXPECT_EQ(copy_list(), nullptr) << "no copies, no list";
    ImGuiWindow* shown = window();
    const ImVec2 padding = ImGui::GetStyle().WindowPadding;
    // The content is at least 490 points wide even when there are no copies to list.
    EXPECT_GE(shown->ContentSize.x, 490.0f);
    // "Close" is the window's last widget, at its lower left.
    driver_.harness.click(ImVec2(shown->Pos.x + padding.x + 8.0f, shown->Pos.y + shown->Size.y - padding.y - 6.0f),
                          ui());
    // Close clears the request flag in state, and the following frames then stop drawing the
    // window.
    EXPECT_FALSE(state_->recovery_window_open);
    draw();
    EXPECT_FALSE(window_shown());
}

TEST_F(RecoveryWindow, RestoringAChosenCopyClosesTheWindowAndReplacesTheStory) {
    fs::create_directories(root());
    // A single ended session whose snapshot file is written as a real story archive, so restoring
    // it can load the title.
    const recovery::RecoveryEntry entry = recovery_test::make_ended_session(root(), "cc", 1'000, 9);
    ASSERT_TRUE(story_file::write_story_archive(entry.session_dir / entry.snapshot_file,
                                               model::new_story("Recovered tale", 800, 6400), {}));
    state_->recovery_entries = {entry};
    state_->recovery_window_open = true;
    // The test starts on the start screen with a clean story, so it can check that restoring
    // leaves the start screen.
    state_->start_screen = true;
    state_->dirty = false;
    driver_.time->wall = at_unix_seconds(1'119);
    draw();
    ASSERT_TRUE(window_shown());
    ImGuiWindow* list = copy_list();
    ASSERT_NE(list, nullptr);
    // A single entry already gives a list taller than 60 points, and it stays within the 360-point
    // cap.
    EXPECT_GT(list->Size.y, 60.0f);
    EXPECT_LE(list->Size.y, 360.0f);

    // "Restore copy" is the row's last widget, 8 points inside its frame.
    driver_.harness.click(ImVec2(list->Pos.x + 20.0f, list->Pos.y + list->ContentSize.y - 8.0f - 6.0f), ui());
    // Restoring closes the window, loads the archived story, records the entry it came from and
    // leaves the start screen.
    EXPECT_FALSE(state_->recovery_window_open);
    EXPECT_EQ(state_->story.title, "Recovered tale");
    EXPECT_EQ(state_->restored_from, entry);
    EXPECT_FALSE(state_->start_screen);
}

TEST_F(RecoveryWindow, ManyCopiesScrollWithinThreeHundredSixtyPoints) {
    fs::create_directories(root());
    // Eight sessions overflow the list. Its height stops at exactly 360 points while its content
    // grows past that, so the list scrolls.
    for (int i = 0; i < 8; ++i) {
        state_->recovery_entries.push_back(
            recovery_test::make_ended_session(root(), "c" + std::to_string(i), 1'000 + i, 1));
    }
    state_->recovery_window_open = true;
    draw();
    ImGuiWindow* list = copy_list();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Size.y, 360.0f);
    EXPECT_GT(list->ContentSize.y, 360.0f);
}

}  // namespace
