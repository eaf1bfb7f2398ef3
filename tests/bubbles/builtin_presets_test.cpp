/*
 * Checks the built-in bubble presets. builtin_style(id, index) returns one of three unscaled table
 * rows with shared defaults. builtin_preset(id, index, width) returns the same preset with its
 * lengths multiplied by the chapter width over 800, after clamping the width to 64..8192.
 */
#include "bubbles/builtin_presets.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

TEST(BuiltinStyle, TableValuesAndCommonFields) {
    struct Expected {
        const char* name;
        model::LetteringFont font;
        float padding;
        float line_spacing;
        bool uppercase;
    };
    // Rows are in index order; only font, padding, line spacing and uppercase differ between them.
    constexpr std::array<Expected, 3> table{{
        {"Mature", model::LetteringFont::Lato, 22.0f, 1.15f, false},
        {"Casual", model::LetteringFont::BalsamiqSans, 24.0f, 1.2f, false},
        {"Webtoon Classic", model::LetteringFont::KomikaHand, 22.0f, 1.12f, true},
    }};
    for (std::size_t index = 0; index < table.size(); ++index) {
        // Using 40 + index as the id shows that the id is passed through unchanged.
        const model::BubblePreset preset = bubbles::builtin_style(40 + index, index);
        const model::TextStyle& style = preset.style;
        SCOPED_TRACE(table[index].name);
        EXPECT_EQ(preset.id, 40 + index);
        EXPECT_EQ(preset.name, table[index].name);
        EXPECT_EQ(style.font, table[index].font);
        EXPECT_EQ(style.padding, table[index].padding);
        EXPECT_EQ(style.line_spacing, table[index].line_spacing);
        EXPECT_EQ(style.uppercase, table[index].uppercase);

        // A built-in preset carries no preset or cluster link, no extra tails and no neighbours.
        EXPECT_FALSE(style.preset_id);
        EXPECT_FALSE(style.cluster_id);
        EXPECT_TRUE(style.extra_tails.empty());
        EXPECT_TRUE(style.neighbours.empty());
        EXPECT_EQ(style.tail, (model::BubbleTail{.enabled = true, .tip = {0.7f, 1.5f}, .width = 36.0f, .bend = 0.0f}));
        EXPECT_EQ(style.max_width, 640.0f);
        EXPECT_EQ(style.fill, (model::Rgba{255, 255, 255, 255}));
        EXPECT_EQ(style.outline, (model::Rgba{35, 35, 40, 255}));
        EXPECT_EQ(style.outline_width, 2.0f);
        EXPECT_TRUE(style.auto_fit);
        EXPECT_TRUE(style.modern_layout);
        EXPECT_EQ(style.align, model::TextAlign::Center);
        EXPECT_EQ(style.shape, model::BubbleShape::Speech);
        EXPECT_EQ(preset.color, (model::Rgba{28, 31, 38, 255}));
        EXPECT_EQ(preset.size, 38.0f);
        EXPECT_EQ(preset.opacity, 1.0f);
        EXPECT_TRUE(preset.bubble);
    }
}

TEST(BuiltinPreset, ScalesByTheClampedChapterWidth) {
    struct Case {
        std::uint32_t width;
        float scale;
    };
    // Widths below 64 clamp to 64 and widths above 8192 clamp to 8192, so 10 and 64 both scale by
    // 0.08 and 100000 scales by 10.24.
    constexpr std::array<Case, 6> cases{{
        {10, 64.0f / 800.0f},
        {64, 64.0f / 800.0f},
        {800, 1.0f},
        {940, 940.0f / 800.0f},
        {1600, 2.0f},
        {100000, 8192.0f / 800.0f},
    }};
    for (const Case& c : cases) {
        for (std::size_t index = 0; index < bubbles::builtin_style_count; ++index) {
            const model::BubblePreset unscaled = bubbles::builtin_style(5, index);
            const model::BubblePreset scaled = bubbles::builtin_preset(5, index, c.width);
            SCOPED_TRACE(c.width);
            EXPECT_EQ(scaled.size, unscaled.size * c.scale);
            EXPECT_EQ(scaled.style.max_width, unscaled.style.max_width * c.scale);
            EXPECT_EQ(scaled.style.padding, unscaled.style.padding * c.scale);
            EXPECT_EQ(scaled.style.outline_width, unscaled.style.outline_width * c.scale);
            EXPECT_EQ(scaled.style.tail.width, unscaled.style.tail.width * c.scale);
            // Line spacing and the tail tip are ratios rather than lengths, so they stay unscaled.
            EXPECT_EQ(scaled.style.line_spacing, unscaled.style.line_spacing);
            EXPECT_EQ(scaled.style.tail.tip, unscaled.style.tail.tip);
        }
    }
    // At width 1600 the factor is 2: size 38 becomes 76, max width 640 becomes 1280, outline 2
    // becomes 4, and tail width 36 becomes 72.
    const model::BubblePreset wide = bubbles::builtin_preset(5, 2, 1600);
    EXPECT_EQ(wide.size, 76.0f);
    EXPECT_EQ(wide.style.max_width, 1280.0f);
    EXPECT_EQ(wide.style.outline_width, 4.0f);
    EXPECT_EQ(wide.style.tail.width, 72.0f);
    // At width 800 the factor is 1, so the scaled preset equals the unscaled one field for field.
    EXPECT_EQ(bubbles::builtin_preset(5, 1, 800), bubbles::builtin_style(5, 1));
}

TEST(BuiltinStyleDeathTest, IndexOutOfRangeEndsTheProcess) {
    // Index 3 is past the three table rows; EXPECT_DEATH runs the call in a child process and
    // matches the message it writes.
    EXPECT_DEATH(static_cast<void>(bubbles::builtin_style(1, 3)), "Built-in bubble style index is out of range");
}

}  // namespace
