/*
 * Builds the built-in bubble presets from a small table of per-style values and scales them to a
 * chapter's width. Each row gives a font, padding, line spacing and uppercase flag, and
 * builtin_style adds the values that every style shares. builtin_preset calls builtin_style and
 * then multiplies the pixel-sized fields by a width factor. The table therefore holds the values
 * for an 800-pixel-wide chapter.
 */
#include "bubbles/builtin_presets.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace bubbles {

namespace {

// One row of per-style values; every other field of a built-in preset is the same for all styles.
struct BuiltinStyle {
    std::string_view name;
    model::LetteringFont font;
    float padding;
    float line_spacing;
    bool uppercase;
};

// Rows are indexed by style index, so their order must match the indices documented with
// builtin_style_count.
constexpr std::array<BuiltinStyle, builtin_style_count> builtin_styles{{
    {"Mature", model::LetteringFont::Lato, 22.0f, 1.15f, false},
    {"Casual", model::LetteringFont::BalsamiqSans, 24.0f, 1.2f, false},
    {"Webtoon Classic", model::LetteringFont::KomikaHand, 22.0f, 1.12f, true},
}};

// Chapter widths are clamped to the valid canvas range before scaling, and an
// 800-pixel chapter gets the table's values.
constexpr std::uint32_t min_scaled_width = 64;
constexpr std::uint32_t max_scaled_width = 8192;
constexpr float unscaled_width = 800.0f;

}  // namespace

model::BubblePreset builtin_style(std::uint64_t id, std::size_t index) {
    // An index outside the table is treated as a broken invariant: the process prints a message
    // and aborts instead of returning an error.
    if (index >= builtin_style_count) {
        std::fputs("Built-in bubble style index is out of range\n", stderr);
        std::abort();
    }
    const BuiltinStyle& entry = builtin_styles[index];

    model::TextStyle style;
    style.font = entry.font;
    style.uppercase = entry.uppercase;
    style.auto_fit = true;
    style.max_width = 640.0f;
    style.modern_layout = true;
    style.shape = model::BubbleShape::Speech;
    style.fill = {255, 255, 255, 255};
    style.outline = {35, 35, 40, 255};
    style.outline_width = 2.0f;
    style.padding = entry.padding;
    style.line_spacing = entry.line_spacing;
    style.align = model::TextAlign::Center;
    // The tip is relative to the layer's size: 70% across, and half a height below the bubble's
    // bottom edge.
    style.tail = {.enabled = true, .tip = {0.7f, 1.5f}, .width = 36.0f, .bend = 0.0f};

    model::BubblePreset preset;
    preset.id = id;
    preset.name = std::string(entry.name);
    preset.style = std::move(style);
    preset.color = {28, 31, 38, 255};
    preset.size = 38.0f;
    preset.bubble = true;
    preset.opacity = 1.0f;
    return preset;
}

model::BubblePreset builtin_preset(std::uint64_t id, std::size_t index, std::uint32_t canvas_width) {
    model::BubblePreset preset = builtin_style(id, index);
    // Example: a 1600-pixel chapter gives a scale of 2, so size 38 becomes 76 and max_width 640
    // becomes 1280. A width of 32 is first clamped to 64, giving 0.08.
    const float scale =
        static_cast<float>(std::clamp(canvas_width, min_scaled_width, max_scaled_width)) / unscaled_width;
    // Only pixel quantities scale; line_spacing is a ratio and the tip is relative to the layer,
    // so both stay unchanged.
    preset.size *= scale;
    preset.style.max_width *= scale;
    preset.style.padding *= scale;
    preset.style.outline_width *= scale;
    preset.style.tail.width *= scale;
    return preset;
}

}  // namespace bubbles
