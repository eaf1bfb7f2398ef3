/*
 * Draws the floating windows and modal dialogs that sit over the workspace each frame, run as
 * steps 18 to 27 in a fixed order, plus the pinned reference window. Most modal steps move their
 * dialog state out of AppState, draw it, and move it back only when it stays open, so a cancel, a
 * close request or a successful submit leaves the optional empty. Story edits made here record an
 * undo step first, then set dirty and increment edit_generation. Dialogs whose story_generation or
 * edit_generation no longer matches are dropped without drawing.
 */
#include "app/frame/frame_windows.hpp"

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <string>
#include <utility>

#include "app/app_state.hpp"
#include "app/appearance/surface_style.hpp"
#include "app/characters_ui/camera_dialog.hpp"
#include "app/context_ui/glass_menu.hpp"
#include "app/dialogue_ui/dialogue_setup_window.hpp"
#include "app/export_ui/export_window.hpp"
#include "app/glass/glass_shape.hpp"
#include "app/history/history.hpp"
#include "app/location_workspace/location_name_form.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"
#include "app/panels/locations_list.hpp"
#include "app/recovery_ui/recovery_window.hpp"
#include "app/reference_ui/pinned_reference_window.hpp"
#include "app/reference_ui/reference_images.hpp"
#include "app/snippet_ui/place_snippet.hpp"
#include "app/snippet_ui/snippet_geometry.hpp"
#include "app/snippet_ui/snippet_mask_reply.hpp"
#include "app/snippet_ui/snippet_picker_window.hpp"
#include "app/spacing_ui/apply_spacing.hpp"
#include "app/spacing_ui/spacing_review_window.hpp"
#include "app/story_file/export_job.hpp"
#include "app/story_setup_ui/create_story.hpp"
#include "app/story_setup_ui/new_story_wizard.hpp"
#include "app/story_setup_ui/story_style_window.hpp"
#include "app/ui/frame_motion.hpp"
#include "app/ui/modal.hpp"
#include "app/ui/text_labels.hpp"
#include "app/ui/window_fit.hpp"
#include "characters/reference_ids.hpp"
#include "dialogue/create_bubbles.hpp"
#include "locations/add_location.hpp"
#include "model/copies.hpp"

