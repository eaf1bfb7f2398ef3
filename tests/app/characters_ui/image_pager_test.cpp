/*
 * Checks the pager widget that shows "position / count" between a back and a forward arrow. The
 * fixture owns `index` and `count`, and each `show()` draws one frame that passes them to
 * `image_pager`, which may change `index`. So every assertion on `index` reads the widget's own
 * write-back.
 */
#include "app/characters_ui/image_pager.hpp"

#include <gtest/gtest.h>

#include "app/motion/widget_fixture.hpp"
#include "app/widget_probe.hpp"

namespace {

using app::motion::MotionContext;

class ImagePager : public test_support::WidgetTest {
protected:
    std::size_t index = 0;
    std::size_t count = 1;

    void show() {
        frame([this](MotionContext& context) { app::characters_ui::image_pager(index, count, context); });
    }
    // Moving, pressing and releasing each get their own frame so the widget sees them as separate
    // events; the last extra frame draws the label after any change to `index`.
    void click(std::string_view arrow) {
        const auto found = test_support::find_text(arrow);
        ASSERT_TRUE(found) << arrow;
        harness.move_pointer(found->centre());
        show();
        harness.press_button();
        show();
        harness.release_button();
        show();
        show();
    }
    // An arrow's label, which is painted darker while the arrow is disabled.
    static int arrow_brightness(std::string_view arrow) {
        return test_support::brightness(test_support::find_text(arrow)->color);
    }
};

TEST_F(ImagePager, OneItemShowsOneOfOneWithBothArrowsDisabled) {
    show();
    EXPECT_TRUE(test_support::shows_text("1 / 1"));
    // Index 1 of 3 leaves both arrows usable, which gives a reference brightness for a live arrow.
    count = 3;
    index = 1;
    show();
    const int live = arrow_brightness("‹");
    count = 1;
    index = 0;
    show();
    EXPECT_LT(arrow_brightness("‹"), live);
    EXPECT_LT(arrow_brightness("›"), live);
    click("›");
    EXPECT_EQ(index, 0u);
}

TEST_F(ImagePager, TheIndexIsClampedToTheListAndMovedByTheArrows) {
    count = 5;
    // Index 7 lies past the last item, so drawing clamps it to count - 1 = 4.
    index = 7;
    show();
    EXPECT_EQ(index, 4u);
    EXPECT_TRUE(test_support::shows_text("5 / 5"));
    click("‹");
    EXPECT_EQ(index, 3u);
    EXPECT_TRUE(test_support::shows_text("4 / 5"));
    click("›");
    EXPECT_EQ(index, 4u);
    // With no items the clamp falls to 0 instead of wrapping below zero.
    count = 0;
    show();
    EXPECT_EQ(index, 0u) << "an empty list";
}

}  // namespace
