/*
 * Paints the status bar in one row. The recovery chip is laid out and painted first at the right
 * edge, and the room left of it, less a gap, bounds everything else. Without a background job the
 * row shows the status text, truncated. With a job it shows a spinner at the left and the busy
 * text after it in the accent colour. Each text is a sensed item so it can be hovered.
 */
#include "app/panels/status_bar.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string>

#include "app/app_state.hpp"
#include "app/motion/label_text.hpp"
#include "app/motion/look.hpp"
#include "app/recovery_ui/recovery_chip.hpp"
#include "app/ui/frame_motion.hpp"
#include "app/ui/spinner.hpp"

namespace app {

namespace {

constexpr float status_points = 11.0f;
constexpr float busy_points = 12.0f;
constexpr float chip_points = 11.0f;
constexpr float item_gap = 8.0f;

// Paints a one-line text as an item centred on the row.
motion::Response row_text(const motion::LaidOutText& text, ImVec2 at, float row_height, appearance::Color color) {
    // Centres vertically: a 14-point-tall text on a 24-point row starts 5 points below the row's
    // top.
    ImGui::SetCursorScreenPos({at.x, at.y + (row_height - text.size.y) * 0.5f});
    motion::Response item = motion::sense_item(0, text.size);
    if (item.visible) motion::paint_text(*ImGui::GetWindowDrawList(), item.rect.Min, text, color);
    return item;
}

}  // namespace

void status_bar(AppState& state, platform::GuiContext& gui) {
    motion::MotionContext motion = ui::frame_motion(state, gui);
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const ImVec2 room = ImGui::GetContentRegionAvail();

    // The recovery chip sits at the right end; the rest of the row is left of it.
    const motion::LaidOutText chip =
        motion::lay_out_text(recovery_ui::recovery_chip_text(state), chip_points, motion::TextWrap::Extend, 0.0f);
    const float chip_left = origin.x + room.x - chip.size.x;
    row_text(chip, {chip_left, origin.y}, room.y, recovery_ui::recovery_chip_color(state));
    // IsItemHovered refers to the chip item that row_text just added, so the full recovery status
    // shows while the chip is hovered.
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", state.recovery_status.c_str());
    // Clamped at zero so that a chip wider than the row leaves no negative width for truncation.
    const float left_room = std::max(chip_left - item_gap - origin.x, 0.0f);

    if (!state.background_job) {
        const motion::LaidOutText status =
            motion::lay_out_text(state.status, status_points, motion::TextWrap::Truncate, left_room);
        row_text(status, origin, room.y, motion::look::muted_text);
        return;
    }
    // On a row shorter than the default spinner, the spinner shrinks to the row's height.
    const float size = std::min(ui::default_spinner_size, room.y);
    ImGui::SetCursorScreenPos({origin.x, origin.y + (room.y - size) * 0.5f});
    ui::spinner(motion, size, motion::look::text);
    const float text_left = origin.x + size + item_gap;
    const motion::LaidOutText busy = motion::lay_out_text(state.busy_text, busy_points, motion::TextWrap::Truncate,
                                                          std::max(chip_left - item_gap - text_left, 0.0f));
    row_text(busy, {text_left, origin.y}, room.y, motion::look::accent);
}

}  // namespace app
