/*
 * Gathers what an open context menu depends on into one value, so two frames' values can be
 * compared to decide whether open menus must close.
 */
#include "app/frame/menu_context.hpp"

#include "app/app_state.hpp"
#include "app/frame/is_busy.hpp"

namespace app {

MenuContext current_menu_context(const AppState& state) {
    MenuContext context;
    context.story_generation = state.story_generation;
    // An out-of-range chapter index leaves the chapter id at zero.
    if (state.active_chapter < state.story.chapters.size()) {
        context.active_chapter_id = state.story.chapters[state.active_chapter].id;
    }
    context.settings_open = state.settings_open;
    context.start_screen = state.start_screen;
    context.library_tab = state.library_tab;
    context.busy = is_busy(state);
    return context;
}

}  // namespace app
