/*
 * Shows a child area as tall as its content up to max_height, beyond which it scrolls. The content
 * height is measured after the body draws and kept in widget memory under the child's id, and the
 * next frame sizes the child from it.
 */
#include "app/groups_ui/scroll_list.hpp"

#include <imgui.h>

#include <algorithm>

#include "app/ui_memory/ui_memory.hpp"

namespace app::groups_ui {

void scroll_list(motion::MotionContext& motion, std::string_view id, float width, float max_height,
                 const std::function<void()>& body) {
    const ImGuiID child_id = ImGui::GetID(id.data(), id.data() + id.size());
    const ui_memory::Key key = ui_memory::child(ui_memory::Key{child_id}, "content_height");
    const float* known = ui_memory::find<float>(motion.memory, key);
    // A height of 0 would make the area fill the window: start with one point.
    const float shown = std::clamp(known != nullptr ? *known : 1.0f, 1.0f, max_height);

    ImGui::BeginChild(child_id, {width, shown}, false);
    body();
    // Content height is the cursor's y less the trailing item spacing, at least 1: a cursor at 128
    // with spacing 8 gives 120.
    const float content = std::max(ImGui::GetCursorPosY() - ImGui::GetStyle().ItemSpacing.y, 1.0f);
    ImGui::EndChild();
    // A new or changed height is stored and a repaint asked for at once, so the one-frame lag in
    // size is shown right away.
    if (known == nullptr || *known != content) {
        ui_memory::store(motion.memory, key, content);
        motion::request_repaint(motion, 0.0);
    }
}

}  // namespace app::groups_ui
