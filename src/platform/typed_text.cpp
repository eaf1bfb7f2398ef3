#include "platform/typed_text.hpp"

#include <imgui.h>

#include <utility>

#include "platform/per_context.hpp"

namespace platform {

namespace {

std::string& current_typed_text() { return per_context_value<std::string>(); }

}  // namespace

void put_typed_text(std::string_view utf8) {
    // Without a context no field can read it.
    if (ImGui::GetCurrentContext() != nullptr) current_typed_text() = utf8;
}

std::string take_typed_text() { return std::exchange(current_typed_text(), {}); }

}  // namespace platform
