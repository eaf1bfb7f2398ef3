/*
 * Colour editors, sliders and collapsible sections for the lettering panel, built on Dear ImGui.
 * The colour buttons share edit_colour, which converts the model's byte channels to floats for
 * ImGui and back again. It reports a change only when the bytes really differ. The sliders place
 * their label on the left and the control against the row's right edge. section keeps each
 * header's open flag in the caller's UiMemory rather than in ImGui's own state.
 */
#include "app/lettering_ui/property_widgets.hpp"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "app/ui/text_labels.hpp"

namespace app::lettering_ui {

namespace {

// Clamps to 0..1, scales to 0..255 and rounds half up; for example 0.5 gives 127.5 + 0.5 = 128,
// and -0.2 gives 0.
std::uint8_t to_byte(float channel) { return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

bool edit_colour(std::string_view id, model::Rgba& colour, bool alpha) {
    std::array<float, 4> values{colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, colour.a / 255.0f};
    // Scopes the fixed "##colour" label by `id`, so several colour buttons in one window keep
    // separate widget state.
    ImGui::PushID(id.data(), id.data() + id.size());
    const ImGuiColorEditFlags flags = ImGuiColorEditFlags_NoInputs | ImGuiColorEditFlags_NoLabel;
    const bool edited = alpha ? ImGui::ColorEdit4("##colour", values.data(),
                                                  flags | ImGuiColorEditFlags_AlphaBar | ImGuiColorEditFlags_AlphaPreviewHalf)
                              : ImGui::ColorEdit3("##colour", values.data(), flags);
    ImGui::PopID();
    if (!edited) return false;
    // Without alpha the edited alpha is ignored and the original byte is kept, so the opaque
    // button never changes alpha.
    const model::Rgba changed{to_byte(values[0]), to_byte(values[1]), to_byte(values[2]),
                              alpha ? to_byte(values[3]) : colour.a};
    // ImGui can report an edit whose floats round back to the same bytes; such an edit returns
    // false, so callers see only real changes.
    if (changed == colour) return false;
    colour = changed;
    return true;
}

// The label at the left, the control at the right edge of the row.
void slider_label(std::string_view label, float width) {
    ui::label(label);
    // The max keeps the control after the label when the label is wider than the space left,
    // instead of drawing over it.
    ImGui::SameLine(std::max(ImGui::GetContentRegionMax().x - width, ImGui::GetCursorPosX()));
    ImGui::SetNextItemWidth(width);
}

}  // namespace

bool colour_button(std::string_view id, model::Rgba& colour) { return edit_colour(id, colour, true); }
bool opaque_colour_button(std::string_view id, model::Rgba& colour) { return edit_colour(id, colour, false); }

bool float_slider(std::string_view label, float& value, float min, float max, const char* format, float width) {
    slider_label(label, width);
    // The label scopes the hidden "##slider" id, so two sliders with different labels do not share
    // state.
    ImGui::PushID(label.data(), label.data() + label.size());
    const bool changed = ImGui::SliderFloat("##slider", &value, min, max, format, ImGuiSliderFlags_AlwaysClamp);
    ImGui::PopID();
    return changed;
}

template <typename Int>
bool int_slider(std::string_view label, Int& value, int min, int max, const char* format, float width) {
    slider_label(label, width);
    ImGui::PushID(label.data(), label.data() + label.size());
    // SliderInt edits an int, so the value is widened to int for the control and narrowed back
    // only on a change.
    int shown = static_cast<int>(value);
    const bool changed = ImGui::SliderInt("##slider", &shown, min, max, format, ImGuiSliderFlags_AlwaysClamp);
    ImGui::PopID();
    // Clamping again before the cast keeps the stored value within min..max even if the edited int
    // somehow falls outside.
    if (changed) value = static_cast<Int>(std::clamp(shown, min, max));
    return changed;
}

// Explicit instantiations: the header declares only the template, so these three types are the
// only ones that link.
template bool int_slider<std::uint8_t>(std::string_view, std::uint8_t&, int, int, const char*, float);
template bool int_slider<std::uint16_t>(std::string_view, std::uint16_t&, int, int, const char*, float);
template bool int_slider<int>(std::string_view, int&, int, int, const char*, float);

bool section(std::string_view title, ui_memory::UiMemory& memory, ui_memory::Key key, bool default_open,
             std::optional<bool> forced) {
    bool* held = ui_memory::find<bool>(memory, key);
    // The first call for a key stores `default_open`; later calls reuse the stored flag, so the
    // default matters only once.
    bool& open = held != nullptr ? *held : ui_memory::store(memory, key, default_open);
    // A forced state is written into memory, so it also holds for later frames until the user
    // toggles the header.
    if (forced) open = *forced;
    // ImGuiCond_Always makes the stored flag, not ImGui's own tree state, decide whether the
    // header opens.
    ImGui::SetNextItemOpen(open, ImGuiCond_Always);
    // The memory key, not the title, becomes the ImGui id, so two sections with the same title do
    // not clash.
    ImGui::PushID(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(key)));
    const std::string label(title);
    // The header's result is written back, so a click by the user persists in memory.
    open = ImGui::CollapsingHeader(label.c_str());
    ImGui::PopID();
    return open;
}

}  // namespace app::lettering_ui
