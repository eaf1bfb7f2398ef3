/*
 * Right-aligns a group by reusing the width measured for it on the previous frame, kept in UI
 * memory under a key built from the id.
 */
#include "app/canvas/right_aligned.hpp"

#include <imgui.h>

#include <algorithm>

namespace app::canvas {

void right_aligned(ui_memory::UiMemory& memory, std::string_view id, const std::function<void()>& body) {
    const ui_memory::Key key = ui_memory::key("right_aligned", ImGui::GetID(id.data(), id.data() + id.size()));
    const float* width = ui_memory::find<float>(memory, key);
    ImGui::SameLine();
    const float left = ImGui::GetCursorPosX();
    // Without a stored width (the first frame), the group starts at the cursor; std::max stops a
    // wide group from starting left of the cursor.
    if (width != nullptr) ImGui::SetCursorPosX(std::max(ImGui::GetContentRegionMax().x - *width, left));
    ImGui::BeginGroup();
    body();
    ImGui::EndGroup();
    ui_memory::store(memory, key, ImGui::GetItemRectSize().x);
}

}  // namespace app::canvas
