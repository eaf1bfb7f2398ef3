/*
 * Buttons that confirm a copy. A click stores in UI memory the time until which the label reads
 * "Copied", keyed by id_source under the current region. Each frame compares that time with now.
 * The three public buttons differ only in their label, and the path button is never primary.
 */
#include "app/motion/copy_button.hpp"

#include <algorithm>
#include <string_view>

#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"

namespace app::motion {

namespace {

constexpr std::string_view copied_label = "Copied";
constexpr double copied_seconds = 1.4;

Response copy_button(MotionContext& context, ui_memory::Key id_source, bool primary, std::string_view label) {
    const ImGuiID region = region_id();
    const ui_memory::Key key = ui_memory::child(ui_memory::Key{region}, id_source);
    const double* stored = ui_memory::find<double>(context.memory, key);
    const double copied_until = stored ? *stored : 0.0;
    const bool copied = context.now < copied_until;
    // Asks for a frame when the feedback ends, so the label switches back without other input.
    if (copied) request_repaint(context, copied_until - context.now);

    // As wide as the wider of its two labels, so it keeps its width.
    const float points = text_points(TextStyle::Button);
    const float widest = std::max(lay_out_text(label, points, TextWrap::Extend, 0.0f).size.x,
                                  lay_out_text(copied_label, points, TextWrap::Extend, 0.0f).size.x);
    // Only the shown text changes; the width stays fixed by min_size from the wider label.
    MotionButton button = motion_button(std::string(copied ? copied_label : label));
    button.min_size = {widest + 2.0f * look::button_padding_x, 0.0f};
    if (primary) {
        button.label.color = look::text_on_accent;
        button.fill = look::accent;
        button.frame = true;
    } else {
        // A plain button shows the accent colour while it reads "Copied".
        button.label.color = copied ? look::accent : look::text;
    }
    // The id is hashed from the key, seeded with the region, not from the label. A text-based id
    // would change when the label becomes "Copied" and lose the button's interaction state.
    const Response response = show(button, context, ImHashData(&key, sizeof key, region));
    if (response.clicked) {
        // For example, a click at now 10.0 stores 11.4; the immediate repaint shows "Copied" on
        // the next frame.
        ui_memory::store(context.memory, key, context.now + copied_seconds);
        request_repaint(context, 0.0);
    }
    return response;
}

}  // namespace

Response copy_prompt_button(MotionContext& context, ui_memory::Key id_source, bool primary) {
    return copy_button(context, id_source, primary, "Copy prompt");
}

Response copy_style_button(MotionContext& context, ui_memory::Key id_source, bool primary) {
    return copy_button(context, id_source, primary, "Copy style");
}

Response copy_path_button(MotionContext& context, ui_memory::Key id_source) {
    return copy_button(context, id_source, false, "Copy path");
}

}  // namespace app::motion
