/*
 * Wraps ui::text_field as a multi-line field of a fixed height with the story forms' shared
 * character cap, and returns what text_field returns.
 */
#include "app/story_setup_ui/sized_text_editor.hpp"

#include "app/ui/text_field.hpp"

namespace app::story_setup_ui {

bool sized_text_editor(std::string_view id, std::string& text, float height, std::string_view hint) {
    return ui::text_field(id, text,
                          {.hint = hint, .height = height, .multiline = true, .max_chars = max_form_text_chars});
}

}  // namespace app::story_setup_ui
