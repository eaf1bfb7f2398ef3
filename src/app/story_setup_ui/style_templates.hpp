#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app/context_ui/glass_menu.hpp"
#include "app/motion/motion_context.hpp"

namespace app::story_setup_ui {

// A starting point for a story's visual style; choosing one replaces the
// whole style text.
struct StyleTemplate {
    std::string_view name;
    std::string_view text;
};

inline constexpr std::array<StyleTemplate, 3> style_template_list{{
    {"Cinematic",
     "Cinematic webtoon illustration, confident clean linework, grounded anatomy, expressive faces, muted teal "
     "shadows and warm amber highlights, dramatic but readable lighting, consistent character proportions, clear "
     "focal point."},
    {"Soft color",
     "Expressive webtoon illustration, soft clean contours, gentle pastel colors, warm natural light, subtle painted "
     "textures, readable silhouettes, expressive faces, consistent character proportions, uncluttered composition."},
    {"Bold ink",
     "Bold inked webtoon illustration, crisp variable-weight lines, simple cel shading, limited high-contrast "
     "palette, strong silhouettes, expressive faces, dynamic composition, consistent character proportions, clean "
     "readable details."},
}};

// The "Templates" menu button over a style text.
void templates_button(const context_ui::MenuPaint& paint, std::string& style);

// The menu's body: one entry per template, in order.
void style_templates(motion::MotionContext& context, std::string& style);

}  // namespace app::story_setup_ui
