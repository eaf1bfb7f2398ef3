/*
 * Checks how TextStyle exposes its bubble tails by index. Index 0 is the main tail and indices
 * from 1 upward are extra_tails in order, with nullptr past the end. tails() and tails_mut() visit
 * the same sequence, disabled tails included.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/lettering.hpp"

namespace {

model::TextStyle style_with_two_extra_tails() {
    model::TextStyle style;
    style.tail.width = 10.0f;
    style.extra_tails = {model::BubbleTail{.enabled = true, .width = 11.0f},
                         model::BubbleTail{.enabled = false, .width = 12.0f}};
    return style;
}

TEST(TextStyleTails, IndexZeroIsTheMainTailThenTheExtraTails) {
    const model::TextStyle style = style_with_two_extra_tails();
    EXPECT_EQ(style.tail_at(0), &style.tail);
    EXPECT_EQ(style.tail_at(1), &style.extra_tails[0]);
    EXPECT_EQ(style.tail_at(2), &style.extra_tails[1]);
    EXPECT_EQ(style.tail_at(3), nullptr);
    // A default style has no extra tails, so only index 0 is valid.
    EXPECT_EQ(model::TextStyle{}.tail_at(1), nullptr);
}

TEST(TextStyleTails, VisitsEveryPointerInIndexOrderDisabledOnesIncluded) {
    const model::TextStyle style = style_with_two_extra_tails();
    std::vector<float> widths;
    for (const model::BubbleTail& tail : style.tails()) widths.push_back(tail.width);
    EXPECT_EQ(widths, (std::vector<float>{10.0f, 11.0f, 12.0f}));
}

TEST(TextStyleTails, MutableAccessChangesTheStyle) {
    model::TextStyle style = style_with_two_extra_tails();
    // tail_at_mut points into the style itself, so writing through it changes extra_tails[1].
    style.tail_at_mut(2)->bend = 0.5f;
    EXPECT_EQ(style.extra_tails[1].bend, 0.5f);
    EXPECT_EQ(style.tail_at_mut(3), nullptr);

    for (model::BubbleTail& tail : style.tails_mut()) tail.enabled = true;
    EXPECT_TRUE(style.tail.enabled);
    EXPECT_TRUE(style.extra_tails[1].enabled);
}

}  // namespace
