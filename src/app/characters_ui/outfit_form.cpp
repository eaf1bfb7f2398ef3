/*
 * Edits a character's outfits one at a time: a row to add and page outfits, then the paged
 * outfit's name, its "Use in prompt" toggle, a delete menu and its description. outfit_index picks
 * the edited outfit, while active_outfit separately marks the one used in prompts; add and delete
 * keep both consistent. A delete is only requested while the row is drawn and is carried out after
 * the description editor, so nothing drawn this frame holds an erased outfit.
 */
#include "app/characters_ui/outfit_form.hpp"

#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>

#include "app/characters_ui/image_pager.hpp"
#include "app/characters_ui/more_menu_button.hpp"
#include "app/characters_ui/scrolled_text.hpp"
#include "app/context_ui/menu_item.hpp"
#include "app/motion/motion_button.hpp"
#include "app/ui/text_field.hpp"
#include "app/ui/text_labels.hpp"

namespace app::characters_ui {

namespace {

constexpr float name_reserve = 210.0f;
constexpr float min_name_width = 100.0f;

}  // namespace

void add_outfit(model::CharacterProfile& profile, std::uint64_t& outfit_index) {
    // Counts from one: with two outfits the new one is "Look 3".
    profile.outfits.push_back({fmt::format("Look {}", profile.outfits.size() + 1), {}});
    outfit_index = profile.outfits.size() - 1;
    // Fills only an empty active slot; an existing choice is kept.
    if (!profile.active_outfit) profile.active_outfit = outfit_index;
}

void delete_outfit(model::CharacterProfile& profile, std::uint64_t& outfit_index) {
    auto& outfits = profile.outfits;
    if (outfit_index >= outfits.size()) return;
    outfits.erase(outfits.begin() + static_cast<std::ptrdiff_t>(outfit_index));
    // Later outfits shift down after the erase, so an active index past it is decremented: erasing
    // 1 with active 3 leaves active 2.
    if (profile.active_outfit == outfit_index) profile.active_outfit.reset();
    else if (profile.active_outfit && *profile.active_outfit > outfit_index) --*profile.active_outfit;
    // Deleting the last of three moves editing from 2 to 1.
    outfit_index = outfits.empty() ? 0 : std::min<std::uint64_t>(outfit_index, outfits.size() - 1);
}

void add_outfit_button(motion::MotionContext& motion, model::CharacterProfile& profile, std::uint64_t& outfit_index) {
    const bool room = profile.outfits.size() < max_character_outfits;
    if (motion::add_enabled_button(motion, room, motion::motion_button("+ Outfit")).clicked) {
        add_outfit(profile, outfit_index);
    }
    if (profile.outfits.empty()) return;
    ImGui::SameLine();
    image_pager(outfit_index, profile.outfits.size(), motion);
}

void outfit_list(const context_ui::MenuPaint& paint, std::vector<model::CharacterOutfit>& outfits,
                 std::optional<std::uint64_t>& active_outfit, std::uint64_t outfit_index, bool& delete_requested) {
    // Needs a non-empty list and an index inside it; outfit_form calls this only then, after the
    // pager has clamped the index.
    model::CharacterOutfit& outfit = outfits[outfit_index];
    // Leaves 210 points for the controls beside the name, but never narrows below 100.
    const float width = std::max(ImGui::GetContentRegionAvail().x - name_reserve, min_name_width);
    ui::text_field("outfit_name", outfit.name,
                   {.hint = "Outfit name", .width = width, .max_chars = max_outfit_name_chars});
    ImGui::SameLine();
    const bool used = active_outfit == outfit_index;
    const char* use_label = "Use in prompt";
    // A click toggles: the active outfit is cleared, any other one becomes active.
    if (ImGui::Selectable(use_label, used, 0, ImGui::CalcTextSize(use_label))) {
        if (used) active_outfit.reset();
        else active_outfit = outfit_index;
    }
    ImGui::SameLine();
    more_menu_button(paint, "outfit_menu", [&] {
        if (context_ui::menu_item(paint.motion, "Delete outfit").clicked) delete_requested = true;
    });
}

void outfit_form(const context_ui::MenuPaint& paint, model::CharacterProfile& profile, std::uint64_t& outfit_index) {
    add_outfit_button(paint.motion, profile, outfit_index);
    if (profile.outfits.empty()) return;
    bool delete_requested = false;
    outfit_list(paint, profile.outfits, profile.active_outfit, outfit_index, delete_requested);
    scrolled_text_editor("outfit_description", outfit_index, profile.outfits[outfit_index].description,
                         "Clothing, colors, accessories");
    // Erased only now, after the description editor has used the element.
    if (delete_requested) delete_outfit(profile, outfit_index);
}

}  // namespace app::characters_ui
