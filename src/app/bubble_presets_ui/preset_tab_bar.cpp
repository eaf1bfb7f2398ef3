/*
 * Draws a preset's three section tabs and keeps the chosen one in the UI memory per preset id, so
 * each preset reopens on its own tab.
 */
#include "app/bubble_presets_ui/preset_tab_bar.hpp"

#include <imgui.h>

#include <array>
#include <string_view>

#include "app/motion/section_tab.hpp"

namespace app::bubble_presets_ui {

namespace {

constexpr std::array<std::pair<PresetTab, std::string_view>, 3> tabs{{
    {PresetTab::Style, "Style"},
    {PresetTab::Text, "Text"},
    {PresetTab::Bubble, "Bubble"},
}};

ui_memory::Key tab_key(std::uint64_t preset_id) { return ui_memory::key("appearance_tab", preset_id); }

}  // namespace

PresetTab remembered_tab(const ui_memory::UiMemory& memory, std::uint64_t preset_id) {
    const auto* stored = ui_memory::find<std::uint8_t>(memory, tab_key(preset_id));
    // A missing entry or a byte past the last tab falls back to Style, so a stored value never
    // casts to an enum value outside its range.
    if (stored == nullptr || *stored > static_cast<std::uint8_t>(PresetTab::Bubble)) return PresetTab::Style;
    return static_cast<PresetTab>(*stored);
}

PresetTab preset_tab_bar(motion::MotionContext& motion, std::uint64_t preset_id) {
    PresetTab shown = remembered_tab(motion.memory, preset_id);
    bool first = true;
    for (const auto& [tab, label] : tabs) {
        if (!first) ImGui::SameLine();
        first = false;
        if (motion::section_tab(motion, label, tab == shown).clicked) shown = tab;
    }
    // Stored every frame, changed or not, so a click is in the memory from this frame on.
    ui_memory::store(motion.memory, tab_key(preset_id), static_cast<std::uint8_t>(shown));
    return shown;
}

}  // namespace app::bubble_presets_ui
