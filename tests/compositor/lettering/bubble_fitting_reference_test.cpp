// Fitting checked against its scoring rule, worked out here from the
// font file's own advances (FreeType), for texts of plain ASCII words.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "compositor/lettering/bubble_fitting.hpp"
#include "compositor/lettering/bubble_outline.hpp"
#include "compositor/lettering/reference_face.hpp"

namespace compositor::lettering {
namespace {

using lettering_test::ReferenceFace;
using model::BubbleShape;

// One word's glyph advances in pixels and their sum. `space` is the width of the space before the
// word and is zero for a paragraph's first word.
struct Word {
    std::vector<float> advances;
    float total = 0.0f;
    float space = 0.0f;
};
using Paragraph = std::vector<Word>;

// Splits the text on spaces and newlines. Repeated spaces make no empty words, because `end_word`
// ignores an empty word. Each newline starts a new paragraph, so "\n\n" leaves an empty paragraph
// between two others.
std::vector<Paragraph> measure(std::string_view text, const ReferenceFace& face, float size) {
    std::vector<Paragraph> paragraphs(1);
    Word word;
    const auto end_word = [&] {
        if (word.advances.empty()) return;
        if (!paragraphs.back().empty()) word.space = face.scale(size) * face.advance(U' ');
        paragraphs.back().push_back(word);
        word = Word{};
    };
    for (const char c : text) {
        if (c == ' ' || c == '\n') {
            end_word();
            if (c == '\n') paragraphs.emplace_back();
            continue;
        }
        // Each character's advance is measured separately from the face and scaled to the text
        // size. Spaces never count as glyphs.
        word.advances.push_back(face.advance(static_cast<char32_t>(c)) * face.scale(size));
        word.total += word.advances.back();
    }
    end_word();
    return paragraphs;
}

// `lines` is the total line count over all paragraphs, `widest` is the widest line of any
// paragraph, and `widow` is the weighted penalty for short last lines.
struct Wrap {
    std::size_t lines = 0;
    float widest = 0.0f;
    float widow = 0.0f;
};

// Greedy wrapping: a word joins the current line when it fits together with its leading space.
// Otherwise it starts a new line, and a word wider than the line is broken between glyphs.
Wrap wrap(const std::vector<Paragraph>& paragraphs, float inner) {
    Wrap result;
    for (const Paragraph& paragraph : paragraphs) {
        std::vector<float> lines;
        std::vector<std::size_t> pieces;
        float acc = 0.0f;
        std::size_t on_line = 0;
        const auto break_line = [&] {
            lines.push_back(acc);
            pieces.push_back(on_line);
            acc = 0.0f;
            on_line = 0;
        };
        for (const Word& w : paragraph) {
            if (on_line > 0 && acc + w.space + w.total <= inner) {
                acc += w.space + w.total;
                ++on_line;
                continue;
            }
            if (on_line > 0) break_line();
            on_line = 1;
            if (w.total <= inner) {
                acc = w.total;
                continue;
            }
            for (std::size_t g = 0; g < w.advances.size(); ++g) {
                // The first glyph of an over-long word is always placed, even if it alone is wider
                // than `inner`. The loop stays inside the word's own glyphs, so only the word is
                // broken.
                if (g > 0 && acc + w.advances[g] > inner) {
                    break_line();
                    on_line = 1;
                }
                acc += w.advances[g];
            }
        }
        // The last line is always pushed. An empty paragraph therefore counts as one line of width
        // 0, which keeps `max_element` off an empty vector.
        break_line();
        const float widest = *std::max_element(lines.begin(), lines.end());
        result.widest = std::max(result.widest, widest);
        result.lines += lines.size();
        // Only paragraphs of more than 3 words that wrap onto two or more lines and end on a lone
        // word are penalised. A last line at 0.25 of the widest adds 0.55 - 0.25 = 0.30, which
        // becomes 0.24 after the 0.8 weight.
        if (paragraph.size() > 3 && lines.size() >= 2 && pieces.back() == 1 && widest > 0.0f) {
            result.widow += std::max(0.0f, 0.55f - lines.back() / widest);
        }
    }
    result.widow *= 0.8f;
    return result;
}

BubbleSize reference_fit(std::string_view text, float size, const model::TextStyle& style, bool bubble,
                         float max_width, const ReferenceFace& face) {
    const auto paragraphs = measure(text, face, size);
    std::size_t glyphs = 0;
    float widest_glyph = 0.0f;
    float widest_word = 0.0f;
    float widest_paragraph = 0.0f;
    for (const Paragraph& p : paragraphs) {
        float width = 0.0f;
        for (const Word& w : p) {
            glyphs += w.advances.size();
            // Every word has at least one advance, because `measure` never stores an empty word.
            widest_glyph = std::max(widest_glyph, *std::max_element(w.advances.begin(), w.advances.end()));
            widest_word = std::max(widest_word, w.total);
            // The paragraph's one-line width includes each word's leading space.
            width += w.total + w.space;
        }
        widest_paragraph = std::max(widest_paragraph, width);
    }
    // Without a bubble there is neither padding nor inset, so the width is taken by text alone.
    const float h = bubble ? 2.0f * style.padding : 0.0f;
    const float g = bubble ? inset_share(style.shape) : 0.0f;
    // Up to 12 glyphs aims for 1.3, a narration bubble for 2.1, and anything else for 1.8.
    // "Thirteen char" counts only 12 glyphs, because the space is not a glyph.
    const float aspect = glyphs <= 12 ? 1.3f : (bubble && style.shape == BubbleShape::Narration ? 2.1f : 1.8f);
    const auto block = [&](std::size_t n) { return text_block_height(n, size, style, bubble); };
    const float d = std::clamp(max_width, 1.0f, 16384.0f);
    const float widest_ink = std::max(widest_word, widest_glyph);
    // The narrowest candidate still fits the widest word or glyph, plus padding and 2 pixels,
    // after the inset share is taken off. It is rounded up and capped at `d`.
    const float lo = std::min(d, std::max(1.0f, std::ceil((widest_ink + h + 2.0f) / (1.0f - g))));
    // The widest candidate fits the longest paragraph on one line, or a one-line block at 1.15
    // times the target aspect. It is never below `lo`.
    const float hi = std::min(
        d, std::max(lo, std::ceil(std::max((widest_paragraph + h + 2.0f) / (1.0f - g), block(1) * aspect * 1.15f))));
    // A range narrower than one pixel is tried only at `lo`.
    const std::size_t n = hi - lo < 1.0f ? 1 : 32;
    BubbleSize best{0.0f, 0.0f};
    float best_score = std::numeric_limits<float>::infinity();
    for (std::size_t j = 0; j < n; ++j) {
        // The 32 widths are evenly spaced from `lo` to `hi` and rounded up. With lo = 100 and hi =
        // 162 the step is 2, so j = 1 tries 102.
        const float w = std::min(std::ceil(lo + static_cast<float>(j) * (hi - lo) / (n > 1 ? n - 1.0f : 1.0f)), d);
        const float inner = std::max(w * (1.0f - g) - h, 1.0f);
        const Wrap result = wrap(paragraphs, inner);
        // The first term penalises slack between the inner width and the widest line, where
        // `widest` is floored at a quarter of the text size. The second term penalises the width
        // to height ratio straying from the aspect, measured in logs. The widow penalty is added
        // last.
        const float score = 0.16f * std::log(std::max(inner / std::max(result.widest, 0.25f * size), 1.0f)) +
                            std::abs(std::log(w / block(result.lines) / aspect)) + result.widow;
        // The strict comparison keeps the earliest, and so narrowest, of equally scored widths.
        if (score < best_score) {
            best_score = score;
            best = {w, block(result.lines)};
        }
    }
    return best;
}

struct FitCase {
    std::string text;
    BubbleShape shape;
    bool bubble;
};

TEST(FitBubbleSize, ChoosesTheWidthThePartsScoringRuleChooses) {
    const ReferenceFace face(model::LetteringFont::Lato);
    const std::vector<FitCase> cases{
        {"Hi there", BubbleShape::Speech, true},
        {"Twelve chars", BubbleShape::Speech, true},
        {"Thirteen char", BubbleShape::Speech, true},
        {"The night was long and the city never slept, not even once", BubbleShape::Narration, true},
        {"The night was long and the city never slept, not even once", BubbleShape::Speech, true},
        {"The night was long and the city never slept, not even once", BubbleShape::Narration, false},
        {"We ran and ran until the lights of the old harbour were gone behind us and then we ran some more",
         BubbleShape::Thought, true},
        {"One two three\nfour five six seven eight nine ten eleven\n\nend", BubbleShape::Rounded, true},
        {"Pneumonoultramicroscopicsilicovolcanoconiosis hurts", BubbleShape::Shout, true},
        {"a b c d e f g h i j k l m n o p", BubbleShape::Intensity, true},
    };
    for (const auto& c : cases) {
        // The smaller maximum width caps `d`, which makes the longer texts wrap more and can cap
        // `hi` or `lo`.
        for (const float max_width : {640.0f, 260.0f}) {
            model::Layer layer;
            model::Text text;
            text.text = c.text;
            text.size = 26.0f;
            text.bubble = c.bubble;
            text.style.font = model::LetteringFont::Lato;
            text.style.shape = c.shape;
            text.style.padding = 14.0f;
            text.style.line_spacing = 1.15f;
            layer.kind = text;
            const auto fitted = fit_bubble_size(layer, max_width);
            ASSERT_TRUE(fitted.has_value());
            // The expected size is worked out independently from the face's advances with the same
            // style, so an exact match means the same width won the scoring.
            const BubbleSize expected = reference_fit(c.text, 26.0f, text.style, c.bubble, max_width, face);
            EXPECT_EQ(*fitted, expected) << c.text << " at " << max_width << ": got " << fitted->width << " x "
                                         << fitted->height << ", expected " << expected.width << " x "
                                         << expected.height;
        }
    }
}

}  // namespace
}  // namespace compositor::lettering
