/*
 * Scopes context_ui::menu_button's "•••" button under `id`, so several of them in one window stay
 * distinct.
 */
#include "app/characters_ui/more_menu_button.hpp"

#include <imgui.h>

#include "app/context_ui/menu_button.hpp"

namespace app::characters_ui {

motion::Response more_menu_button(const context_ui::MenuPaint& paint, std::string_view id,
                                  const std::function<void()>& body) {
    ImGui::PushID(id.data(), id.data() + id.size());
    const motion::Response response = context_ui::menu_button(paint, "•••", std::nullopt, body);
    ImGui::PopID();
    return response;
}

}  // namespace app::characters_ui
