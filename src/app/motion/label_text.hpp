#pragma once

#include <imgui.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/appearance/color.hpp"

namespace app::motion {

// The look's text styles; each is one size of the interface font.
enum class TextStyle : std::uint8_t { Body, Button, Heading, Small, Monospace };

[[nodiscard]] float text_points(TextStyle style);

enum class TextWrap : std::uint8_t {
    Extend,    // one line, as wide as it needs
    Wrap,      // broken into lines at the width
    Truncate,  // one line, cut with "…" at the width
};

// A text laid out for painting: its size, and how much of it shows.
struct LaidOutText {
    std::string_view text{};
    float points = 0.0f;
    ImVec2 size{};
    std::size_t shown_bytes = 0;  // the part painted before any "…"
    bool ellipsis = false;
    float wrap_width = 0.0f;  // 0: no wrapping
};

[[nodiscard]] LaidOutText lay_out_text(std::string_view text, float points, TextWrap wrap, float width);

// Paints the text with its top-left corner at `position`.
void paint_text(ImDrawList& draw_list, ImVec2 position, const LaidOutText& text, appearance::Color color);

}  // namespace app::motion
