#pragma once

#include <imgui.h>

#include <optional>
#include <string>
#include <string_view>

#include "app/appearance/color.hpp"
#include "app/motion/label_text.hpp"
#include "app/motion/motion_context.hpp"
#include "app/motion/response.hpp"

namespace app::motion {

// A label's text with the look it may ask for; what it leaves out comes
// from the widget (size from the style, colour from the widget's state).
struct RichText {
    std::string text{};
    std::optional<float> points{};
    std::optional<appearance::Color> color{};
    std::optional<TextStyle> style{};
};

// One animated button, described afresh every frame and drawn by show().
struct MotionButton {
    RichText label{};
    ImVec2 min_size{0.0f, 0.0f};
    std::optional<appearance::Color> fill{};  // none: the look's button fill
    bool small = false;                       // no vertical padding, no minimum height, body text
    bool selected = false;
    std::optional<bool> frame{};     // none: on
    std::optional<TextWrap> wrap{};  // none: one line as wide as it needs
};

[[nodiscard]] MotionButton motion_button(std::string text);
// The same button marked small, its label in the body text style.
[[nodiscard]] MotionButton as_small(MotionButton button);

// Draws the button at the layout cursor. Its id is the label's text within
// ImGui's id stack (push an id around buttons whose text repeats or changes);
// the second form takes the id from the caller.
Response show(const MotionButton& button, MotionContext& context);
Response show(const MotionButton& button, MotionContext& context, ImGuiID id);

// The button drawn disabled (no interaction, colours faded) when `enabled`
// is false.
Response add_enabled_button(MotionContext& context, bool enabled, const MotionButton& button);

Response small_button(MotionContext& context, std::string_view text);
// The accent button: dark text on (122, 184, 245).
Response primary_button(MotionContext& context, std::string_view text);

}  // namespace app::motion
