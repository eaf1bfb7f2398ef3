/*
 * Keeps a text layer's bubble sized to its text after the text controls have edited it, by
 * comparing the edited layer with a copy taken before them. With auto-fit on, fit_text_layer
 * always forces the modern layout. It refits only on the Fit click or on a change to a field that
 * affects layout. Whenever the rectangle changed, it then restores the pointer tips that were not
 * moved this frame.
 */
#include "app/lettering_ui/auto_fit.hpp"

#include <algorithm>
#include <variant>
#include <vector>

#include "app/canvas/pointer_tips.hpp"
#include "compositor/lettering/bubble_fitting.hpp"

namespace app::lettering_ui {

namespace {

// Lists the fields that can change the fitted size; a field not listed here never triggers a
// refit.
bool look_changed(const model::Text& now, const model::Text& start) {
    const model::TextStyle& a = now.style;
    const model::TextStyle& b = start.style;
    return now.text != start.text || now.size != start.size || now.bubble != start.bubble || a.font != b.font ||
           a.shape != b.shape || a.padding != b.padding || a.line_spacing != b.line_spacing ||
           a.uppercase != b.uppercase || a.max_width != b.max_width || a.auto_fit != b.auto_fit ||
           a.modern_layout != b.modern_layout;
}

void refit(model::Layer& layer) {
    const auto& text = std::get<model::Text>(layer.kind);
    const auto fitted = compositor::lettering::fit_bubble_size(layer, text.style.max_width);
    if (!fitted) return;
    // The upper limits match the Width and Height drag limits of position_and_size; the lower ones
    // stop a near-empty text from collapsing the bubble.
    const float width = std::clamp(fitted->width, 40.0f, 16'384.0f);
    const float height = std::clamp(fitted->height, 20.0f, 200'000.0f);
    // Keeps the centre fixed: a layer at x 50 and 100 wide has its centre at 100, so when fitted
    // to 60 wide it moves to x 70.
    layer.x = (layer.x + layer.width * 0.5f) - width * 0.5f;
    layer.y = (layer.y + layer.height * 0.5f) - height * 0.5f;
    layer.width = width;
    layer.height = height;
}

// Pointers that kept their relative tip this frame stay on their chapter point.
void keep_pointers(model::Layer& layer, const model::Layer& start) {
    const auto& now = std::get<model::Text>(layer.kind).style;
    const auto& before = std::get<model::Text>(start.kind).style;
    std::vector<canvas::PointerTip> kept;
    for (const canvas::PointerTip& tip : canvas::bubble_pointer_tips(start)) {
        const model::BubbleTail* still = now.tail_at(tip.index);
        // A pointer is kept only if it still exists, is enabled and has the same relative tip as
        // at the start, so tips edited this frame are left as set.
        if (still != nullptr && still->enabled && still->tip == before.tail_at(tip.index)->tip) kept.push_back(tip);
    }
    canvas::set_bubble_pointer_tips(kept, layer);
}

}  // namespace

void fit_text_layer(model::Layer& layer, const model::Layer& start, bool fit_clicked) {
    auto* text = std::get_if<model::Text>(&layer.kind);
    const auto* start_text = std::get_if<model::Text>(&start.kind);
    if (text == nullptr || start_text == nullptr) return;
    // The click turns auto-fit on, so later frames keep refitting after edits.
    if (fit_clicked) text->style.auto_fit = true;
    if (text->style.auto_fit) {
        text->style.modern_layout = true;
        if (fit_clicked || look_changed(*text, *start_text)) refit(layer);
    }
    // Runs whether or not auto-fit is on, so a size change from the fields also re-places the
    // unmoved pointers.
    if (layer.width != start.width || layer.height != start.height) keep_pointers(layer, start);
}

}  // namespace app::lettering_ui
