/*
 * Menus and fields for a text layer's pointer and placement, and its dialogue editor. A pointer's
 * tip is stored as a fraction of the layer's size, measured from the layer's origin.
 * pointer_target_field shows it in chapter pixels and converts it back after a drag.
 * placement_menu wraps placement_fields in a table, and a width or height edit turns auto-fit off.
 */
#include "app/lettering_ui/text_menus.hpp"

#include <imgui.h>

#include <algorithm>

#include "app/context_ui/menu_item.hpp"
#include "app/lettering_ui/position_and_size.hpp"
#include "app/ui/text_field.hpp"
#include "app/ui/text_labels.hpp"
#include "model/validate_story.hpp"

namespace app::lettering_ui {

namespace {

// Half the drag range around the layer origin, so a tip can be placed far outside the layer in
// either direction.
constexpr float target_reach = 10'000'000.0f;
constexpr int dialogue_rows = 4;

}  // namespace

bool pointer_target_field(const char* label, float& tip, float origin, float size) {
    // Example: origin 100, size 200, tip 0.5 shows 200; dragging to 300 stores (300 - 100) / 200 =
    // 1.0.
    float value = origin + tip * size;
    // With a zero size the tip cannot be converted back, so nothing is written and false is
    // returned.
    if (!drag_row(label, value, origin - target_reach, origin + target_reach) || size == 0.0f) return false;
    tip = (value - origin) / size;
    return true;
}

void pointer_menu(motion::MotionContext& motion, float x, float y, float width, float height,
                  model::BubbleTail& pointer, bool& remove) {
    ui::label("Target");
    if (ImGui::BeginTable("pointer_target", 2, ImGuiTableFlags_SizingStretchProp, {180.0f, 0.0f})) {
        pointer_target_field("X", pointer.tip.x, x, width);
        pointer_target_field("Y", pointer.tip.y, y, height);
        ImGui::EndTable();
    }
    ui::separator();
    if (context_ui::menu_item(motion, "Remove pointer").clicked) remove = true;
}

void placement_fields(bool& auto_fit, float& x, float& y, float& width, float& height) {
    drag_row("X", x, 0.0f, 0.0f);
    drag_row("Y", y, 0.0f, 0.0f);
    // Width's result is held in `sized` so both rows are always drawn; writing `sized ||
    // drag_row(...)` would skip the Height row on a frame where Width changed.
    const bool sized = drag_row("Width", width, 40.0f, 16'384.0f);
    if (drag_row("Height", height, 20.0f, 200'000.0f) || sized) auto_fit = false;
}

void placement_menu(bool& auto_fit, float& x, float& y, float& width, float& height) {
    ImGui::Checkbox("Auto-fit", &auto_fit);
    if (ImGui::BeginTable("bubble_placement", 2, ImGuiTableFlags_SizingStretchProp, {200.0f, 0.0f})) {
        placement_fields(auto_fit, x, y, width, height);
        ImGui::EndTable();
    }
}

void dialogue_text_editor(std::string& text) {
    // Capped at model::max_text_bytes, the same text limit the model module defines.
    ui::text_field("dialogue", text,
                   {.hint = "Dialogue",
                    .width = -1.0f,
                    .rows = dialogue_rows,
                    .multiline = true,
                    .max_bytes = model::max_text_bytes});
}

}  // namespace app::lettering_ui
