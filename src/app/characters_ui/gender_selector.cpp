/*
 * Draws the "Gender" label followed by Female and Male buttons on one row. A click sets the
 * optional gender to that value, and a button shows as selected while it matches. No control here
 * clears the value once it is set.
 */
#include "app/characters_ui/gender_selector.hpp"

#include <imgui.h>

#include <string>
#include <utility>

#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"
#include "app/ui/text_labels.hpp"

namespace app::characters_ui {

namespace {

const ImVec2 gender_selector_button_size{88.0f, 32.0f};
constexpr float label_gap = 8.0f;
constexpr float gender_selector_button_gap = 4.0f;

}  // namespace

void gender_selector(motion::MotionContext& motion, std::optional<model::Gender>& gender) {
    const float top = ImGui::GetCursorPosY();
    // The label is moved down to the buttons' vertical centre; with a line height of 16 it drops
    // by (32 − 16) / 2 = 8 points.
    ImGui::SetCursorPosY(top + (gender_selector_button_size.y - ImGui::GetTextLineHeight()) * 0.5f);
    ui::label("Gender", 14.0f, motion::look::muted_text);
    ImGui::SameLine(0.0f, label_gap);
    // After SameLine the cursor goes back to the row's top, so the buttons line up with it and not
    // with the lowered label.
    ImGui::SetCursorPosY(top);
    const std::pair<const char*, model::Gender> choices[] = {{"Female", model::Gender::Female},
                                                             {"Male", model::Gender::Male}};
    bool first = true;
    for (const auto& [text, value] : choices) {
        // The buttons sit 4 points apart, after an 8-point gap from the label.
        if (!first) ImGui::SameLine(0.0f, gender_selector_button_gap);
        first = false;
        motion::MotionButton button = motion::motion_button(text);
        button.min_size = gender_selector_button_size;
        // An empty gender selects neither button.
        button.selected = gender == value;
        if (motion::show(button, motion).clicked) gender = value;
    }
}

}  // namespace app::characters_ui