namespace app {

namespace {

// Windows size themselves to their content and keep no position in ImGui's saved settings.
constexpr ImGuiWindowFlags window_flags =
    ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize;
constexpr float style_window_width = 520.0f;
constexpr float camera_dialog_width = 360.0f;

// Pinned reference window sizes.
const ImVec2 reference_default_size{288.0f, 330.0f};
// Bounds for the pinned reference window's size; the upper bound is further shrunk to fit the free
// area.
const ImVec2 reference_min_size{220.0f, 200.0f};
const ImVec2 reference_max_size{640.0f, 680.0f};
constexpr float reference_corner_radius = 12.0f;

// A floating window opens centred on the display.
void centre_when_appearing() {
    // The pivot of 0.5 on both axes puts the window's centre at the display's centre; with
    // ImGuiCond_Appearing this happens only when it appears, so the user can move it afterwards.
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos({io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f}, ImGuiCond_Appearing, {0.5f, 0.5f});
}

// The reference window's own title row: the window has no toolkit title
// bar, so the glass can lie under everything it shows.
bool reference_title_row(motion::MotionContext& context) {
    ui::label("Reference", motion::text_points(motion::TextStyle::Button));
    // Places the close button 24 points in from the right edge of the content area.
    ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - 24.0f);
    motion::MotionButton close = motion::as_small(motion::motion_button("×"));
    // Drawn without a frame so it reads as a glyph on the glass.
    close.frame = false;
    return motion::show(close, context).clicked;
}

// Step 19: the export window, and the start of an export.
void export_windows(AppState& state, motion::MotionContext& context) {
    // End runs whether or not the body was drawn; a title-bar close only clears the open flag.
    if (state.export_window_open) {
        bool open = true;
        bool start = false;
        centre_when_appearing();
        ImGui::SetNextWindowContentSize({export_ui::export_window_width, 0.0f});
        if (ui::begin_fitted_window("Export chapter", &open, window_flags)) {
            export_ui::export_window(state.story.chapters, state.active_chapter, state.background_job.has_value(),
                                     state.export_settings, start, context);
        }
        ImGui::End();
        if (!open) state.export_window_open = false;
        // Pressing "Export…" always closes the window, but start_export runs only when no
        // background job holds the slot.
        if (start) {
            state.export_window_open = false;
            if (!state.background_job) story_file::start_export(state);
        }
    }
    // Step 20.
    if (state.last_export) {
        bool open = true;
        centre_when_appearing();
        ImGui::SetNextWindowContentSize({export_ui::export_complete_width, 0.0f});
        if (ui::begin_fitted_window("Export complete", &open, window_flags)) {
            export_ui::export_complete_window(state.last_export, context);
        }
        ImGui::End();
        if (!open) state.last_export.reset();
    }
}

// Step 21.
void style_window(AppState& state, const context_ui::MenuPaint& paint) {
    if (!state.style_window_open || state.story_setup || state.start_screen) return;
    bool open = true;
    // The window edits a copy, so an undo step is recorded only when the text actually changed.
    std::string style = state.story.visual_style;
    centre_when_appearing();
    // Equal minimum and maximum widths fix the width while the height follows the content.
    ImGui::SetNextWindowSizeConstraints({style_window_width, 0.0f}, {style_window_width, FLT_MAX});
    // The "###" part gives the window an ImGui id independent of its visible title.
    if (ui::begin_fitted_window("Story style###story_visual_style", &open, window_flags)) {
        story_setup_ui::story_style_window(style, paint, state.story_generation, state.status,
                                           ImGui::GetIO().DisplaySize.y);
    }
    ImGui::End();
    // The title-bar close clears style_window_open for the next frame.
    state.style_window_open = open;
    if (style != state.story.visual_style) {
        history::record_undo_step(state);
        state.story.visual_style = std::move(style);
        state.dirty = true;
        ++state.edit_generation;
    }
}

// Step 22: the wizard closes only by its own buttons.
void new_story_wizard(AppState& state, const context_ui::MenuPaint& paint) {
    if (!state.story_setup) return;
    // The setup is moved out for the frame; Continue puts it back, Cancel drops it, and both
    // create outcomes consume it.
    StorySetup setup = std::move(*state.story_setup);
    state.story_setup.reset();
    ui::begin_modal("new_story_setup", story_setup_ui::wizard_width(ImGui::GetIO().DisplaySize.x));
    const WizardOutcome outcome = story_setup_ui::new_story_wizard(setup, state.background_job.has_value(), paint);
    static_cast<void>(ui::end_modal());
    switch (outcome) {
        case WizardOutcome::Continue: state.story_setup = std::move(setup); return;
        case WizardOutcome::Cancel: return;
        case WizardOutcome::CreateStory:
        case WizardOutcome::StartBlank: story_setup_ui::create_story(state, setup, outcome); return;
    }
}

// Applies a submitted location name on a copy of the story; false with the
// dialog's error set when the name was refused.
bool submit_location_name(AppState& state, location_workspace::LocationNameDialog& dialog) {
    // Edits go to a clone, so a refused name leaves the story untouched.
    model::Story copy = model::clone_story(state.story);
    std::uint64_t location = 0;
    // An added location always counts as a change; a rename reports whether the name differed.
    bool changed = true;
    if (dialog.location) {
        const base::Result<bool> renamed = locations::rename_location(copy, *dialog.location, dialog.name);
        if (!renamed) {
            dialog.error = renamed.error().message();
            return false;
        }
        location = *dialog.location;
        changed = *renamed;
    } else {
        const base::Result<std::uint64_t> added = locations::add_location(copy, dialog.name);
        if (!added) {
            dialog.error = added.error().message();
            return false;
        }
        location = *added;
    }
    // Only a real change records an undo step, replaces the story and opens the location.
    if (changed) {
        history::record_undo_step(state);
        state.story = std::move(copy);
        state.open_location = location;
        state.selected_asset.reset();
        state.dirty = true;
        ++state.edit_generation;
    }
    // The library shows the location's section open, also after a rename that changed nothing.
    panels::set_location_section_open(state, location, true);
    return true;
}

// Step 23.
void location_name_dialog(AppState& state, motion::MotionContext& context) {
    if (!state.location_name_dialog) return;
    location_workspace::LocationNameDialog dialog = std::move(*state.location_name_dialog);
    state.location_name_dialog.reset();
    bool submit = false;
    bool cancel = false;
    ui::begin_modal("location_editor", location_workspace::location_name_dialog_width);
    location_workspace::location_name_dialog(dialog, submit, cancel, context);
    const ui::ModalRequest request = ui::end_modal();
    // Cancelling or asking to close drops the dialog.
    if (cancel || request.close_asked()) return;
    // A successful submit drops the dialog; a refused one falls through and is kept with its error
    // shown next frame.
    if (submit && submit_location_name(state, dialog)) return;
    state.location_name_dialog = std::move(dialog);
}

// Step 24.
void snippet_picker(AppState& state, platform::GuiContext& gui, motion::MotionContext& context) {
    if (!state.snippet_editor) return;
    snippet_ui::SnippetEditor editor = std::move(*state.snippet_editor);
    state.snippet_editor.reset();
    // Any mask reply is applied to the editor before the picker draws it.
    snippet_ui::apply_snippet_mask_reply(state, editor);
    bool place = false;
    bool close = false;
    ui::begin_modal("snippet_picker", snippet_ui::picker_width(ImGui::GetIO().DisplaySize.x));
    snippet_ui::snippet_picker_window(state, gui, editor, place, close, context);
    const ui::ModalRequest request = ui::end_modal();
    if (close || request.close_asked()) return;
    // A placed snippet closes the picker; a failed placement keeps it open.
    if (place && snippet_ui::place_snippet(state, editor)) return;
    state.snippet_editor = std::move(editor);
}

// Step 25.
void camera_dialog(AppState& state, motion::MotionContext& context) {
    if (!state.character_camera) return;
    // The dialog state is copied rather than moved, and is put back only while it stays open.
    characters_ui::CharacterCameraDialog dialog = *state.character_camera;
    state.character_camera.reset();
    const auto& assets = state.story.assets;
    const auto character = std::ranges::find(assets, dialog.character_id, &model::Asset::id);
    // When the character is no longer in the story, the dialog is dropped.
    if (character == assets.end()) return;
    // The dialog draws from a clone of the asset, not the story's own entry.
    const model::Asset copy = model::clone_asset(*character);
    bool close = false;
    ui::begin_modal("camera_dialog", camera_dialog_width);
    characters_ui::camera_dialog(close, dialog.camera, context, state.story, copy, state.quick_prompt_kind,
                                 state.character_scene, state.status);
    const ui::ModalRequest request = ui::end_modal();
    // The camera is stored in UI memory under this story and character every frame, before the
    // close check, so a closed dialog's camera is kept.
    ui_memory::store(state.ui_memory, ui_memory::key("character_camera", state.story_generation, dialog.character_id),
                     dialog.camera);
    if (close || request.close_asked()) return;
    state.character_camera = dialog;
}

// Letters the setup's passages into the chapter; false with the setup's error set on a refusal.
bool create_dialogue_bubbles(AppState& state, dialogue_ui::DialogueSetup& setup) {
    // A setup made for a story that is no longer open is refused with a message rather than
    // applied.
    if (setup.story_generation != state.story_generation) {
        setup.error = "This story is no longer open";
        return false;
    }
    base::Result<dialogue::DialogueBubbles> bubbles = dialogue::create_bubbles(
        state.story, setup.chapter_id, setup.beat_id, setup.preset_id, setup.passages);
    if (!bubbles) {
        setup.error = bubbles.error().message();
        return false;
    }
    history::record_undo_step(state);
    // chapter.at throws on an index outside the chapters.
    const auto chapter_index = static_cast<std::size_t>(bubbles->chapter_index);
    model::Chapter& chapter = state.story.chapters.at(chapter_index);
    const std::size_t created = bubbles->layers.size();
    // The first created layer becomes the selection; with none created the selection is cleared.
    const std::optional<std::uint64_t> first =
        created > 0 ? std::optional<std::uint64_t>(bubbles->layers.front().id) : std::nullopt;
    // next_id is taken from the result so later ids do not clash with the new layers.
    state.story.next_id = bubbles->next_id;
    // The new layers are appended after the chapter's existing ones.
    std::ranges::move(bubbles->layers, std::back_inserter(chapter.layers));
    state.active_chapter = chapter_index;
    state.selected_layer = first;
    state.selected_asset.reset();
    state.selected_preset = setup.preset_id;
    state.selected_beat = setup.beat_id;
    state.beat_anchor_request = setup.beat_id;
    state.active_tool = canvas::CanvasTool::Move;
    state.library_tab = LibraryTab::Chapters;
    // The canvas scrolls to the beat's top, with a negative y treated as 0.
    const auto beat = std::ranges::find(chapter.panels, setup.beat_id, &model::Panel::id);
    if (beat != chapter.panels.end()) state.canvas_view.pending_top = std::max(beat->y, 0.0f);
    state.dirty = true;
    ++state.edit_generation;
    state.status = fmt::format("{} bubbles created", created);
    return true;
}

// Step 26.
void dialogue_setup(AppState& state, motion::MotionContext& context) {
    if (!state.dialogue_setup) return;
    dialogue_ui::DialogueSetup setup = std::move(*state.dialogue_setup);
    state.dialogue_setup.reset();
    // A setup from another story is dropped silently, before any drawing.
    if (setup.story_generation != state.story_generation) return;
    dialogue_ui::DialogueSetupFlags flags;
    ui::begin_modal("dialogue_setup", dialogue_ui::dialogue_setup_width(ImGui::GetIO().DisplaySize.x));
    dialogue_ui::dialogue_setup_window(setup, state.story.bubble_presets, flags, context);
    const ui::ModalRequest request = ui::end_modal();
    if (flags.cancel || request.close_asked()) return;
    // A refused creation keeps the setup open with its error set.
    if (flags.create && create_dialogue_bubbles(state, setup)) return;
    state.dialogue_setup = std::move(setup);
}

// Step 27.
void spacing_review(AppState& state, const platform::GuiContext& gui, const context_ui::MenuPaint& paint) {
    // While another dialog is open the review is not drawn but stays stored for a later frame.
    if (state.dialog || !state.spacing_review) return;
    spacing_ui::SpacingReview review = std::move(*state.spacing_review);
    state.spacing_review.reset();
    const auto chapter = std::ranges::find(state.story.chapters, review.chapter_id, &model::Chapter::id);
    // A review made before a later edit, in another story, or for a chapter that is gone is
    // dropped.
    if (review.story_generation != state.story_generation || review.edit_generation != state.edit_generation ||
        chapter == state.story.chapters.end()) {
        return;
    }
    bool apply = false;
    bool cancel = false;
    // The toolkit may close the menu on the Escape press of this very frame.
    const bool menu_was_open = review.options_open;
    const float width = spacing_ui::spacing_review_width(ImGui::GetIO().DisplaySize.x);
    // The modal is given the review width less the window padding on both sides: 600 with 8-point
    // padding gives 584.
    ui::begin_modal("spacing_review", width - 2.0f * ImGui::GetStyle().WindowPadding.x);
    spacing_ui::spacing_review_window(gui, review, *chapter, state, apply, cancel, paint);
    const ui::ModalRequest request = ui::end_modal();
    // While its options menu is open only "Cancel" closes it.
    if (cancel || (!menu_was_open && !review.options_open && request.close_asked())) return;
    if (apply) {
        // A failed apply keeps the review open with the failure's message.
        const base::Result<void> applied = spacing_ui::apply_spacing(state, review);
        if (applied) return;
        review.error = applied.error().message();
    }
    state.spacing_review = std::move(review);
}

}  // namespace

