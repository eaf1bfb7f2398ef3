#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/motion/motion_context.hpp"
#include "model/asset.hpp"

namespace app {
struct AppState;
}

namespace app::characters_ui {

// The combo's closed text: the active outfit's name as typed, else "None".
[[nodiscard]] std::string outfit_choice_text(const std::vector<model::CharacterOutfit>& outfits,
                                             std::optional<std::uint64_t> active_outfit);

// The outfit combo's list: "None", then every outfit by name.
void prompt_outfit_items(const std::vector<model::CharacterOutfit>& outfits,
                         std::optional<std::uint64_t>& active_outfit);

// "Outfit" with its combo, and "Story style".
void prompt_outfit_picker(motion::MotionContext& motion, const std::vector<model::CharacterOutfit>& outfits,
                          std::optional<std::uint64_t>& active_outfit, bool& story_style_open);

// The scene text beside the live prompt, in two equal columns.
void scene_prompt_editor(std::string& scene, const std::string& prompt);

// The Prompt tab of the edited character.
void prompt_tab(AppState& state, motion::MotionContext& motion, model::Asset& edited);

}  // namespace app::characters_ui
