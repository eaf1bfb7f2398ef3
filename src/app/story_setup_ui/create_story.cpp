/*
 * Builds a fresh story from the wizard's form and installs it as the open story. The canvas preset
 * sets the chapter size, and the first chapter's panels are emptied. Only the CreateStory outcome
 * carries over notes, style and a first character. After reset_workspace, a created character is
 * selected on the Characters tab.
 */
#include "app/story_setup_ui/create_story.hpp"

#include <optional>
#include <string>
#include <utility>

#include "app/app_state.hpp"
#include "app/story_file/reset_workspace.hpp"
#include "base/trim.hpp"
#include "model/ids.hpp"
#include "model/new_story.hpp"

namespace app::story_setup_ui {

namespace {

// The first character of the form, when it has a name; none also when no id is left.
std::optional<std::uint64_t> add_first_character(model::Story& story, const StorySetup& setup) {
    const std::string_view name = base::trim(setup.first_character_name);
    // A blank or all-space name adds no character.
    if (name.empty()) return std::nullopt;
    const base::Result<std::uint64_t> id = model::allocate_id(story);
    // When no id can be allocated, the story is still created, just without the character.
    if (!id) return std::nullopt;
    model::Asset& character = story.assets.emplace_back();
    character.id = *id;
    character.name = std::string(name);
    character.kind = model::AssetKind::Character;
    character.character.tagline = std::string(base::trim(setup.first_character_concept));
    return *id;
}

}  // namespace

void create_story(AppState& state, const StorySetup& setup, WizardOutcome outcome) {
    const std::string_view trimmed_title = base::trim(setup.title);
    const std::string title = trimmed_title.empty() ? "Untitled story" : std::string(trimmed_title);
    // An out-of-range preset index picks the last preset.
    const CanvasPreset& canvas = canvas_preset_at(setup.canvas_preset);
    model::Story story = model::new_story(title, canvas.width, canvas.height);
    // The guard covers a story built with no chapters.
    if (!story.chapters.empty()) story.chapters.front().panels.clear();

    std::optional<std::uint64_t> character;
    if (outcome == WizardOutcome::CreateStory) {
        story.synopsis = std::string(base::trim(setup.notes));
        story.visual_style = std::string(base::trim(setup.visual_style));
        character = add_first_character(story, setup);
    }

    state.story = std::move(story);
    // The new story has no images, so the store of the old story is emptied.
    state.image_store.clear();
    state.story_path.reset();
    reset_workspace(state);
    state.start_screen = false;
    // This must follow reset_workspace, which resets library_tab and selected_asset.
    if (character) {
        state.library_tab = LibraryTab::Characters;
        state.selected_asset = character;
    }
    state.status = "Story created";
    state.dirty = true;
    // Counts the new story as an edit that no save has covered yet.
    ++state.edit_generation;
}

}  // namespace app::story_setup_ui
