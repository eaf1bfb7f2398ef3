/*
 * Draws the Create and Cancel buttons shared by the new-chapter and new-character name dialogs,
 * and carries out the creation. Ids come from a scratch story seeded with the real next_id, and
 * the story is touched only once every id is in hand. Each creation records an undo step first,
 * then writes back the advanced next_id and adds the record. On success the story is marked dirty,
 * the edit generation goes up and the dialog closes. On failure the dialog stays open with the
 * message in state.error_message.
 */
#include "app/panels/name_dialog_buttons.hpp"

#include <imgui.h>

#include <string>
#include <string_view>

#include "app/app_state.hpp"
#include "app/history/history.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"
#include "app/panels/name_dialogs.hpp"
#include "app/panels/top_bar_menus.hpp"
#include "base/trim.hpp"
#include "model/ids.hpp"

namespace app::panels {

namespace {

constexpr float opening_beat_y = 120.0f;
constexpr float opening_beat_height = 1400.0f;

// Hands out the ids a new record needs without touching the story, so that
// nothing changes when the id space is exhausted.
struct IdSource {
    model::Story ids;

    explicit IdSource(std::uint64_t next_id) { ids.next_id = next_id; }
    base::Result<std::uint64_t> next() { return model::allocate_id(ids); }
};

// Both return false, with the reason in the error window, when no id is left.
bool create_chapter(AppState& state, std::string name) {
    IdSource source(state.story.next_id);
    const auto chapter_id = source.next();
    // The beat id is requested only after the chapter id succeeds. Otherwise the chapter's error
    // carries through to the check below.
    const auto beat_id = chapter_id ? source.next() : chapter_id;
    if (!beat_id) {
        state.error_message = beat_id.error().message();
        return false;
    }
    const CanvasPreset& canvas = canvas_preset_at(state.new_chapter_canvas);
    model::Chapter chapter;
    chapter.id = *chapter_id;
    chapter.name = std::move(name);
    chapter.width = canvas.width;
    chapter.height = canvas.height;
    // Every new chapter starts with one panel, "The opening", at y 120 and 1400 points tall.
    model::Panel& opening = chapter.panels.emplace_back();
    opening.id = *beat_id;
    opening.title = "The opening";
    opening.y = opening_beat_y;
    opening.height = opening_beat_height;

    // The undo step is taken before any change, so undoing returns to the story without the
    // chapter and with the old next_id.
    history::record_undo_step(state);
    // Writes back next_id advanced past both ids the chapter used.
    state.story.next_id = source.ids.next_id;
    state.story.chapters.push_back(std::move(chapter));
    // The new chapter becomes active with no layer or beat selected, and the canvas is asked to
    // scroll to its top.
    state.active_chapter = state.story.chapters.size() - 1;
    state.selected_layer.reset();
    state.selected_beat.reset();
    state.library_tab = LibraryTab::Chapters;
    state.canvas_view.pending_top = 0.0f;
    return true;
}

bool create_character(AppState& state, std::string name) {
    IdSource source(state.story.next_id);
    const auto id = source.next();
    if (!id) {
        state.error_message = id.error().message();
        return false;
    }
    history::record_undo_step(state);
    state.story.next_id = source.ids.next_id;
    model::Asset& character = state.story.assets.emplace_back();
    character.id = *id;
    character.name = std::move(name);
    character.kind = model::AssetKind::Character;
    state.library_tab = LibraryTab::Characters;
    state.character_scene.clear();
    state.selected_asset = *id;
    state.selected_layer.reset();
    return true;
}

}  // namespace

void name_dialog_buttons(AppState& state, motion::MotionContext& context, DialogKind form, bool entered) {
    // A name of only whitespace trims to empty and keeps Create disabled.
    const std::string_view name = base::trim(state.dialog_name);
    const bool new_chapter = form == DialogKind::NewChapter;
    const bool room = new_chapter ? can_add_chapter(state.story) : can_add_asset(state.story);
    // Create needs a non-empty name, no background job running, and room for one more chapter or
    // asset.
    const bool enabled = !name.empty() && !state.background_job && room;

    motion::MotionButton create = motion::motion_button("Create");
    create.fill = motion::look::accent;
    create.label.color = motion::look::text_on_accent;
    const motion::Response created = motion::add_enabled_button(context, enabled, create);
    limit_hover_text(room, new_chapter ? chapter_limit_text : asset_limit_text);
    ImGui::SameLine();
    const bool cancelled = motion::show(motion::motion_button("Cancel"), context).clicked;

    // Enter creates only under the same conditions as the button.
    if ((created.clicked || entered) && enabled) {
        const bool made = new_chapter ? create_chapter(state, std::string(name))
                                      : create_character(state, std::string(name));
        // After a failure the dialog stays open, so the name can be kept while the error shows.
        if (!made) return;
        state.dirty = true;
        ++state.edit_generation;
        state.dialog.reset();
    } else if (cancelled) {
        state.dialog.reset();
    }
}

}  // namespace app::panels
