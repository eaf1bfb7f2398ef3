#pragma once

#include "app/story_setup_ui/story_setup.hpp"

namespace app {
struct AppState;
}

namespace app::story_setup_ui {

// Replaces the open story with a new one built from the wizard's form:
// its title (trimmed, "Untitled story" when blank) and canvas; with
// CreateStory also its notes, style and first character. The first chapter
// starts without script beats. Marks the new story unsaved.
void create_story(AppState& state, const StorySetup& setup, WizardOutcome outcome);

}  // namespace app::story_setup_ui
