/*
 * Wraps ImGui popups for the app's menus so that, when the current surface style enables glass,
 * the popup's own fill and border are cleared and a glass panel is painted under the items
 * instead. begin_menu_popup pushes the padding, and the transparent colours when glass is on, only
 * around BeginPopupEx. glass_menu_surface then runs the body into a split draw list: items go to
 * channel 1, and the panel, sized from their laid-out extent, goes to channel 0 before the merge.
 * Both read the style from paint.motion.memory, and glass_menu_surface must run inside the open
 * popup window, between begin and end.
 */
#include "app/context_ui/glass_menu.hpp"

#include <imgui_internal.h>

#include "app/appearance/surface_style.hpp"
#include "app/ui/window_fit.hpp"

namespace app::context_ui {

namespace {

// Used both as the window padding and as the amount the glass panel grows past the items, so the
// panel reaches the window's edges.
constexpr float menu_margin = 6.0f;
constexpr float menu_corner_radius = 9.0f;
constexpr ImGuiWindowFlags menu_flags =
    ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoSavedSettings;

// A missing style counts as glass off, so menus fall back to the toolkit's plain frame.
bool glass_on(const MenuPaint& paint) {
    const auto style = appearance::surface_style(paint.motion.memory);
    return style && style->glass_enabled;
}

}  // namespace

bool begin_menu_popup(const MenuPaint& paint, ImGuiID popup_id) {
    const bool glass = glass_on(paint);
    // ImGui reads the window padding and background colours when the window begins, so they are
    // popped right after BeginPopupEx and do not reach the menu items.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {menu_margin, menu_margin});
    if (glass) {
        ImGui::PushStyleColor(ImGuiCol_PopupBg, IM_COL32(0, 0, 0, 0));
        ImGui::PushStyleColor(ImGuiCol_Border, IM_COL32(0, 0, 0, 0));
    }
    ui::fit_next_window_to_display(popup_id);
    const bool open = ImGui::BeginPopupEx(popup_id, menu_flags);
    // Pops the two colours only when they were pushed; the count must match the pushes above.
    if (glass) ImGui::PopStyleColor(2);
    ImGui::PopStyleVar();
    return open;
}

void end_menu_popup() { ImGui::EndPopup(); }

void glass_menu_surface(const MenuPaint& paint, bool* menu_open, const std::function<void()>& body) {
    // The flag is set on the plain path too, before the style check.
    if (menu_open != nullptr) *menu_open = true;
    const auto style = appearance::surface_style(paint.motion.memory);
    if (!style || !style->glass_enabled) {
        body();
        return;
    }
    // The glass goes into a channel under the items, sized once they are laid out.
    ImDrawList& draw_list = *ImGui::GetWindowDrawList();
    // Channels merge in index order, so the panel drawn later into channel 0 still ends up beneath
    // the items in channel 1.
    ImDrawListSplitter splitter;
    splitter.Split(&draw_list, 2);
    splitter.SetCurrentChannel(&draw_list, 1);
    body();
    splitter.SetCurrentChannel(&draw_list, 0);
    const ImGuiWindow& window = *ImGui::GetCurrentWindow();
    // Example: items laid out from (100, 50) to (260, 140) give a panel rect of (94, 44) to (266,
    // 146).
    const ImRect used(window.DC.CursorStartPos.x - menu_margin, window.DC.CursorStartPos.y - menu_margin,
                      window.DC.CursorMaxPos.x + menu_margin, window.DC.CursorMaxPos.y + menu_margin);
    // When no shapes come back, the items are merged without any panel.
    if (const auto shapes = glass::glass_panel_shape(style->renderer, used, menu_corner_radius,
                                                     appearance::glass_tint(), style->strength)) {
        // The window clips its content inside the padding; the panel covers the padding too.
        draw_list.PushClipRect(window.Rect().Min, window.Rect().Max, false);
        glass::add_glass_shapes(draw_list, *shapes, paint.arena);
        draw_list.PopClipRect();
    }
    // Every glass path reaches this merge, so the draw list is never left split.
    splitter.Merge(&draw_list);
}

}  // namespace app::context_ui
