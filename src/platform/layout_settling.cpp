#include "platform/layout_settling.hpp"

#include <imgui.h>
#include <imgui_internal.h>

namespace platform {

namespace {

// Each column keeps a queue of the frames that still fit it to its content.
bool table_settling(const ImGuiTable& table) {
    for (int n = 0; n < table.ColumnsCount; ++n) {
        if (table.Columns[n].AutoFitQueue != 0 || table.Columns[n].CannotSkipItemsQueue != 0) return true;
    }
    return false;
}

}  // namespace

// A window hidden while it is measured has HiddenFramesCannotSkipItems set;
// HiddenFramesCanSkipItems marks the lasting reasons (out of sight, a hidden
// or collapsed parent), renewed on every frame they hold.
bool imgui_window_settling(const ImGuiWindow& window) {
    return window.AutoFitFramesX > 0 || window.AutoFitFramesY > 0 || window.HiddenFramesCannotSkipItems > 0;
}

bool imgui_layout_settling() {
    ImGuiContext& g = *ImGui::GetCurrentContext();
    for (const ImGuiWindow* window : g.Windows) {
        if (window->Active && imgui_window_settling(*window)) return true;
    }
    for (int n = 0; n < g.Tables.GetMapSize(); ++n) {
        const ImGuiTable* table = g.Tables.TryGetMapData(n);
        if (table && table->LastFrameActive == g.FrameCount && table_settling(*table)) return true;
    }
    return false;
}

}  // namespace platform
