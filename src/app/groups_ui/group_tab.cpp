/*
 * Draws the opened group's three section tabs in one row and keeps the chosen tab in the widget
 * memory, keyed by story generation and group id, so each group of a story opens on its last tab.
 * Without a stored entry the row starts on References.
 */
#include "app/groups_ui/group_tab.hpp"

#include <imgui.h>

#include <array>
#include <string_view>
#include <utility>

#include "app/motion/section_tab.hpp"
#include "app/ui_memory/ui_memory.hpp"

namespace app::groups_ui {

namespace {

// The order of this array is the order of the row.
constexpr std::array<std::pair<GroupTab, std::string_view>, 3> tabs{{
    {GroupTab::References, "References"},
    {GroupTab::Members, "Members"},
    {GroupTab::Details, "Details"},
}};

}  // namespace

GroupTab group_tab_row(motion::MotionContext& motion, std::uint64_t story_generation, std::uint64_t group_id) {
    const ui_memory::Key key = ui_memory::key("group_tab", story_generation, group_id);
    const GroupTab* remembered = ui_memory::find<GroupTab>(motion.memory, key);
    GroupTab shown = remembered != nullptr ? *remembered : GroupTab::References;
    bool first = true;
    for (const auto& [tab, label] : tabs) {
        if (!first) ImGui::SameLine();
        first = false;
        if (motion::section_tab(motion, label, tab == shown).clicked) shown = tab;
    }
    // Stored every frame, even when unchanged, so a click shows its tab in the same frame and
    // lasts into the next.
    ui_memory::store(motion.memory, key, shown);
    return shown;
}

}  // namespace app::groups_ui
