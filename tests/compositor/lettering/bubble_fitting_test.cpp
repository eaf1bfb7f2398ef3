/*
 * Checks the lettering fit helpers: fit_bubble_size picks a width and height for a text layer
 * under a width limit, text_block_height gives the height that a number of lines needs, and
 * text_overflows reports whether a layer's box is too small for its wrapped text. Every layer
 * comes from text_layer, which fixes padding at 12 and line spacing at 1.2, so the expected
 * numbers below are built from those values. The overflow test writes each fitted size back into
 * the layer and then checks it, so the fitting and overflow code are tested together.
 */
#include "compositor/lettering/bubble_fitting.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "compositor/lettering/bubble_outline.hpp"
#include "compositor/lettering/reference_face.hpp"
#include "model/enum_names.hpp"

namespace compositor::lettering {
namespace {

using model::BubbleShape;

// Starts from a 300x200 box with modern layout on; the padding of 12 and line spacing of 1.2 set
// here appear in the expected heights of later tests.
model::Layer text_layer(std::string text, float size, bool bubble, BubbleShape shape,
                        model::LetteringFont font = model::LetteringFont::Lato) {
    model::Layer layer;
    layer.width = 300.0f;
    layer.height = 200.0f;
    model::Text t;
    t.text = std::move(text);
    t.size = size;
    t.bubble = bubble;
    t.style.shape = shape;
    t.style.font = font;
    t.style.padding = 12.0f;
    t.style.line_spacing = 1.2f;
    t.style.modern_layout = true;
    layer.kind = std::move(t);
    return layer;
}

// Uses std::get, so it throws std::bad_variant_access for a layer that is not a Text; only layers
// from text_layer are passed in.
const model::TextStyle& style_of(const model::Layer& layer) { return std::get<model::Text>(layer.kind).style; }

// A non-text layer is refused before any size is looked at. Both a bad width limit and a bad text
// size give the same message, for zero, negative, infinite and NaN values alike.
TEST(FitBubbleSize, RefusesOtherLayersAndBadSizes) {
    model::Layer shape;
    shape.kind = model::Shape{};
    EXPECT_EQ(fit_bubble_size(shape, 640.0f).error().message(), "Select a text layer");
    const model::Layer layer = text_layer("Hello", 20.0f, true, BubbleShape::Speech);
    for (const float bad : {0.0f, -3.0f, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_EQ(fit_bubble_size(layer, bad).error().message(), "Invalid lettering size") << bad;
        const model::Layer bad_size = text_layer("Hello", bad, true, BubbleShape::Speech);
        EXPECT_EQ(fit_bubble_size(bad_size, 640.0f).error().message(), "Invalid lettering size") << bad;
    }
}

// Expected height: (lines - 1) gaps of size times spacing, plus one size and 2 pixels, rounded up,
// so zero lines gives the same height as one. With a bubble, twice the padding is added and the
// sum is divided by 1 - 0.42, the Thought inset share. For 2 lines: ceil(30 + 20 + 2) = 52 without
// a bubble, and ceil(72 / 0.58) = ceil(124.14) = 125 with one.
TEST(TextBlockHeight, FollowsLinesPaddingAndInsetShare) {
    model::TextStyle style;
    style.padding = 10.0f;
    style.line_spacing = 1.5f;
    style.shape = BubbleShape::Thought;
    for (const std::size_t lines : {0u, 1u, 2u, 5u}) {
        const float gaps = lines > 0 ? static_cast<float>(lines - 1) : 0.0f;
        EXPECT_EQ(text_block_height(lines, 20.0f, style, false), std::ceil(gaps * 20.0f * 1.5f + 20.0f + 2.0f));
        EXPECT_EQ(text_block_height(lines, 20.0f, style, true),
                  std::ceil((gaps * 20.0f * 1.5f + 20.0f + 20.0f + 2.0f) / (1.0f - 0.42f)));
    }
}

// The fitted width equals the 50.4 limit itself and is not rounded up to 51. A limit of 0.25 still
// yields width 1, so the 1-pixel floor wins over a limit below it.
TEST(FitBubbleSize, ANarrowLimitLeavesOneCandidate) {
    const model::Layer layer = text_layer("A few words of dialogue here", 20.0f, true, BubbleShape::Speech);
    const auto fitted = fit_bubble_size(layer, 50.4f);
    ASSERT_TRUE(fitted.has_value());
    EXPECT_EQ(fitted->width, 50.4f) << "ceil(G) limited to D";
    const auto tiny = fit_bubble_size(layer, 0.25f);
    ASSERT_TRUE(tiny.has_value());
    EXPECT_EQ(tiny->width, 1.0f);
}

// Any limit above 16384 acts like 16384, so 40 words at size 400 never produce a wider box.
TEST(FitBubbleSize, LimitAboveTheLargestWidthIsTheLargestWidth) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "word" + std::to_string(i) + " ";
    const model::Layer layer = text_layer(text, 400.0f, false, BubbleShape::Speech);
    EXPECT_EQ(fit_bubble_size(layer, 100000.0f), fit_bubble_size(layer, 16384.0f));
    EXPECT_LE(fit_bubble_size(layer, 100000.0f)->width, 16384.0f);
}

// An empty text has no words and no glyphs: one line, aspect target 1.3, and
// every candidate's score is the scoring formula with an empty widest line.
TEST(FitBubbleSize, EmptyTextAimsAtOneLineAtAspectOnePointThree) {
    // Recomputes the width search by hand for empty text, over three shapes, with and without a
    // bubble.
    for (const auto shape : {BubbleShape::Speech, BubbleShape::Rounded, BubbleShape::Intensity}) {
        for (const bool bubble : {true, false}) {
            const model::Layer layer = text_layer("", 30.0f, bubble, shape);
            // h is twice the padding of 12 and g is the shape's inset share; both are zero for
            // plain text, where the box has no insets.
            const float h = bubble ? 24.0f : 0.0f;
            const float g = bubble ? inset_share(shape) : 0.0f;
            const float one_line = text_block_height(1, 30.0f, style_of(layer), bubble);
            const float d = 640.0f;
            // The narrowest candidate leaves 2 pixels inside the insets. For plain text that is
            // max(1, ceil(2 / 1)) = 2.
            const float lowest = std::min(d, std::max(1.0f, std::ceil((h + 2.0f) / (1.0f - g))));
            // The widest candidate is at least 1.3 x 1.15 times the one-line height, and never
            // below the narrowest or above the limit.
            const float highest =
                std::min(d, std::max(lowest, std::ceil(std::max((h + 2.0f) / (1.0f - g), one_line * 1.3f * 1.15f))));
            // A range under one pixel gives a single candidate; otherwise 32 evenly spaced widths,
            // each rounded up and capped at the limit.
            const std::size_t n = highest - lowest < 1.0f ? 1 : 32;
            float best_width = 0.0f;
            float best_score = std::numeric_limits<float>::infinity();
            for (std::size_t j = 0; j < n; ++j) {
                const float w = std::min(
                    std::ceil(lowest + static_cast<float>(j) * (highest - lowest) / (n > 1 ? n - 1.0f : 1.0f)), d);
                // Inner text width after the insets, kept at least 1 so the log below stays
                // finite.
                const float inner = std::max(w * (1.0f - g) - h, 1.0f);
                // Score: a small term that grows with the log of the inner width measured in
                // quarters of the font size, plus how far the width-to-height ratio is from 1.3,
                // in log terms.
                const float score = 0.16f * std::log(std::max(inner / (0.25f * 30.0f), 1.0f)) +
                                    std::abs(std::log(w / one_line / 1.3f));
                // A strict comparison keeps the first, narrowest width when two candidates score
                // the same.
                if (score < best_score) {
                    best_score = score;
                    best_width = w;
                }
            }
            const auto fitted = fit_bubble_size(layer, d);
            ASSERT_TRUE(fitted.has_value());
            EXPECT_EQ(fitted->width, best_width) << static_cast<int>(shape) << bubble;
            EXPECT_EQ(fitted->height, one_line);
        }
    }
}

TEST(FitBubbleSize, PlainTextCountsBlankLines) {
    const model::Layer layer = text_layer("Hi\n\nyou", 20.0f, false, BubbleShape::Speech);
    const auto fitted = fit_bubble_size(layer, 640.0f);
    ASSERT_TRUE(fitted.has_value());
    EXPECT_EQ(fitted->height, std::ceil(2.0f * 20.0f * 1.2f + 20.0f + 2.0f));
}

struct OverflowCase {
    std::string text;
    BubbleShape shape;
    bool bubble;
    model::LetteringFont font;
};

// A box of the fitted size wraps at the same text width and needs the same
// height, so it never reports an overflow.
TEST(TextOverflows, NeverForTheFittedSize) {
    // The cases cover every bubble shape, several fonts, an explicit newline, one very long word,
    // plain text and empty text.
    const std::vector<OverflowCase> cases{
        {"Hello!", BubbleShape::Speech, true, model::LetteringFont::Lato},
        {"We need to leave before the storm reaches the harbour, or we will be stuck here all winter.",
         BubbleShape::Speech, true, model::LetteringFont::KomikaHand},
        {"Meanwhile, far away\u2026\nThe city slept.", BubbleShape::Narration, true, model::LetteringFont::Karla},
        {"WHAT?! NO WAY!", BubbleShape::Shout, true, model::LetteringFont::BalsamiqSans},
        {"psst... over here, behind the crates", BubbleShape::Whisper, true, model::LetteringFont::ComicNeue},
        {"Incoming transmission: all units report to sector seven immediately", BubbleShape::Electronic, true,
         model::LetteringFont::PatrickHand},
        {"I wonder if she remembers me at all", BubbleShape::Thought, true, model::LetteringFont::DeliusUnicase},
        {"BOOM", BubbleShape::Impact, true, model::LetteringFont::Lato},
        {"Supercalifragilisticexpialidocious is a very long word", BubbleShape::Intensity, true,
         model::LetteringFont::Lato},
        {"A caption without a bubble that runs over a few lines of text", BubbleShape::Rounded, false,
         model::LetteringFont::Karla},
        {"", BubbleShape::Rounded, true, model::LetteringFont::Lato},
    };
    for (const auto& c : cases) {
        for (const float max_width : {640.0f, 200.0f}) {
            model::Layer layer = text_layer(c.text, 28.0f, c.bubble, c.shape, c.font);
            const auto fitted = fit_bubble_size(layer, max_width);
            ASSERT_TRUE(fitted.has_value());
            EXPECT_GE(fitted->width, 1.0f);
            EXPECT_LE(fitted->width, max_width);
            // The fitted size replaces the 300x200 box before the check, so the overflow test sees
            // exactly what fitting chose.
            layer.width = fitted->width;
            layer.height = fitted->height;
            EXPECT_FALSE(text_overflows(layer)) << c.text << " at " << max_width;
        }
    }
}

// The reference face measures "W" at size 40. A box 0.2 pixels narrower than that glyph overflows,
// and so does one 0.2 pixels lower than one line needs. The exact width and height fit. A non-text
// layer never overflows.
TEST(TextOverflows, WhenTooNarrowForAGlyphOrTooLow) {
    const lettering_test::ReferenceFace reference(model::LetteringFont::Lato);
    model::Layer layer = text_layer("W", 40.0f, false, BubbleShape::Rounded);
    layer.width = reference.width(U"W", 40.0f) - 0.2f;
    EXPECT_TRUE(text_overflows(layer));
    layer.width = reference.width(U"W", 40.0f);
    layer.height = text_block_height(1, 40.0f, style_of(layer), false);
    EXPECT_FALSE(text_overflows(layer));
    layer.height -= 0.2f;
    EXPECT_TRUE(text_overflows(layer));
    model::Layer shape;
    shape.kind = model::Shape{};
    EXPECT_FALSE(text_overflows(shape));
}

}  // namespace
}  // namespace compositor::lettering
