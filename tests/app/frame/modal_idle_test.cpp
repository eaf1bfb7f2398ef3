// After a modal's confirming action the window loop must go back to sleep:
// whatever the action started (a scroll to what it made, the layer list's
// selection bar, a new window) settles, and then no frame is asked for
// without input.

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/characters_ui/camera_dialog.hpp"
#include "app/dialogue_ui/open_dialogue_setup.hpp"
#include "app/fake_platform.hpp"
#include "app/lasso_ui/canvas_job_scene.hpp"
#include "app/location_workspace/open_location_name_dialog.hpp"
#include "app/screen_fixture.hpp"
#include "app/spacing_ui/open_spacing_review.hpp"
#include "platform/layout_settling.hpp"
#include "support/temp_dir.hpp"

namespace {

using namespace std::chrono_literals;

// A 1600 x 9600 chapter with a shape, a scripted beat far down the page, a
// background and a character, shown with the script column as the program starts.
class ModalIdle : public test_support::ScreenTest {
protected:
    ModalIdle() {
        open_new_story();
        model::Chapter& chapter = state->story.chapters.front();
        model::Layer shape;
        shape.id = 900;
        shape.name = "Shape";
        shape.y = 3000.0f;
        shape.width = 400.0f;
        shape.height = 200.0f;
        shape.kind = model::Shape{{20, 20, 20, 255}};
        chapter.layers = {shape};
        chapter.panels.resize(1);
        model::Panel& beat = chapter.panels.front();
        beat.id = 700;
        beat.y = 4200.0f;
        beat.height = 1400.0f;
        beat.script = "MIRA: Wait!\n\nThe train leaves.";
        state->story.next_id = 1000;
        background = test_support::add_asset(*state, compositor::RgbaBitmap::zeroed(8, 8), model::AssetKind::Background,
                                             "Street");
        character =
            test_support::add_asset(*state, compositor::RgbaBitmap::zeroed(8, 8), model::AssetKind::Character, "Mira");
        dialogs = std::make_shared<test_support::FakeFileDialogs>();
        state->file_dialogs = dialogs;
        frames();
    }

    bool click(std::string_view text) {
        frames(2);
        return test_support::click_text(driver, *state, text);
    }

    // Lets the frames run that any motion needs, then asks whether a frame
    // is still wanted soon once the pending ones were drawn.
    void expect_idle() {
        driver.frames(*state, 150, 16ms);
        static_cast<void>(driver.gui.repaint->take_due(platform::MonotonicTime::max()));
        driver.frame(*state, 16ms);
        // The recovery copy of the edited story asks for its own frame, a minute apart.
        const auto next = driver.repaint_in();
        EXPECT_TRUE(!next || *next > 30s)
            << std::chrono::duration_cast<std::chrono::milliseconds>(next.value_or(0ms)).count() << " ms";
        EXPECT_FALSE(platform::imgui_layout_settling());
    }

    std::uint64_t background = 0;
    std::uint64_t character = 0;
    std::shared_ptr<test_support::FakeFileDialogs> dialogs;
    test_support::TempDir exports;
};

TEST_F(ModalIdle, TheLoopSleepsAfterEachConfirmingAction) {
    struct Case {
        const char* name;
        std::function<void()> open;
        const char* confirm;
        std::function<bool(const app::AppState&)> closed;
    };
    const Case cases[] = {
        {"dialogue setup", [this] { app::dialogue_ui::open_dialogue_setup(*state, 700); }, "Create 2 bubbles",
         [](const app::AppState& s) { return !s.dialogue_setup; }},
        {"spacing review",
         [this] { app::spacing_ui::open_spacing_review(*state, state->story.chapters.front().id, 2000.0f); }, "Apply",
         [](const app::AppState& s) { return !s.spacing_review; }},
        {"snippet picker",
         [this] {
             test_support::tap_key(driver, *state, GLFW_KEY_G);
             frames(2);
             // The background's card lies under the filter.
             const auto filter = test_support::find_text("All backgrounds");
             ASSERT_TRUE(filter);
             test_support::click_at(driver, *state, {filter->rect.Min.x + 60.0f, filter->rect.Max.y + 90.0f});
             ASSERT_TRUE(state->snippet_editor);
             ASSERT_EQ(state->snippet_editor->source_asset, background);
         },
         "Place snippet", [](const app::AppState& s) { return !s.snippet_editor; }},
        {"camera dialog", [this] { app::characters_ui::open_camera_dialog(*state, character); }, "Done",
         [](const app::AppState& s) { return !s.character_camera; }},
        {"new location",
         [this] {
             app::location_workspace::open_location_name_dialog(*state, std::nullopt);
             frames(2);
             driver.harness.type_text("Harbour");
         },
         "Create", [](const app::AppState& s) { return !s.location_name_dialog; }},
        {"renamed location",
         [this] {
             app::location_workspace::open_location_name_dialog(*state, state->story.locations.back().id);
             frames(2);
             driver.harness.type_text("s");
         },
         "Save", [](const app::AppState& s) { return !s.location_name_dialog; }},
        {"export",
         [this] {
             dialogs->folder_answers.push_back(exports.path());
             state->export_window_open = true;
         },
         "Export…", [](const app::AppState& s) { return !s.export_window_open && !s.background_job && s.last_export; }},
        {"export complete", [] {}, "Done", [](const app::AppState& s) { return !s.last_export; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        ASSERT_TRUE(click(c.confirm));
        ASSERT_TRUE(test_support::poll_until([&] { return c.closed(*state); }, [&] { frames(1); }));
        expect_idle();
    }
}

// A beat whose card only just shows at the bottom of the canvas: the card's
// fields lie out of sight, which ImGui renews on every frame. It comes first
// on the page, above the scripted beat.
TEST_F(ModalIdle, ABeatCardPeekingInAtTheBottomAsksForNoFrames) {
    frames();
    model::Panel peeking = state->story.chapters.front().panels.front();
    peeking.id = 701;
    peeking.y = (state->canvas_view_rect.max_y - 20.0f - state->canvas_page_rect.min_y) / state->canvas_view.zoom;
    state->story.chapters.front().panels.push_back(peeking);
    ++state->edit_generation;
    frames();
    const bool fields_hidden = std::ranges::any_of(ImGui::GetCurrentContext()->Windows, [](const ImGuiWindow* w) {
        return w->Active && w->Hidden && std::string_view(w->Name).find("/fields_") != std::string_view::npos;
    });
    ASSERT_TRUE(fields_hidden) << "the card shows, its fields do not";
    expect_idle();
}

}  // namespace
