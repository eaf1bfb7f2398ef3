#pragma once

#include "app/motion/motion_context.hpp"
#include "app/motion/response.hpp"

namespace app::motion {

// A widget's animated state for this frame. hover, selection and press run
// 0..1 (the press spring dips a little below 0 on release); scale is the
// factor its rectangle is drawn at about its centre.
struct WidgetMotion {
    float hover = 0.0f;
    float selection = 0.0f;
    float press = 0.0f;
    float scale = 1.0f;
};

// Animates the widget's hover, selection and press under the child
// "motion" of its id.
[[nodiscard]] WidgetMotion widget_motion(MotionContext& context, const Response& response, bool selected);

// `rect` scaled by `scale` about its centre.
[[nodiscard]] ImRect scaled_rect(const ImRect& rect, float scale);

}  // namespace app::motion
