// The start screen, the settings page and the File menu on glass and on solid
// surfaces, captured from the real program and held against reference images
// (see reference_screens.hpp for how to write them anew).

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/program_session.hpp"
#include "platform/reference_screens.hpp"

namespace {

struct ScreenCase {
    const char* name;
    bool glass;
    bool settings_page;
    bool file_menu;

    friend void PrintTo(const ScreenCase& screen, std::ostream* out) { *out << screen.name; }
};

// Where the 1280 x 760 window shows the "File" button and its menu's body,
// and a place where the pointer hovers nothing on any of these screens.
constexpr int file_button_x = 30, file_button_y = 23;
constexpr test_support::Area file_menu_body{16, 50, 130, 200};
constexpr int rest_x = 1000, rest_y = 600;

class ScreenLook : public test_support::InputProgramTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenLook, MatchesItsReferenceImage) {
    const ScreenCase& screen = GetParam();
    // The surface choice, and no motion, so that every change shows at once.
    write_settings(std::string(R"({"glass_enabled": )") + (screen.glass ? "true" : "false") + R"(, "motion": "off"})");
    start_program();
    const auto window = wait_for_window();
    ASSERT_TRUE(window) << "the program's window did not show";
    move_pointer(*window, rest_x, rest_y);
    auto frame = wait_for_still_frame(*window);
    ASSERT_TRUE(frame) << "the start screen never settled";
    if (screen.settings_page) {
        key("ctrl+comma");
        frame = wait_for_next_still_frame(*window, *frame);
        ASSERT_TRUE(frame) << "Ctrl+, did not open the settings page";
    }
    if (screen.file_menu) {
        click(*window, file_button_x, file_button_y);  // and the pointer stays on the button
        frame = wait_for_next_still_frame(*window, *frame, file_menu_body);
        ASSERT_TRUE(frame) << "\"File\" opened nothing";
    }
    EXPECT_EQ(test_support::compare_with_reference(*frame, screen.name), "");
    close_and_expect_clean_exit(*window);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLook,
                         ::testing::Values(ScreenCase{"start_screen", true, false, false},
                                           ScreenCase{"settings_page", true, true, false},
                                           ScreenCase{"file_menu_glass", true, true, true},
                                           ScreenCase{"file_menu_solid", false, true, true}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace
