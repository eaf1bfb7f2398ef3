#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <unordered_map>

namespace platform {

// A value of type T kept for the current ImGui context: made on first use
// and forgotten when the context shuts down, so a context made later at the
// same address starts afresh.
template <typename T>
T& per_context_value() {
    static std::unordered_map<ImGuiContext*, T> values;
    ImGuiContext* context = ImGui::GetCurrentContext();
    auto [found, inserted] = values.try_emplace(context);
    if (inserted) {
        ImGuiContextHook hook;
        hook.Type = ImGuiContextHookType_Shutdown;
        hook.Callback = [](ImGuiContext* gone, ImGuiContextHook*) { values.erase(gone); };
        ImGui::AddContextHook(context, &hook);
    }
    return found->second;
}

}  // namespace platform
