/*
 * Draws the editor of one stored group each frame on a fresh working copy: header, tab row and the
 * chosen tab all edit one GroupEdit, and commit_group_edit receives it when drawing is done.
 * Widgets are scoped by a key of story generation and group id. The Details tab is a multiline
 * description field limited by both a character and a byte count.
 */
#include "app/groups_ui/opened_group.hpp"

#include <imgui.h>

#include <algorithm>
#include <utility>

#include "app/app_state.hpp"
#include "app/groups_ui/group_edit.hpp"
#include "app/groups_ui/group_header.hpp"
#include "app/groups_ui/group_members_tab.hpp"
#include "app/groups_ui/group_references.hpp"
#include "app/groups_ui/group_tab.hpp"
#include "app/ui/text_field.hpp"
#include "app/ui/text_labels.hpp"
#include "app/ui_memory/ui_memory.hpp"
#include "groups/validate_groups.hpp"

namespace app::groups_ui {

namespace {

constexpr float around_tabs = 14.0f;

void details_tab(GroupEdit& edit) {
    // The field fills the region's remaining height, at least one point.
    ui::text_field("group_description", edit.working.description,
                   {.hint = "Culture, traits, visual identity…",
                    .height = std::max(ImGui::GetContentRegionAvail().y, 1.0f),
                    .multiline = true,
                    .max_chars = max_group_description_chars,
                    .max_bytes = groups::max_group_description_bytes});
}

}  // namespace

void opened_group(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                  std::uint64_t group_id) {
    const auto stored = std::ranges::find(state.story.groups, group_id, &model::WorldGroup::id);
    // A group missing from the story draws nothing.
    if (stored == state.story.groups.end()) return;
    // The working copy is taken from the stored group every frame, so edits last only through the
    // commit at the end.
    GroupEdit edit{.working = *stored};

    // Widgets of one group in one story keep their own ids, so that nothing
    // typed or opened carries over to another group.
    const ui_memory::Key scope = ui_memory::key("opened_group", state.story_generation, group_id);
    ImGui::PushID(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(scope)));
    group_header(state, paint, edit);
    ui::space(around_tabs);
    const GroupTab tab = group_tab_row(paint.motion, state.story_generation, group_id);
    ui::space(around_tabs);
    switch (tab) {
        case GroupTab::References: group_references_tab(state, gui, paint, edit); break;
        case GroupTab::Members: group_members_tab(state, paint.motion, edit); break;
        case GroupTab::Details: details_tab(edit); break;
    }
    ImGui::PopID();
    // The commit comes after PopID and after the tab has drawn, so every edit of the frame reaches
    // it together.
    commit_group_edit(state, std::move(edit));
}

}  // namespace app::groups_ui
