#include "app/context_ui/blank_area_menu.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <limits>
#include <span>

#include "app/app_state.hpp"
#include "app/context_ui/blank_menu_body.hpp"
#include "app/context_ui/context_menu.hpp"
#include "app/context_ui/glass_menu.hpp"
#include "app/frame/is_busy.hpp"
#include "app/story_file/background_slot.hpp"
#include "app/ui/frame_motion.hpp"
#include "app/ui/panel_layout.hpp"
#include "app/ui/text_field.hpp"

namespace app {

bool text_under_pointer_editable() {
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    if (g.MouseCursor != ImGuiMouseCursor_TextInput) return false;
    return !ui::field_read_only(g.HoveredId);
}

}  // namespace app

namespace app::context_ui {

namespace {

// The shortcut a text field answers for each command.
int command_key(TextCommandKind kind) {
    switch (kind) {
        case TextCommandKind::Cut: return GLFW_KEY_X;
        case TextCommandKind::Copy: return GLFW_KEY_C;
        case TextCommandKind::Paste: return GLFW_KEY_V;
        case TextCommandKind::SelectAll: return GLFW_KEY_A;
    }
    return GLFW_KEY_A;
}

// A replayed shortcut holds Ctrl for the rest of its frame; the next frame's
// modifiers come from the keys again.
void modifiers_from_keys(ImGuiIO& io) {
    const std::span<const bool> keys(io.KeysDown);
    io.KeyCtrl = keys[GLFW_KEY_LEFT_CONTROL] || keys[GLFW_KEY_RIGHT_CONTROL];
    io.KeyMods = ImGui::GetMergedKeyModFlags();
}

bool is_popup(const ImGuiWindow* window) {
    return window != nullptr && (window->RootWindow->Flags & (ImGuiWindowFlags_Popup | ImGuiWindowFlags_Modal)) != 0;
}

BlankMenu menu_on_widget(const ImGuiContext& g) {
    BlankMenu menu;
    menu.open = true;
    menu.target_id = g.HoveredId;
    menu.target_window_id = g.HoveredWindow != nullptr ? g.HoveredWindow->ID : 0;
    menu.anchored_at_pointer = false;
    menu.anchor_x = g.IO.MousePos.x;
    menu.anchor_y = g.IO.MousePos.y;
    return menu;
}

// Step 1 of the opening rule: a widget under the pointer.
std::optional<BlankMenu> open_over_widget(AppState& state, ImGuiContext& g) {
    const ImGuiID hovered = g.HoveredId;
    if (state.context_menu_owners.contains(hovered)) return std::nullopt;
    if (is_popup(g.HoveredWindow)) return std::nullopt;
    const bool floating = g.HoveredWindow != nullptr && !ui::is_panel_window(*g.HoveredWindow);
    if (floating && context_menu_open()) return std::nullopt;

    if (g.MouseCursor == ImGuiMouseCursor_TextInput) {
        BlankMenu menu = menu_on_widget(g);
        menu.mode = BlankMenuMode::Text;
        menu.text_editable = text_under_pointer_editable();
        if (const auto field = ui::field_selection(hovered)) {
            if (state.right_click_selection && state.right_click_selection->widget_id == hovered) {
                menu.selection = state.right_click_selection->selection;
            } else {
                menu.selection = TextSelection{field->start, field->end};
            }
            // The right click must not destroy the selection it was made over.
            ui::select_in_field(hovered, {menu.selection->start, menu.selection->end});
        }
        return menu;
    }
    if (is_busy(state)) return std::nullopt;
    BlankMenu menu = menu_on_widget(g);
    menu.mode = BlankMenuMode::Plain;
    return menu;
}

// Step 2: empty space of a panel.
std::optional<BlankMenu> open_over_blank(const AppState& state, const ImGuiContext& g) {
    if (is_busy(state) || !ImGui::IsMousePosValid()) return std::nullopt;
    if (g.HoveredWindow != nullptr && !ui::is_panel_window(*g.HoveredWindow)) return std::nullopt;
    const motion::Response anchor = show_blank_menu(g.IO.MousePos.x, g.IO.MousePos.y);
    BlankMenu menu;
    menu.open = true;
    menu.target_id = anchor.id;
    menu.target_rect = {anchor.rect.Min.x, anchor.rect.Min.y, anchor.rect.Max.x, anchor.rect.Max.y};
    menu.anchored_at_pointer = true;
    menu.anchor_x = g.IO.MousePos.x;
    menu.anchor_y = g.IO.MousePos.y;
    return menu;
}

// A menu following a widget closes with the window that held it.
bool target_gone(const BlankMenu& menu) {
    if (menu.anchored_at_pointer) return false;
    const ImGuiWindow* window = ImGui::FindWindowByID(menu.target_window_id);
    return window == nullptr || !window->Active;
}

// A context menu stays open only while the widget that opened it is drawn.
void close_orphaned_menus(const AppState& state) {
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    if (g.OpenPopupStack.Size == 0) return;
    const ImGuiPopupData& popup = g.OpenPopupStack[0];
    if (state.blank_menu.open && popup.PopupId == state.blank_menu.target_id) return;
    if (popup.Window == nullptr || !popup.Window->Active) close_context_menu();
}

}  // namespace

void run_pending_text_command(AppState& state) {
    if (!state.pending_text_command) return;
    PendingTextCommand command = std::move(*state.pending_text_command);
    state.pending_text_command.reset();
    ImGuiContext& g = *ImGui::GetCurrentContext();
    ImGuiWindow* window = ImGui::FindWindowByID(command.window_id);
    // The field this command made active in an earlier frame, if any.
    const ui_memory::Key activated_key = ui_memory::key("text_command_activated_field");
    const ImGuiID* activated = ui_memory::find<ImGuiID>(state.ui_memory, activated_key);
    const bool activated_here = activated != nullptr && *activated == command.field_id;
    ui_memory::forget(state.ui_memory, activated_key);
    if (command.field_id == 0 || window == nullptr) return;
    if (!ui::field_selection(command.field_id)) {
        if (activated_here) return;  // the field is gone
        // A field never clicked has no editing state: it takes the keyboard as
        // keyboard navigation would make it, and the command runs next frame.
        g.NavActivateInputId = command.field_id;
        ui_memory::store(state.ui_memory, activated_key, command.field_id);
        state.pending_text_command = std::move(command);
        if (const auto repaint = story_file::repaint_handle(state)) repaint->request_now();
        return;
    }
    if (command.selection) {
        ui::select_in_field(command.field_id, {command.selection->start, command.selection->end});
    } else if (activated_here) {
        // Activation selected the whole text; the command acts at its end.
        constexpr int text_end = std::numeric_limits<int>::max();
        ui::select_in_field(command.field_id, {text_end, text_end});
    }
    ImGui::SetActiveID(command.field_id, window);
    ImGui::SetFocusID(command.field_id, window);
    ImGui::FocusWindow(window);
    // The field keeps its editing state, so it may act on keys in this very
    // frame; a field made active normally waits a frame before it reads keys.
    g.ActiveIdIsJustActivated = false;
    // The field reads this frame's shortcut: Ctrl and the key, pressed now.
    ImGuiIO& io = ImGui::GetIO();
    io.KeyCtrl = true;
    io.KeyMods = ImGui::GetMergedKeyModFlags();
    io.KeysDownDuration[command_key(command.kind)] = 0.0f;
}

void blank_area_menu(AppState& state, platform::GuiContext& gui) {
    modifiers_from_keys(ImGui::GetIO());
    ImGuiContext& g = *ImGui::GetCurrentContext();
    if (ImGui::IsMouseReleased(ImGuiMouseButton_Right)) {
        std::optional<BlankMenu> opened;
        if (g.HoveredId != 0) {
            opened = open_over_widget(state, g);
        } else if (!g.HoveredIdDisabled) {
            opened = open_over_blank(state, g);
        }
        if (opened) {
            state.blank_menu = *opened;
            ImGui::OpenPopupEx(state.blank_menu.target_id);
        }
    }

    if (state.blank_menu.open) {
        if (target_gone(state.blank_menu)) {
            state.blank_menu = {};
            close_context_menu();
        } else {
            motion::MotionContext motion = ui::frame_motion(state, gui);
            const MenuPaint paint{motion, state.glass_arena};
            const bool queued_before = state.pending_text_command.has_value();
            if (begin_menu_popup(paint, state.blank_menu.target_id)) {
                const BlankMenu menu = state.blank_menu;
                glass_menu_surface(paint, nullptr, [&] { blank_menu(state, menu, motion); });
                end_menu_popup();
            } else {
                state.blank_menu = {};
            }
            if (!queued_before && state.pending_text_command) gui.repaint->request_now();
        }
    }
    close_orphaned_menus(state);
}

}  // namespace app::context_ui
