/*
 * The properties panel for a text layer, drawn once per frame. It covers the preset combo, the
 * dialogue editor, the pointer chips for speech bubbles, and the Fit text and Position controls. A
 * preset is applied to a scratch copy, and the copy replaces the layer only when applying
 * succeeds. The pointer selection is kept in UiMemory per layer and checked again each frame
 * against the layer's current pointers. "Edit preset" is handled last, so it sees a preset chosen
 * earlier in the same frame.
 */
#include "app/lettering_ui/text_properties.hpp"

#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <string>
#include <variant>

#include "app/app_state.hpp"
#include "app/context_ui/glass_menu.hpp"
#include "app/context_ui/menu_button.hpp"
#include "app/lettering_ui/auto_fit.hpp"
#include "app/lettering_ui/bubble_pointers.hpp"
#include "app/lettering_ui/text_menus.hpp"
#include "app/motion/motion_button.hpp"
#include "app/ui/text_labels.hpp"
#include "app/widgets/labels.hpp"
#include "bubbles/preset_application.hpp"
#include "compositor/lettering/bubble_fitting.hpp"

namespace app::lettering_ui {

namespace {

constexpr float dialogue_max_height = 88.0f;
// The warning colour for the "Text clipped" label.
constexpr appearance::Color clipped_colour{243, 183, 108, 255};

const model::BubblePreset* find_preset(const model::Story& story, std::optional<std::uint64_t> id) {
    // No id means no preset; otherwise this is a linear search by id, and an id missing from the
    // story also gives null.
    if (!id) return nullptr;
    const auto found = std::ranges::find(story.bubble_presets, *id, &model::BubblePreset::id);
    return found == story.bubble_presets.end() ? nullptr : &*found;
}

// The combo box; on a newly chosen preset the layer takes its look, all or nothing.
void preset_row(model::Layer& layer, const model::Story& story) {
    auto& style = std::get<model::Text>(layer.kind).style;
    ui::label("Preset");
    ImGui::SameLine();
    const model::BubblePreset* current = find_preset(story, style.preset_id);
    // `chosen` starts as the current id, so leaving the combo closed or choosing the same entry
    // changes nothing.
    std::optional<std::uint64_t> chosen = style.preset_id;
    ImGui::SetNextItemWidth(-1.0f);
    if (ImGui::BeginCombo("##chapter_bubble_preset", current != nullptr ? current->name.c_str() : "Choose a preset")) {
        preset_choices(story, chosen);
        ImGui::EndCombo();
    }
    if (chosen == style.preset_id) return;
    const model::BubblePreset* preset = find_preset(story, chosen);
    // A chosen id that matches no preset is ignored.
    if (preset == nullptr) return;
    // The preset is applied to a copy, so a failure leaves the layer exactly as it was.
    model::Layer scratch = layer;
    if (auto applied = bubbles::apply_preset_to_layer(scratch, *preset); !applied) {
        // The error is drawn only on this frame, and the choice is not kept.
        widgets::error_label("Could not apply preset: " + applied.error().headline());
        return;
    }
    layer = std::move(scratch);
}

// The dialogue field in a viewport of at most 88 points.
void dialogue_row(model::Layer& layer) {
    auto& text = std::get<model::Text>(layer.kind).text;
    // Four text lines plus top and bottom padding, capped at 88 points; for example, a 17-point
    // line and 3-point padding give 68 + 6 = 74.
    const float field = ImGui::GetTextLineHeight() * 4.0f + ImGui::GetStyle().FramePadding.y * 2.0f;
    // The layer id scopes the child window, so each layer's dialogue editor keeps its own scroll
    // and edit state.
    ImGui::PushID(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(layer.id)));
    ImGui::BeginChild("dialogue_editor", {0.0f, std::min(field, dialogue_max_height)}, false,
                      ImGuiWindowFlags_NoBackground);
    dialogue_text_editor(text);
    ImGui::EndChild();
    ImGui::PopID();
}

void pointer_rows(model::Layer& layer, AppState& state, const context_ui::MenuPaint& paint) {
    auto& style = std::get<model::Text>(layer.kind).style;
    const ui_memory::Key key = ui_memory::key("pointer_selection", layer.id);
    const std::uint64_t* stored = ui_memory::find<std::uint64_t>(state.ui_memory, key);
    std::uint64_t selected = stored != nullptr ? *stored : 0;
    std::vector<std::uint64_t> listed = listed_pointers(style);
    // A stored pointer that no longer exists falls back to the first listed pointer, or to 0 when
    // there are none.
    if (std::ranges::find(listed, selected) == listed.end()) selected = listed.empty() ? 0 : listed.front();

    ui::label("Pointers");
    ImGui::SameLine();
    // At max_pointers the "+" button is disabled.
    ImGui::BeginDisabled(listed.size() >= max_pointers);
    if (ImGui::SmallButton("+")) {
        // A newly added pointer becomes the selection at once.
        if (const auto added = add_pointer(style)) selected = *added;
    }
    ImGui::EndDisabled();
    // AllowWhenDisabled keeps the tooltip visible when the button is disabled.
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) ImGui::SetTooltip("%s", "Add pointer");

