// Headers that put a name the author typed beside actions: however long the
// name and however narrow the window, the name gives way and the actions stay
// inside the window, where a click reaches them.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_driver.hpp"
#include "app/app_state.hpp"
#include "app/groups_ui/world_records.hpp"
#include "app/widget_probe.hpp"
#include "model/sample_story.hpp"

namespace {

// One screen to check: the header kind for the trace, the window width, how to open a record under
// a given name, the length of that name in 'w's, the action labels that must stay inside the
// window, and an optional menu entry.
struct HeaderCase {
    const char* header;
    float window_width;
    // Opens the header on a record whose name is `name`.
    std::function<void(app::AppState&, const std::string& name)> open;
    std::size_t name_length;
    std::vector<const char*> actions;
    const char* menu_item;  // shown once "•••" is clicked; none where the screen has more than one "•••"
};

// Takes the story's next id and advances the counter, so each record gets its own id.
std::uint64_t new_id(app::AppState& state) { return state.story.next_id++; }

const std::vector<HeaderCase>& header_cases() {
    // Built once, on the first call, and then shared by every later call.
    static const std::vector<HeaderCase> cases = [] {
        const auto location = [](app::AppState& state, const std::string& name) {
            const std::uint64_t id = new_id(state);
            state.story.locations.push_back(test_support::named_location(id, name));
            state.library_tab = app::LibraryTab::Locations;
            state.open_location = id;
        };
        const auto group = [](app::AppState& state, const std::string& name) {
            const std::uint64_t id = new_id(state);
            state.story.groups.push_back(test_support::world_group(id, name));
            state.library_tab = app::LibraryTab::Groups;
            state.open_group = id;
        };
        const auto character = [](app::AppState& state, const std::string& name) {
            const std::uint64_t id = new_id(state);
            state.story.assets.push_back(test_support::named_asset(id, name, model::AssetKind::Character));
            state.library_tab = app::LibraryTab::Characters;
            state.selected_asset = id;
        };
        // Names run from 90 to 4096 characters in windows 900 to 1280 points wide; the character
        // case has no menu item to check.
        return std::vector<HeaderCase>{
            {"location", 1280.0f, location, 2048, {"Copy prompt", "•••"}, "Rename"},
            {"location", 1000.0f, location, 90, {"Copy prompt", "•••"}, "Rename"},
            {"location", 1000.0f, location, 2048, {"Copy prompt", "•••"}, "Rename"},
            {"group", 900.0f, group, 4096, {"•••"}, "Delete group"},
            {"character", 1100.0f, character, 1024, {"Angle", "Copy prompt", "•••"}, nullptr},
        };
    }();
    return cases;
}

TEST(NameBesideActions, TheActionsStayInsideTheWindowAndAnswerAClick) {
    for (const HeaderCase& c : header_cases()) {
        SCOPED_TRACE(
            fmt::format("{} header, {}-character name, {} points wide", c.header, c.name_length, c.window_width));
        test_support::AppDriver driver({c.window_width, 760.0f});
        const auto state = driver.plain_state();
        state->story = model::sample_story();
        state->start_screen = false;
        c.open(*state, std::string(c.name_length, 'w'));
        driver.frames(*state, 3);

        for (const std::string_view action : c.actions) {
            int shown = 0;
            for (const test_support::PaintedText& painted : test_support::painted_texts()) {
                // Every occurrence of the label in every painted text is counted, so an action
                // painted inside a longer string counts too.
                for (std::size_t at = painted.text.find(action); at != std::string::npos;
                     at = painted.text.find(action, at + 1)) {
                    ++shown;
                    // The label's first byte must start at or right of x=0, and its last byte must
                    // end within the window width.
                    EXPECT_GE(painted.byte_rects[at].Min.x, 0.0f) << action;
                    EXPECT_LE(painted.byte_rects[at + action.size() - 1].Max.x, c.window_width) << action;
                }
            }
            // Requires at least one painting of each action, so a missing label fails instead of
            // passing with nothing checked.
            EXPECT_GT(shown, 0) << action;
        }
        if (c.menu_item == nullptr) continue;
        // Clicking "•••" shows that it answers a click, and the menu item appearing shows that the
        // menu opened.
        ASSERT_TRUE(test_support::click_text(driver, *state, "•••"));
        EXPECT_TRUE(test_support::shows_text(c.menu_item));
    }
}

}  // namespace
