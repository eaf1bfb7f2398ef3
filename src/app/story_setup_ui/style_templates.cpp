/*
 * Offers the fixed style templates in a menu. Picking one overwrites the caller's style string;
 * the menu body runs through the lambda that menu_button is given.
 */
#include "app/story_setup_ui/style_templates.hpp"

#include "app/context_ui/menu_button.hpp"
#include "app/context_ui/menu_item.hpp"

namespace app::story_setup_ui {

void templates_button(const context_ui::MenuPaint& paint, std::string& style) {
    context_ui::menu_button(paint, "Templates", std::nullopt, [&] { style_templates(paint.motion, style); });
}

void style_templates(motion::MotionContext& context, std::string& style) {
    for (const StyleTemplate& entry : style_template_list) {
        // Choosing a template replaces the whole text, so anything typed before is lost.
        if (context_ui::menu_item(context, entry.name).clicked) style = entry.text;
    }
}

}  // namespace app::story_setup_ui
