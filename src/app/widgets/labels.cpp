/*
 * Caption and error labels share one helper. It wraps the text at the region's remaining width,
 * reserves the text's size as a layout item and paints it only when visible. When the item is
 * disabled, the colour is faded.
 */
#include "app/widgets/labels.hpp"

#include <algorithm>

#include "app/motion/label_text.hpp"
#include "app/motion/look.hpp"

namespace app::widgets {

namespace {

constexpr float caption_points = 11.0f;

// A plain label wrapped to the region's width; it takes no clicks.
motion::Response plain_label(std::string_view text, float points, appearance::Color color) {
    // A negative available width is clamped to 0 before the text is laid out.
    const motion::LaidOutText label =
        motion::lay_out_text(text, points, motion::TextWrap::Wrap, std::max(ImGui::GetContentRegionAvail().x, 0.0f));
    const motion::Response response = motion::sense_item(0, label.size);
    // An item out of view still returns its response, so the caller gets the same kind of result
    // either way.
    if (!response.visible) return response;
    motion::paint_text(*ImGui::GetWindowDrawList(), response.rect.Min, label,
                       response.enabled ? color : appearance::fade_disabled(color));
    return response;
}

}  // namespace

motion::Response caption_label(std::string_view text) {
    return plain_label(text, caption_points, motion::look::muted_text);
}

motion::Response error_label(std::string_view text) {
    return plain_label(text, motion::text_points(motion::TextStyle::Body), motion::look::error_text);
}

}  // namespace app::widgets
