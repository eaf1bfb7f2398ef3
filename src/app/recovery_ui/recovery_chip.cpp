/*
 * Turns the free-text `recovery_status` into the status bar chip's label and colour. Both come
 * from one substring test, so a status that contains "failed", "unavailable" or "stopped" anywhere
 * switches the label and the colour together.
 */
#include "app/recovery_ui/recovery_chip.hpp"

#include <algorithm>

#include "app/app_state.hpp"
#include "app/motion/look.hpp"

namespace app::recovery_ui {

namespace {

constexpr appearance::Color attention_color{242, 193, 121, 255};

}  // namespace

bool recovery_needs_attention(const AppState& state) {
    const std::string_view status = state.recovery_status;
    // Matching is by substring, so prefixed texts such as "Recovery copy failed: …" count as well.
    return std::ranges::any_of(std::initializer_list<std::string_view>{"failed", "unavailable", "stopped"},
                               [&](std::string_view word) { return status.find(word) != std::string_view::npos; });
}

std::string_view recovery_chip_text(const AppState& state) {
    return recovery_needs_attention(state) ? "Recovery needs attention" : "Recovery on";
}

appearance::Color recovery_chip_color(const AppState& state) {
    return recovery_needs_attention(state) ? attention_color : motion::look::muted_text;
}

}  // namespace app::recovery_ui
