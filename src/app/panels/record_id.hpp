#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <cstdint>

namespace app::panels {

// Opens an id scope named by a record id (or another 64-bit key) within the
// current one; close it with ImGui::PopID(). The number is hashed as bytes,
// never as text.
inline void push_record_id(std::uint64_t id) {
    ImGui::PushOverrideID(ImHashData(&id, sizeof id, ImGui::GetCurrentWindow()->IDStack.back()));
}

}  // namespace app::panels
