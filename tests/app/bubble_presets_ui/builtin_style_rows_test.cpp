/*
 * Tests the built-in style rows and the shape combo on plain BubblePreset values, with no UI.
 * matches_builtin_style picks a row from the font and the uppercase flag alone.
 * apply_builtin_style sets the row's font and case, scales the padding, sets line spacing, turns
 * modern layout on and centres the text, leaving the other fields. choose_shape toggles the bubble
 * flag while keeping the stored shape when text only is chosen.
 */
#include "app/bubble_presets_ui/builtin_style_rows.hpp"

#include <gtest/gtest.h>

#include "app/bubble_presets_ui/shape_combo.hpp"
#include "bubbles/builtin_presets.hpp"

namespace {

using app::bubble_presets_ui::apply_builtin_style;
using app::bubble_presets_ui::matches_builtin_style;
using model::LetteringFont;

// Each of rows 0 to 2 matches one font-and-case pair; the same font with the other case, or
// another font, matches no row.
TEST(BuiltinStyleRows, AStyleIsSelectedByItsFontAndCase) {
    const struct {
        LetteringFont font;
        bool uppercase;
        int selected;  // -1: none
    } cases[] = {
        {LetteringFont::Lato, false, 0},
        {LetteringFont::BalsamiqSans, false, 1},
        {LetteringFont::KomikaHand, true, 2},
        {LetteringFont::KomikaHand, false, -1},
        {LetteringFont::Lato, true, -1},
        {LetteringFont::Karla, false, -1},
    };
    for (const auto& c : cases) {
        model::BubblePreset preset;
        preset.style.font = c.font;
        preset.style.uppercase = c.uppercase;
        // Every row is checked against every case, so a preset may match the listed row and no
        // other.
        for (int index = 0; index < 3; ++index) {
            EXPECT_EQ(matches_builtin_style(preset, static_cast<std::size_t>(index)), index == c.selected)
                << static_cast<int>(c.font) << c.uppercase << index;
        }
    }
}

// Padding grows in proportion to size from a per-row value at size 38. Doubling the size to 76
// doubles row 1's padding, and halving it to 19 gives row 2 eleven. The result never passes 256.
TEST(BuiltinStyleRows, AStyleScalesItsPaddingToTheTextSizeUpTo256) {
    const struct {
        std::size_t style;
        float size;
        float padding;
        float line_spacing;
    } cases[] = {
        {1, 76.0f, 48.0f, 1.2f},   // 24 x 76 / 38
        {1, 500.0f, 256.0f, 1.2f},  // capped
        {0, 38.0f, 22.0f, 1.15f},
        {2, 19.0f, 11.0f, 1.12f},
    };
    for (const auto& c : cases) {
        // Left alignment, classic layout, the Shout shape and no bubble are set first, so the test
        // can see which of them the style overwrites.
        model::BubblePreset preset = bubbles::builtin_preset(5, 0, 1600);
        preset.size = c.size;
        preset.style.align = model::TextAlign::Left;
        preset.style.modern_layout = false;
        preset.style.shape = model::BubbleShape::Shout;
        preset.bubble = false;
        const model::BubblePreset before = preset;
        apply_builtin_style(preset, c.style);

        EXPECT_FLOAT_EQ(preset.style.padding, c.padding) << c.style << " " << c.size;
        EXPECT_FLOAT_EQ(preset.style.line_spacing, c.line_spacing);
        EXPECT_TRUE(matches_builtin_style(preset, c.style));
        EXPECT_TRUE(preset.style.modern_layout);
        EXPECT_EQ(preset.style.align, model::TextAlign::Center);
        // Shape, colours, sizes and the bubble flag stay.
        EXPECT_EQ(preset.style.shape, before.style.shape);
        EXPECT_EQ(preset.bubble, before.bubble);
        EXPECT_EQ(preset.size, before.size);
        EXPECT_EQ(preset.color, before.color);
        EXPECT_EQ(preset.style.fill, before.style.fill);
        EXPECT_EQ(preset.style.max_width, before.style.max_width);
    }
}

// Choosing no shape turns only the bubble off and keeps the old shape. Choosing a shape turns the
// bubble on, and the modern layout with it.
TEST(ShapeCombo, TextOnlyKeepsTheShapeAndAShapeTurnsTheBubbleOn) {
    model::BubblePreset preset;
    preset.bubble = true;
    preset.style.shape = model::BubbleShape::Whisper;
    app::bubble_presets_ui::choose_shape(preset, std::nullopt);
    EXPECT_FALSE(preset.bubble);
    EXPECT_EQ(preset.style.shape, model::BubbleShape::Whisper);
    EXPECT_EQ(app::bubble_presets_ui::shape_choice_text(preset), "Text only");

    app::bubble_presets_ui::choose_shape(preset, model::BubbleShape::Thought);
    EXPECT_TRUE(preset.bubble);
    EXPECT_TRUE(preset.style.modern_layout);
    EXPECT_EQ(app::bubble_presets_ui::shape_choice_text(preset), "Thought");
}

}  // namespace
