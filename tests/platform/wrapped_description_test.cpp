// An author types a long paragraph into a new group's description on the
// sample story: the paragraph shows wrapped within the field, every row
// inside its width, held against a reference image (see reference_screens.hpp
// for how to write it anew).

#include <gtest/gtest.h>

#include <string>

#include "platform/program_session.hpp"
#include "platform/reference_screens.hpp"

namespace {

// Where the 1280 x 760 window shows what the test clicks, in pixels.
constexpr int groups_tab_x = 63, groups_tab_y = 227;  // "Groups" in the library
constexpr int add_group_x = 740, add_group_y = 428;   // "+ Group" of the empty gallery
constexpr int details_x = 356, details_y = 141;       // the group's "Details" tab
constexpr int field_x = 600, field_y = 260;           // inside the description field
constexpr test_support::Area field_area{222, 178, 1036, 538};

std::string paragraph() {
    const std::string sentence =
        "The harbour folk mend their nets at dawn and sing old songs about the drowned bells of the lower town. ";
    std::string text;
    while (text.size() < 4000) text += sentence;
    text.resize(4000);
    return text;
}

class WrappedDescription : public test_support::StillProgramTest {};

TEST_F(WrappedDescription, AParagraphTypedIntoAGroupDescriptionWrapsWithinTheField) {
    start_program({"--demo"});
    const auto window = wait_for_window();
    ASSERT_TRUE(window) << "the program's window did not show";
    auto frame = wait_for_still_frame(*window);
    ASSERT_TRUE(frame) << "the sample story never settled";
    const auto step = [&](int x, int y, const char* what) {
        click(*window, x, y);
        frame = wait_for_next_still_frame(*window, *frame);
        ASSERT_TRUE(frame) << what << " changed nothing";
    };
    step(groups_tab_x, groups_tab_y, "\"Groups\"");
    step(add_group_x, add_group_y, "\"+ Group\"");
    step(details_x, details_y, "\"Details\"");
    click(*window, field_x, field_y);
    ASSERT_TRUE(xdotool({"type", "--delay", "2", paragraph()}));
    frame = wait_for_next_still_frame(*window, *frame, field_area);
    ASSERT_TRUE(frame) << "the typed paragraph never showed";
    EXPECT_EQ(test_support::compare_with_reference(*frame, "group_description_wrapped"), "");
}

}  // namespace