    // Listed again, because "+" may have just added a pointer.
    listed = listed_pointers(style);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        if (i != 0) ImGui::SameLine();
        // Chips are numbered by position from 1, not by pointer id.
        const std::string chip = fmt::format("{}", i + 1);
        if (ImGui::Selectable(chip.c_str(), listed[i] == selected, ImGuiSelectableFlags_None,
                              {ImGui::CalcTextSize(chip.c_str()).x + 8.0f, 0.0f})) {
            selected = listed[i];
        }
    }

    bool remove = false;
    model::BubbleTail* pointer = style.tail_at_mut(selected);
    if (pointer != nullptr && pointer->enabled) {
        // Tip presets as fractions of the layer, where 0..1 spans it; for example (-0.35, 0.65)
        // lies left of the layer at 65% of its height.
        constexpr std::array<std::pair<const char*, model::Point>, 4> arrows{{
            {"Point left", {-0.35f, 0.65f}}, {"Point up", {0.35f, -0.45f}},
            {"Point down", {0.65f, 1.45f}}, {"Point right", {1.35f, 0.65f}},
        }};
        constexpr std::array<ImGuiDir, 4> directions{ImGuiDir_Left, ImGuiDir_Up, ImGuiDir_Down, ImGuiDir_Right};
        for (std::size_t i = 0; i < arrows.size(); ++i) {
            if (i != 0) ImGui::SameLine();
            if (ImGui::ArrowButton(arrows[i].first, directions[i])) pointer->tip = arrows[i].second;
            if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", arrows[i].first);
        }
        ImGui::SameLine();
        ImGui::PushID("pointer_menu");
        // The menu sets `remove` by reference; the removal waits until after the row, so `pointer`
        // is not used after it is gone.
        context_ui::menu_button(paint, "…", std::nullopt, [&] {
            pointer_menu(paint.motion, layer.x, layer.y, layer.width, layer.height, *pointer, remove);
        });
        ImGui::PopID();
    }
    // After a removal the stored id is stale, and the next frame falls back to the first remaining
    // pointer.
    if (remove) remove_pointer(style, selected);
    ui_memory::store(state.ui_memory, key, selected);
}

}  // namespace

void preset_choices(const model::Story& story, std::optional<std::uint64_t>& chosen) {
    for (const model::BubblePreset& preset : story.bubble_presets) {
        // The preset id scopes each row, so presets with the same name stay distinct entries.
        ImGui::PushID(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(preset.id)));
        if (ImGui::Selectable(preset.name.c_str(), chosen == preset.id)) chosen = preset.id;
        ImGui::PopID();
    }
}

void text_properties(model::Layer& layer, AppState& state, const context_ui::MenuPaint& paint,
                     const model::Layer& start) {
    preset_row(layer, state.story);
    // Only the click is recorded here; acting on it waits until the end of the function.
    const bool edit_preset = motion::small_button(paint.motion, "Edit preset").clicked;
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", "Edit this style across the story");
    ui::space(8.0f);
    dialogue_row(layer);
    ui::space(8.0f);

    auto& text = std::get<model::Text>(layer.kind);
    // Pointer controls appear only for bubbles whose shape is not Narration.
    if (text.bubble && text.style.shape != model::BubbleShape::Narration) pointer_rows(layer, state, paint);

    const bool fit_clicked = motion::small_button(paint.motion, "Fit text").clicked;
    ImGui::SameLine();
    ImGui::PushID("placement");
    context_ui::menu_button(paint, "Position", std::nullopt, [&] {
        placement_menu(text.style.auto_fit, layer.x, layer.y, layer.width, layer.height);
    });
    ImGui::PopID();

    // Called after every edit of the frame, with the layer as it began and whether Fit text was
    // clicked.
    fit_text_layer(layer, start, fit_clicked);
    if (compositor::lettering::text_overflows(layer)) ui::label("Text clipped · Fit text", 11.0f, clipped_colour);

    if (edit_preset) {
        // The id is read again because preset_row may have replaced the layer's preset this frame.
        const auto& preset_id = std::get<model::Text>(layer.kind).style.preset_id;
        // Only a preset that still exists is selected, and only then does the library switch to
        // its Bubbles tab.
        if (find_preset(state.story, preset_id) != nullptr) {
            state.selected_preset = *preset_id;
            state.library_tab = LibraryTab::Bubbles;
        }
    }
}

}  // namespace app::lettering_ui
