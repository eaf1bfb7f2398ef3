#include "app/ui/window_fit.hpp"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

namespace app::ui {

namespace {

ImVec2 display_room() {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    return {std::max(display.x - 2.0f * display_margin, 1.0f), std::max(display.y - 2.0f * display_margin, 1.0f)};
}

// Narrows the size limits set for the next window (none: any size) to `min` and `max`.
void limit_next_window_size(ImVec2 min, ImVec2 max) {
    const ImGuiNextWindowData& next = ImGui::GetCurrentContext()->NextWindowData;
    if ((next.Flags & ImGuiNextWindowDataFlags_HasSizeConstraint) != 0) {
        min = ImMax(min, next.SizeConstraintRect.Min);
        max = ImMin(max, next.SizeConstraintRect.Max);
    }
    ImGui::SetNextWindowSizeConstraints(min, ImMax(min, max));
}

// The width a title bar needs: the title with the frame padding on both sides,
// and the close button with its spacing.
float title_bar_width(const char* title, bool close_button) {
    const ImGuiStyle& style = ImGui::GetStyle();
    float width = ImGui::CalcTextSize(title, nullptr, true).x + 2.0f * style.FramePadding.x;
    if (close_button) width += ImGui::GetFontSize() + style.ItemInnerSpacing.x;
    return std::ceil(width + 2.0f * style.WindowBorderSize);
}

ImVec2 inside_display(ImVec2 position, ImVec2 size) {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    return {std::clamp(position.x, display_margin, std::max(display.x - display_margin - size.x, display_margin)),
            std::clamp(position.y, display_margin, std::max(display.y - display_margin - size.y, display_margin))};
}

}  // namespace

bool begin_fitted_window(const char* title, bool* open, ImGuiWindowFlags flags) {
    limit_next_window_size({title_bar_width(title, open != nullptr), 0.0f}, display_room());
    const bool shown = ImGui::Begin(title, open, flags);
    const ImGuiWindow& window = *ImGui::GetCurrentWindow();
    const ImVec2 inside = inside_display(window.Pos, window.Size);
    if (inside.x != window.Pos.x || inside.y != window.Pos.y) ImGui::SetWindowPos(inside);
    return shown;
}

void fit_next_window_to_display(ImGuiID id) {
    limit_next_window_size({0.0f, 0.0f}, display_room());
    ImGuiContext& g = *ImGui::GetCurrentContext();
    if ((g.NextWindowData.Flags & ImGuiNextWindowDataFlags_HasPos) == 0) return;
    for (const ImGuiPopupData& popup : g.OpenPopupStack) {
        if (popup.PopupId != id || popup.Window == nullptr) continue;
        const ImVec2 size = ImMin(ImGui::CalcWindowNextAutoFitSize(popup.Window), display_room());
        // The position is for the window's pivot: move the window's corner, then the pivot with it.
        const ImVec2 pivot = g.NextWindowData.PosPivotVal;
        const ImVec2 corner{g.NextWindowData.PosVal.x - pivot.x * size.x, g.NextWindowData.PosVal.y - pivot.y * size.y};
        const ImVec2 inside = inside_display(corner, size);
        g.NextWindowData.PosVal = {inside.x + pivot.x * size.x, inside.y + pivot.y * size.y};
        return;
    }
}

}  // namespace app::ui
