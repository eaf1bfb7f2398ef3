#pragma once

// Looks at what the last rendered frame painted, the way a user sees it:
// the texts (read back from the font's glyph quads in the draw data), where
// they are and in which colour, and which windows are open.

#include <imgui.h>
#include <imgui_internal.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_driver.hpp"

namespace test_support {

// One run of text painted on one line: glyphs of one font that follow each
// other, with the spaces between them restored from the gaps.
struct PaintedText {
    std::string text;
    std::vector<ImRect> byte_rects;  // the box of the character each byte belongs to
    ImU32 color = 0;
    std::string owner;  // the window whose draw list holds it
};

// Where a piece of painted text is.
struct FoundText {
    ImRect rect;
    ImU32 color = 0;
    std::string owner;

    [[nodiscard]] ImVec2 centre() const { return rect.GetCenter(); }
};

// Every text of the last frame, in drawing order.
[[nodiscard]] std::vector<PaintedText> painted_texts();

// The topmost painted text that is `needle`, else the topmost that contains it.
[[nodiscard]] std::optional<FoundText> find_text(std::string_view needle);
[[nodiscard]] bool shows_text(std::string_view needle);

// The names of the windows drawn in the last frame.
[[nodiscard]] std::vector<std::string> open_windows();
[[nodiscard]] bool window_open(std::string_view name);

// The sum of the colour's channels times its opacity: faded (disabled) texts
// are much darker than live ones.
[[nodiscard]] int brightness(ImU32 color);

// Moves the pointer over `position` for a frame, then presses and releases
// `button` there and lets the frames run that the click needs.
void click_at(AppDriver& driver, app::AppState& state, ImVec2 position, int button = GLFW_MOUSE_BUTTON_LEFT);

// Clicks the centre of the first painted text containing `needle`; false when
// nothing shows it.
bool click_text(AppDriver& driver, app::AppState& state, std::string_view needle,
                int button = GLFW_MOUSE_BUTTON_LEFT);

// Taps a key with the frames it needs.
void tap_key(AppDriver& driver, app::AppState& state, int key, platform::Modifiers modifiers = {});

}  // namespace test_support