// Draws the pinned reference as a free-floating window inside the free area, with glass behind it
// when the surface style enables it.
void show_pinned_reference(AppState& state, platform::GuiContext& gui) {
    if (!state.pinned_reference) return;
    reference_ui::PinnedReference& pin = *state.pinned_reference;
    const std::vector<std::uint64_t> images = reference_ui::reference_image_list(state, pin);
    // When settling fails, the pin is removed.
    if (!reference_ui::settle_pinned_reference(state, pin, images)) {
        state.pinned_reference.reset();
        return;
    }
    // On the start screen, in settings or in the reader the window is not drawn, but the pin is
    // kept.
    if (state.start_screen || state.settings_open || state.reader) return;

    motion::MotionContext context = ui::frame_motion(state, gui);
    const context_ui::MenuPaint paint{context, state.glass_arena};
    const ScreenRect area = state.panel_layout.free;
    // For an 800 × 700 free area the maximum is min(760, 640) = 640 by min(594, 680) = 594.
    const ImVec2 max_size{std::min(area.width() - 40.0f, reference_max_size.x),
                          std::min(area.height() - 106.0f, reference_max_size.y)};
    ImGui::SetNextWindowSize(reference_default_size, ImGuiCond_FirstUseEver);
    // On first use the window opens 328 points left of the area's right edge and 408 above its
    // bottom, but no higher than y = 176.
    ImGui::SetNextWindowPos({area.max_x - 328.0f, std::max(area.max_y - 408.0f, 176.0f)}, ImGuiCond_FirstUseEver);
    // ImMax keeps the maximum from falling below the minimum when the free area is small.
    ImGui::SetNextWindowSizeConstraints(reference_min_size, ImMax(max_size, reference_min_size));
    // The story_generation in the id gives each opened story a fresh window.
    const std::string name = fmt::format("Reference###pinned_reference_{}", state.story_generation);
    // The window stays inside the free area shrunk by 8 points.
    if (const ImGuiWindow* shown = ImGui::FindWindowByName(name.c_str())) {
        const ImVec2 low{area.min_x + 8.0f, area.min_y + 8.0f};
        // High is never below low, so a window larger than the area is pinned to the top-left
        // corner.
        const ImVec2 high{std::max(area.max_x - 8.0f - shown->Size.x, low.x),
                          std::max(area.max_y - 8.0f - shown->Size.y, low.y)};
        const ImVec2 kept = ImClamp(shown->Pos, low, high);
        if (kept.x != shown->Pos.x || kept.y != shown->Pos.y) ImGui::SetNextWindowPos(kept);
    }

    const auto style = appearance::surface_style(state.ui_memory);
    const bool glass_on = style && style->glass_enabled;
    if (glass_on) {
        // A transparent background and border let the glass drawn below show through.
        ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(0, 0, 0, 0));
        ImGui::PushStyleColor(ImGuiCol_Border, IM_COL32(0, 0, 0, 0));
    }
    // The image area takes the wheel; the window itself never scrolls.
    ImGui::Begin(name.c_str(), nullptr, ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoSavedSettings |
                                            ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoScrollbar |
                                            ImGuiWindowFlags_NoScrollWithMouse);
    // The colours are popped right after Begin, which is where the window reads them.
    if (glass_on) ImGui::PopStyleColor(2);
    ImGuiWindow& window = *ImGui::GetCurrentWindow();
    const ImRect rect = window.Rect();
    if (glass_on) {
        if (const auto shapes = glass::glass_panel_shape(style->renderer, rect, reference_corner_radius,
                                                         appearance::glass_tint(), style->strength)) {
            // The glass is clipped to the window's own rectangle.
            window.DrawList->PushClipRect(rect.Min, rect.Max, false);
            glass::add_glass_shapes(*window.DrawList, *shapes, state.glass_arena);
            window.DrawList->PopClipRect();
        }
    }
    // close starts from the title row and may also be set by the window body or its context menu.
    bool close = reference_title_row(context);
    std::optional<std::uint64_t> dropped;
    reference_ui::pinned_reference_window(state, gui, paint, pin, images, max_size.y, close, dropped);

    // The window's rectangle is stored every frame it is drawn, and cleared when it closes.
    state.pinned_reference_rect = {rect.Min.x, rect.Min.y, rect.Max.x, rect.Max.y};
    const bool hovered = ImGui::IsWindowHovered(ImGuiHoveredFlags_RootAndChildWindows);
    if (hovered) {
        // The wheel zooms the reference, not what lies below it.
        ImGuiIO& io = ImGui::GetIO();
        // Clearing the wheel after the window has drawn keeps the canvas below from also
        // scrolling.
        io.MouseWheel = 0.0f;
        io.MouseWheelH = 0.0f;
    }
    // A response covering the whole window lets the context menu open anywhere on it.
    motion::Response response;
    response.id = window.ID;
    response.rect = rect;
    response.visible = true;
    response.hovered = hovered;
    reference_ui::pinned_reference_context_menu(state, paint, response, pin, close);
    ImGui::End();

    if (close) {
        state.pinned_reference_rect = {};
        gui.repaint->request_now();
        state.pinned_reference.reset();
        return;
    }
    // An image dropped on the window is pinned with no further option.
    if (dropped) reference_ui::pin_reference(state, *dropped, std::nullopt);
}

void show_frame_windows(AppState& state, platform::GuiContext& gui) {
    motion::MotionContext context = ui::frame_motion(state, gui);
    const context_ui::MenuPaint paint{context, state.glass_arena};
    // Runs steps 18 to 27 in order; the recovery window is skipped while another dialog is open.
    if (state.recovery_window_open && !state.dialog) recovery_ui::recovery_window(state, gui);  // step 18
    export_windows(state, context);                                                          // steps 19, 20
    style_window(state, paint);                                                              // step 21
    new_story_wizard(state, paint);                                                          // step 22
    location_name_dialog(state, context);                                                    // step 23
    snippet_picker(state, gui, context);                                                     // step 24
    camera_dialog(state, context);                                                           // step 25
    dialogue_setup(state, context);                                                          // step 26
    spacing_review(state, gui, paint);                                                       // step 27
}

}  // namespace app
