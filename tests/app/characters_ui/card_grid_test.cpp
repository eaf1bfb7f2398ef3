#include "app/characters_ui/card_grid.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using app::characters_ui::card_grid;
using app::characters_ui::CardGridItem;
using app::characters_ui::CardRect;

void expect_near(const CardRect& actual, const CardRect& expected) {
    EXPECT_NEAR(actual.left, expected.left, 0.01f);
    EXPECT_NEAR(actual.top, expected.top, 0.01f);
    EXPECT_NEAR(actual.right, expected.right, 0.01f);
    EXPECT_NEAR(actual.bottom, expected.bottom, 0.01f);
}

TEST(CardGrid, ColumnsFollowTheWidthFromOneToFive) {
    struct Case {
        float width;
        float column_width;
    };
    // (width + 10) / 220 columns, at least one and at most five.
    for (const Case c : {Case{100.0f, 100.0f}, Case{429.0f, 429.0f}, Case{430.0f, 210.0f}, Case{700.0f, 226.6667f},
                         Case{1600.0f, 312.0f}}) {
        const std::vector<CardGridItem> square{{10, 10}};
        const auto rects = card_grid(square, c.width);
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_NEAR(rects[0].right - rects[0].left, c.column_width, 0.01f) << c.width;
    }
}

TEST(CardGrid, WideImagesSpanTwoColumnsAndHeightsAreCapped) {
    const std::vector<CardGridItem> wide{{1000, 500}};
    expect_near(card_grid(wide, 700.0f)[0], {0.0f, 0.0f, 463.333f, 231.667f});

    // One column of 400: tall images stop at 640, flat ones start at 72.
    const std::vector<CardGridItem> extremes{{100, 1000}, {1000, 100}};
    const auto rects = card_grid(extremes, 400.0f);
    expect_near(rects[0], {0.0f, 0.0f, 400.0f, 640.0f});
    expect_near(rects[1], {0.0f, 650.0f, 400.0f, 722.0f});

    // Two columns never hold a wide card.
    const auto two = card_grid(wide, 500.0f);
    EXPECT_NEAR(two[0].right - two[0].left, 245.0f, 0.01f);
}

TEST(CardGrid, CardsGoWhereTheirColumnsAreLowestLeftmostOnTies) {
    // Three columns of 226.67 filled to 650, 309 and 650: a wide card finds
    // 650 under both of its starts and takes the left one.
    const float column = 226.6667f;
    const std::vector<CardGridItem> items{{100, 10000}, {100, 132}, {100, 10000}, {2000, 1000}};
    const auto rects = card_grid(items, 700.0f);
    ASSERT_EQ(rects.size(), 4u);
    expect_near(rects[0], {0.0f, 0.0f, column, 640.0f});
    EXPECT_NEAR(rects[1].left, column + 10.0f, 0.01f);
    EXPECT_NEAR(rects[2].left, 2.0f * (column + 10.0f), 0.01f);
    expect_near(rects[3], {0.0f, 650.0f, 2.0f * column + 10.0f, 650.0f + (2.0f * column + 10.0f) / 2.0f});
}

TEST(CardGrid, EmptySizesCountAsOnePixel) {
    const std::vector<CardGridItem> empty{{0, 0}};
    expect_near(card_grid(empty, 400.0f)[0], {0.0f, 0.0f, 400.0f, 400.0f});
}

}  // namespace
