#include "platform/typed_text.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <unordered_map>
#include <utility>

namespace platform {

namespace {

// The typed text of each context; forgotten with the context.
std::unordered_map<ImGuiContext*, std::string>& typed_texts() {
    static std::unordered_map<ImGuiContext*, std::string> texts;
    return texts;
}

std::string& current_typed_text() {
    ImGuiContext* context = ImGui::GetCurrentContext();
    auto [found, inserted] = typed_texts().try_emplace(context);
    if (inserted) {
        ImGuiContextHook hook;
        hook.Type = ImGuiContextHookType_Shutdown;
        hook.Callback = [](ImGuiContext* gone, ImGuiContextHook*) { typed_texts().erase(gone); };
        ImGui::AddContextHook(context, &hook);
    }
    return found->second;
}

}  // namespace

void put_typed_text(std::string_view utf8) {
    // Without a context no field can read it.
    if (ImGui::GetCurrentContext() != nullptr) current_typed_text() = utf8;
}

std::string take_typed_text() { return std::exchange(current_typed_text(), {}); }

}  // namespace platform
