/*
 * Sizes a text layer into a bubble-like box and reports when its text no longer fits.
 * fit_bubble_size measures every glyph once with measure_text, then scores a spread of candidate
 * widths by wrapping those measurements with simulate_wrap, which never asks the font again; only
 * the winning width is wrapped for real with wrap_lines to get the height. text_block_height turns
 * a line count into layer height and is shared by fitting and text_overflows, so both agree on
 * what fits. The inner text width used throughout is width x (1 - inset share) - 2 x padding, the
 * same area bubble_insets leaves.
 */
#include "compositor/lettering/bubble_fitting.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "compositor/lettering/bubble_outline.hpp"
#include "compositor/lettering/font_set.hpp"
#include "compositor/lettering/line_wrapping.hpp"
#include "compositor/lettering/text_preparation.hpp"
#include "compositor/lettering/text_segmentation.hpp"

namespace compositor::lettering {

namespace {

// Fewer candidate widths are scored as texts grow, so one fit stays bounded.
constexpr std::size_t many_glyphs = 4096;
constexpr std::size_t very_many_glyphs = 16384;
constexpr std::size_t candidates_short = 32;
constexpr std::size_t candidates_long = 16;
constexpr std::size_t candidates_very_long = 8;
// Texts this short aim at a rounder block.
constexpr std::size_t short_text_glyphs = 12;
// Target width-to-height ratios of the whole box, compared with width / text_block_height in the
// score; narration boxes aim wider than dialogue.
constexpr float short_text_aspect = 1.3f;
constexpr float narration_aspect = 2.1f;
constexpr float dialogue_aspect = 1.8f;
// Paragraphs with fewer words are never charged a widow penalty.
constexpr std::size_t widow_min_words = 4;

struct MeasuredGlyph {
    float advance = 0.0f;  // pixels
    float kerning = 0.0f;  // with the previous glyph of the word; 0 for its first
};

struct MeasuredWord {
    std::size_t first_glyph = 0;  // into MeasuredText::glyphs
    std::size_t glyph_count = 0;
    // total is the sum of advances and kernings; ink is the largest running prefix of that sum, so
    // a word whose last kerning pulls the pen back still reserves its widest reach.
    float total = 0.0f;
    float ink = 0.0f;
    // Scaled width of the gap before the word; 0 for a paragraph's first word.
    float space = 0.0f;
};

struct MeasuredParagraph {
    std::size_t first_word = 0;  // into MeasuredText::words
    std::size_t word_count = 0;
};

struct MeasuredText {
    std::vector<MeasuredGlyph> glyphs;
    std::vector<MeasuredWord> words;
    std::vector<MeasuredParagraph> paragraphs;
    // Counts only glyphs that ended up in words; the widest_* values bound the candidate widths in
    // fit_bubble_size.
    std::size_t glyph_count = 0;
    float widest_glyph = 0.0f;
    float widest_ink = 0.0f;
    float widest_paragraph = 0.0f;
};

// Measures every glyph once, split exactly as wrap_lines splits.
MeasuredText measure_text(std::string_view text, const FontFace& face, float s) {
    MeasuredText measured;
    const GlyphId space = face.glyph_id(U' ');
    for (const std::string_view paragraph : split_paragraphs(text)) {
        MeasuredParagraph record{measured.words.size(), 0};
        std::optional<GlyphId> previous_word_last;
        float paragraph_width = 0.0f;
        for_each_word(paragraph, [&](std::string_view word) {
            MeasuredWord measure{measured.glyphs.size(), 0, 0.0f, 0.0f, 0.0f};
            std::optional<GlyphId> first;
            std::optional<GlyphId> previous;
            for_each_char(word, [&](char32_t c, std::string_view) {
                // Control characters get no glyph or width and leave `previous` unchanged, so the
                // glyphs around them still kern.
                if (is_control(c)) return;
                const GlyphId glyph = face.glyph_id(c);
                // Kerning applies only inside a word; its first glyph gets 0.
                const MeasuredGlyph g{face.advance(glyph) * s, previous ? face.kerning(*previous, glyph) * s : 0.0f};
                measured.glyphs.push_back(g);
                measure.total += g.advance + g.kerning;
                measure.ink = std::max(measure.ink, measure.total);
                measured.widest_glyph = std::max(measured.widest_glyph, g.advance);
                if (!first) first = glyph;
                previous = glyph;
            });
            measure.glyph_count = measured.glyphs.size() - measure.first_glyph;
            // A word made only of control characters is dropped and leaves previous_word_last
            // alone, so the next word's space kerns against the last real glyph.
            if (measure.glyph_count == 0) return;
            if (previous_word_last) {
                // The gap is the space glyph plus its kerning on both sides: after the previous
                // word's last glyph and before this word's first.
                measure.space =
                    s * (face.kerning(*previous_word_last, space) + face.advance(space) + face.kerning(space, *first));
            }
            previous_word_last = previous;
            measured.glyph_count += measure.glyph_count;
            measured.widest_ink = std::max(measured.widest_ink, measure.ink);
            // The paragraph's full one-line width, used for the widest candidate worth trying.
            paragraph_width += measure.total + measure.space;
            measured.words.push_back(measure);
            ++record.word_count;
        });
        measured.widest_paragraph = std::max(measured.widest_paragraph, paragraph_width);
        measured.paragraphs.push_back(record);
    }
    return measured;
}

struct SimulatedWrap {
    std::size_t lines = 0;
    float widest_line = 0.0f;
    float widow_penalty = 0.0f;
};

// Wraps the measured words at a text width without touching the font.
SimulatedWrap simulate_wrap(const MeasuredText& text, float inner) {
    SimulatedWrap result;
    for (const MeasuredParagraph& paragraph : text.paragraphs) {
        float acc = 0.0f;
        std::size_t pieces_on_line = 0;  // words or word tails on the current line
        std::size_t lines = 0;
        float widest = 0.0f;
        const auto end_line = [&] {
            ++lines;
            widest = std::max(widest, acc);
            result.widest_line = std::max(result.widest_line, acc);
        };
        const auto new_line = [&] {
            end_line();
            acc = 0.0f;
            pieces_on_line = 0;
        };
        for (std::size_t w = 0; w < paragraph.word_count; ++w) {
            const MeasuredWord& word = text.words[paragraph.first_word + w];
            if (pieces_on_line > 0) {
                // A following word fits when its ink stays inside the width; the pen then moves by
                // its total.
                if (acc + word.space + word.ink <= inner) {
                    acc += word.space + word.total;
                    ++pieces_on_line;
                    continue;
                }
                new_line();
            }
            ++pieces_on_line;
            // A word alone on a line that fits is placed whole; only wider words are broken.
            if (word.ink <= inner) {
                acc += word.total;
                continue;
            }
            // Breaks an over-wide word between glyphs. acc is 0 here because the paragraph just
            // began or new_line reset it. The first glyph of each line drops its kerning and is
            // placed even if it alone overflows, so every glyph is placed.
            bool line_has_glyph = false;
            for (std::size_t g = 0; g < word.glyph_count; ++g) {
                const MeasuredGlyph& glyph = text.glyphs[word.first_glyph + g];
                if (!line_has_glyph) {
                    acc += glyph.advance;
                } else if (acc + glyph.advance + glyph.kerning > inner) {
                    new_line();
                    // The word's tail counts as one piece, so a tail left alone on the last line
                    // can be a widow.
                    pieces_on_line = 1;
                    acc = glyph.advance;
                } else {
                    acc += glyph.advance + glyph.kerning;
                }
                line_has_glyph = true;
            }
        }
        // An empty paragraph still ends one line and counts as one line of height.
        const float last_line = acc;
        const bool single_piece_last = pieces_on_line == 1;
        end_line();
        // Example: a last line of 20 px under a widest of 100 px adds 0.55 - 0.2 = 0.35; a last
        // line over 55% of the widest adds nothing.
        if (paragraph.word_count >= widow_min_words && lines >= 2 && single_piece_last && widest > 0.0f) {
            result.widow_penalty += std::max(0.0f, 0.55f - last_line / widest);
        }
        result.lines += lines;
    }
    result.widow_penalty *= 0.8f;
    return result;
}

const model::Text* text_of(const model::Layer& layer) { return std::get_if<model::Text>(&layer.kind); }

bool positive_finite(float value) { return std::isfinite(value) && value > 0.0f; }

}  // namespace

float text_block_height(std::size_t line_count, float size, const model::TextStyle& style, bool bubble) {
    const float h = bubble ? 2.0f * style.padding : 0.0f;
    const float g = bubble ? inset_share(style.shape) : 0.0f;
    // Zero lines are sized like one line: no gaps, one line height.
    const float gaps = line_count > 0 ? static_cast<float>(line_count - 1) : 0.0f;
    // Example: 3 lines, size 20, spacing 1.2, padding 10, share 0.42: (48 + 20 + 20 + 2) / 0.58 =
    // 155.2, rounded up to 156.
    return std::ceil((gaps * size * style.line_spacing + size + h + 2.0f) / (1.0f - g));
}

base::Result<BubbleSize> fit_bubble_size(const model::Layer& layer, float max_width) {
    const model::Text* text = text_of(layer);
    if (text == nullptr) return base::fail("Select a text layer");
    // Zero, negative, NaN or infinite values fail here before any measuring.
    if (!positive_finite(max_width) || !positive_finite(text->size)) return base::fail("Invalid lettering size");
    const model::TextStyle& style = text->style;
    const float size = text->size;
    const std::string prepared = prepare_text(text->text, style);
    const FontFace& face = *font_for(style.font);
    const MeasuredText measured = measure_text(prepared, face, face.scale_for(size));

    const float h = text->bubble ? 2.0f * style.padding : 0.0f;
    const float g = text->bubble ? inset_share(style.shape) : 0.0f;
    // Texts of at most 12 glyphs aim at 1.3 whatever their shape; otherwise narration bubbles aim
    // at 2.1 and everything else at 1.8.
    const float aspect = measured.glyph_count <= short_text_glyphs ? short_text_aspect
                         : text->bubble && style.shape == model::BubbleShape::Narration ? narration_aspect
                                                                                         : dialogue_aspect;
    const auto block_height = [&](std::size_t lines) { return text_block_height(lines, size, style, text->bubble); };
    const float limit = std::clamp(max_width, 1.0f, max_fitted_width);
    // Narrowest useful width: the widest word's ink, or a single glyph for words that must break,
    // plus 2 px, must fit inside, inverting inner = width x (1 - g) - h.
    const float lowest = std::min(
        limit,
        std::max(1.0f, std::ceil((std::max(measured.widest_ink, measured.widest_glyph) + h + 2.0f) / (1.0f - g))));
    // Widest useful width: the longest paragraph on one line, or a one-line block stretched to
    // 1.15 x the aspect. It is never below lowest; limit caps both.
    const float highest = std::min(
        limit, std::max(lowest, std::ceil(std::max((measured.widest_paragraph + h + 2.0f) / (1.0f - g),
                                                   block_height(1) * aspect * 1.15f))));
    // A range under 1 px is tried once; longer texts try fewer widths so the cost of one fit stays
    // bounded.
    const std::size_t candidates = highest - lowest < 1.0f                   ? 1
                                   : measured.glyph_count > very_many_glyphs ? candidates_very_long
                                   : measured.glyph_count <= many_glyphs     ? candidates_short
                                                                             : candidates_long;
    const float divisor = candidates > 1 ? static_cast<float>(candidates - 1) : 1.0f;

    float best_width = 0.0f;
    float best_score = 0.0f;
    for (std::size_t j = 0; j < candidates; ++j) {
        // Evenly spaced from lowest (j = 0) to highest (last), rounded up to whole pixels.
        const float width =
            std::min(std::ceil(lowest + static_cast<float>(j) * (highest - lowest) / divisor), limit);
        const float inner = std::max(width * (1.0f - g) - h, 1.0f);
        const SimulatedWrap wrap = simulate_wrap(measured, inner);
        // The first term charges unused width: inner 300 over a widest line of 150 costs 0.16 x ln
        // 2 = 0.11, and it never goes negative. The second is the log distance from the target
        // aspect: width 300 over height 200 at 1.8 costs |ln 0.833| = 0.18.
        const float score = 0.16f * std::log(std::max(inner / std::max(wrap.widest_line, 0.25f * size), 1.0f)) +
                            std::abs(std::log(width / block_height(wrap.lines) / aspect)) + wrap.widow_penalty;
        // Ties keep the earlier, narrower width.
        if (j == 0 || score < best_score) {
            best_width = width;
            best_score = score;
        }
    }
    // The height comes from a real wrap at the chosen width, not from the simulation.
    const auto lines = wrap_lines(prepared, style.font, size, std::max(best_width * (1.0f - g) - h, 1.0f));
    return BubbleSize{best_width, std::clamp(block_height(lines.size()), 1.0f, max_fitted_height)};
}

bool text_overflows(const model::Layer& layer) {
    const model::Text* text = text_of(layer);
    if (text == nullptr) return false;
    // Same inner width as fitting, since the x inset is width x t + padding on each side.
    const float inner = layer.width - 2.0f * bubble_insets(layer, text->style, text->bubble).x;
    const auto lines = text_layer_lines(*text, inner);
    // The 0.1 px tolerance keeps float rounding from reporting a fitted box as overflowing.
    if (text_block_height(lines.size(), text->size, text->style, text->bubble) > layer.height + 0.1f) return true;
    return std::any_of(lines.begin(), lines.end(),
                       [inner](const WrappedLine& line) { return line.width > inner + 0.1f; });
}

}  // namespace compositor::lettering
