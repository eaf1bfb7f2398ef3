/*
 * Lays out the caption, centres its box vertically on y with the left edge at x, and paints it
 * there; the box is returned even when the text is empty.
 */
#include "app/widgets/paint_card_caption.hpp"

#include "app/motion/label_text.hpp"
#include "app/motion/look.hpp"

namespace app::widgets {

ImRect paint_card_caption(ImDrawList& painter, float x, float y, float points, std::string_view text) {
    const motion::LaidOutText laid = motion::lay_out_text(text, points, motion::TextWrap::Extend, 0.0f);
    // For a laid-out height of 20 at y = 100, the box spans 90 to 110.
    const ImRect covered({x, y - laid.size.y * 0.5f}, {x + laid.size.x, y + laid.size.y * 0.5f});
    if (!text.empty()) motion::paint_text(painter, covered.Min, laid, motion::look::text);
    return covered;
}

}  // namespace app::widgets
