/*
 * Attaches context menus to widgets as popups keyed by the widget id, and provides helpers to
 * query and close the open menu. context_menu registers the widget as an owner, opens its popup on
 * a right-button release over the widget, and draws the body inside a glass surface while it is
 * open.
 */
#include "app/context_ui/context_menu.hpp"

#include <imgui_internal.h>

#include <cfloat>

#include "app/app_state.hpp"

namespace app::context_ui {

namespace {

// Also while another menu is open: a right click on another widget moves the menu there.
bool secondary_click_on(const motion::Response& owner) {
    if (!ImGui::IsMouseReleased(ImGuiMouseButton_Right)) return false;
    if (owner.hovered) return true;
    // When an open popup blocks hovering, this rect test still finds the widget, so the click
    // moves the menu to it.
    return ImGui::IsMouseHoveringRect(owner.rect.Min, owner.rect.Max) &&
           ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByPopup);
}

}  // namespace

void register_context_menu_owner(AppState& state, const motion::Response& owner) {
    state.context_menu_owners.insert(owner.id);
}

void context_menu(AppState& state, const MenuPaint& paint, const motion::Response& owner,
                  const std::function<void()>& body) {
    register_context_menu_owner(state, owner);
    // An id of 0 is still registered but never gets a menu.
    if (owner.id == 0) return;
    if (owner.visible && secondary_click_on(owner)) ImGui::OpenPopupEx(owner.id);
    if (begin_menu_popup(paint, owner.id)) {
        glass_menu_surface(paint, nullptr, body);
        end_menu_popup();
    }
}

bool context_menu_open() { return ImGui::GetCurrentContext()->OpenPopupStack.Size > 0; }

void close_context_menu() {
    // Closing to level 0 closes the whole stack of open popups.
    if (context_menu_open()) ImGui::ClosePopupToLevel(0, true);
}

void close_menu_on_escape() {
    const int escape = ImGui::GetKeyIndex(ImGuiKey_Escape);
    if (!context_menu_open() || !ImGui::IsKeyPressed(escape, false)) return;
    close_context_menu();
    ImGui::GetIO().KeysDownDuration[escape] = FLT_MIN;  // held, no longer just pressed
}

std::optional<ImGuiID> open_context_menu_owner() {
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    if (g.OpenPopupStack.Size == 0) return std::nullopt;
    // The bottom entry of the stack is the popup that was opened first.
    return g.OpenPopupStack[0].PopupId;
}

}  // namespace app::context_ui
