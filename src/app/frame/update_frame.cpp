// The per-frame update: a fixed sequence of steps, each told by the module
// that owns it; this file only keeps their order.

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/app_state.hpp"
#include "app/appearance/settings_file.hpp"
#include "app/bubble_presets_ui/bubble_preview.hpp"
#include "app/bubble_presets_ui/preset_inspector.hpp"
#include "app/canvas/canvas_workspace.hpp"
#include "app/characters_ui/characters_workspace.hpp"
#include "app/context_ui/blank_area_menu.hpp"
#include "app/context_ui/context_menu.hpp"
#include "app/context_ui/dropped_files.hpp"
#include "app/frame/frame_steps.hpp"
#include "app/frame/frame_windows.hpp"
#include "app/glass/glass_shape.hpp"
#include "app/groups_ui/groups_workspace.hpp"
#include "app/lasso_ui/apply_selection_reply.hpp"
#include "app/motion/motion_level.hpp"
#include "app/location_workspace/locations_workspace.hpp"
#include "app/panels/dialogs.hpp"
#include "app/panels/inspector_panel.hpp"
#include "app/panels/library_panel.hpp"
#include "app/panels/status_bar.hpp"
#include "app/panels/top_bar.hpp"
#include "app/previews/preview_service.hpp"
#include "app/reader_ui/reader_view.hpp"
#include "app/recovery_ui/recovery_schedule.hpp"
#include "app/settings_ui/settings_page.hpp"
#include "app/shortcuts/run_shortcuts.hpp"
#include "app/startup_ui/start_screen.hpp"
#include "app/startup_ui/startup_overlay.hpp"
#include "app/story_file/background_slot.hpp"
#include "app/story_file/file_requests.hpp"
#include "app/timeline_ui/timeline_workspace.hpp"
#include "app/ui/frame_motion.hpp"
#include "app/ui/text_field.hpp"

namespace app {

namespace {

using namespace std::chrono_literals;

// Panel fill for the bars, the reader header and the preset inspector; extreme_fill is the darker
// fill used by the status bar and the central areas.
constexpr appearance::Color panel_fill{41, 43, 47, 255};
constexpr appearance::Color extreme_fill{32, 33, 36, 255};
constexpr ui::PanelStroke panel_stroke{1.0f, {32, 33, 36, 255}};
// Heights in pixels; the reader header reuses the top bar's height.
constexpr float top_bar_height = 48.0f;
constexpr float status_bar_height = 22.0f;
constexpr float preset_inspector_width = 280.0f;

// The first release of `key` whose press is not among `keys` (it became a
// clipboard command); the end when there is none.
std::vector<platform::KeyEvent>::iterator release_without_press(std::vector<platform::KeyEvent>& keys, int key) {
    // Holds whether the latest non-repeat event for `key` was a press; repeats are skipped, so
    // they neither open nor close a press.
    bool pressed = false;
    for (auto event = keys.begin(); event != keys.end(); ++event) {
        if (event->key != key || event->action == platform::KeyAction::Repeat) continue;
        // Example: [Release V] returns its first element; [Press V, Release V] returns the end,
        // since that release pairs with the press; [Press V, Release V, Release V] returns the
        // second release.
        if (event->action == platform::KeyAction::Release && !pressed) return event;
        pressed = event->action == platform::KeyAction::Press;
    }
    return keys.end();
}

// Step 3: the text selection under a right click, before the click moves the cursor.
void note_right_click_selection(AppState& state) {
    // Both are reset every frame, so only a selection noted in this frame is offered to this
    // frame's menus.
    state.context_menu_owners.clear();
    state.right_click_selection.reset();
    if (!ImGui::IsMouseReleased(ImGuiMouseButton_Right)) return;
    // This frame's widgets are not yet submitted, so the item hovered in the previous frame stands
    // for the one under the right click.
    const ImGuiID hovered = ImGui::GetCurrentContext()->HoveredIdPreviousFrame;
    const auto selection = hovered != 0 ? ui::field_selection(hovered) : std::nullopt;
    // A selection whose start equals its end is only a cursor and is not recorded.
    if (!selection || selection->start == selection->end) return;
    state.right_click_selection = context_ui::RightClickSelection{hovered, {selection->start, selection->end}};
}

// Step 10: reader mode replaces the whole frame. Returns false when the
// frame is not in reader mode.
bool run_reader(AppState& state, platform::GuiContext& gui) {
    if (!state.reader) return false;
    // The reader is moved out and its slot cleared; it is put back only when it stays open, so
    // each early return ends reader mode.
    reader_ui::ReaderState reader = *state.reader;
    state.reader.reset();
    const auto chapter = std::ranges::find(state.story.chapters, reader.chapter_id, &model::Chapter::id);
    if (chapter == state.story.chapters.end()) {
        // The chapter went away: end the reader and draw the normal frame next.
        gui.repaint->request_now();
        return true;
    }
    bool close = false;
    // Escape with no modifiers closes the reader, but not while a dialog or error notice is open.
    if (!state.dialog && !state.error_message) {
        close = std::ranges::any_of(state.frame_input.keys, [](const platform::KeyEvent& key) {
            return key.key == GLFW_KEY_ESCAPE && key.action == platform::KeyAction::Press &&
                   key.modifiers == platform::Modifiers{};
        });
    }
    // The reader draws no top bar, which otherwise frees the glass paints of the last frame.
    glass::clear_glass_arena(state.glass_arena);
    motion::MotionContext motion = ui::frame_motion(state, gui);
    const context_ui::MenuPaint paint{motion, state.glass_arena};
    // The reader lays out its own panels over the whole display, in place of the usual bars and
    // workspace.
    ui::begin_panel_layout(state.panel_layout, ImGui::GetIO().DisplaySize.x, ImGui::GetIO().DisplaySize.y);
    ui::begin_panel(state.panel_layout, {.id = "reader_header",
                                         .side = ui::PanelSide::Top,
                                         .size = top_bar_height,
                                         .fill = panel_fill,
                                         .stroke = {},
                                         .margin_left = 12.0f,
                                         .margin_right = 12.0f,
                                         .margin_top = 12.0f,
                                         .margin_bottom = 12.0f});
    reader_ui::reader_top_bar(close, *chapter, reader, motion);
    ui::end_panel();
    ui::begin_panel(state.panel_layout, {.id = "reader",
                                         .side = ui::PanelSide::Central,
                                         .fill = extreme_fill,
                                         .stroke = {},
                                         .margin_left = 18.0f,
                                         .margin_right = 18.0f,
                                         .margin_top = 18.0f,
                                         .margin_bottom = 18.0f});
    reader_ui::reader_view(reader, *chapter, state.image_store, state.previews, state.story_generation, gui, paint,
                           close);
    ui::end_panel();
    // On close an immediate repaint shows the normal frame at once; otherwise the reader's copy,
    // possibly changed by the calls above, is stored back.
    if (close) gui.repaint->request_now();
    else state.reader = reader;
    // Dialogs and preference saving still run here, because update_frame returns right after this
    // function.
    panels::show_dialogs(state, gui);
    appearance::save_preferences_when_idle(state, gui);
    return true;
}

// Opens the central panel with the same margin on all four sides; the caller closes it with
// ui::end_panel.
void central_panel(AppState& state, appearance::Color fill, float margin) {
    ui::begin_panel(state.panel_layout, {.id = "central",
                                         .side = ui::PanelSide::Central,
                                         .fill = fill,
                                         .stroke = {},
                                         .margin_left = margin,
                                         .margin_right = margin,
                                         .margin_top = margin,
                                         .margin_bottom = margin});
}

// Step 16.
void central_layout(AppState& state, platform::GuiContext& gui) {
    // Settings win over the start screen; the library panel shows beside settings only when the
    // start screen is off.
    if (state.settings_open) {
        if (!state.start_screen) panels::show_library_panel(state, gui);
        // canvas_page_rect is zeroed in each branch that draws no canvas.
        state.canvas_page_rect = {};
        central_panel(state, extreme_fill, 24.0f);
        settings_ui::settings_page(state, gui);
        ui::end_panel();
        return;
    }
    if (state.start_screen) {
        state.canvas_page_rect = {};
        central_panel(state, extreme_fill, 0.0f);
        startup_ui::start_screen(state, gui);
        ui::end_panel();
        return;
    }
    panels::show_library_panel(state, gui);
    // Chapters and Images share the inspector and canvas; every other tab hands its whole area to
    // its own workspace.
    switch (state.library_tab) {
        case LibraryTab::Chapters:
        case LibraryTab::Images:
            panels::show_inspector_panel(state, gui);
            canvas::show_canvas_workspace(state, gui);
            return;
        case LibraryTab::Bubbles:
            // The preset inspector appears only when presets exist, and is begun before the
            // central panel, as the side panels are in every branch.
            if (!state.story.bubble_presets.empty()) {
                ui::begin_panel(state.panel_layout, {.id = "preset_inspector",
                                                     .side = ui::PanelSide::Right,
                                                     .size = preset_inspector_width,
                                                     .fill = panel_fill,
                                                     .stroke = panel_stroke,
                                                     .margin_left = 14.0f,
                                                     .margin_right = 14.0f,
                                                     .margin_top = 14.0f,
                                                     .margin_bottom = 14.0f});
                bubble_presets_ui::preset_inspector(state, gui);
                ui::end_panel();
            }
            state.canvas_page_rect = {};
            central_panel(state, extreme_fill, 16.0f);
            bubble_presets_ui::bubble_preview(state, gui);
            ui::end_panel();
            return;
        case LibraryTab::Characters: characters_ui::characters_workspace(state, gui); return;
        case LibraryTab::Locations: location_workspace::locations_workspace(state, gui); return;
        case LibraryTab::Groups: groups_ui::groups_workspace(state, gui); return;
        case LibraryTab::Timeline: timeline_ui::timeline_workspace(state, gui); return;
    }
}

}  // namespace

// Runs on each raw input record before update_frame: it advances the start-up overlay, swallows
// input while the overlay owns it, takes shortcuts, then stores the filtered record in
// frame_input.
void AppState::filter_raw_input(platform::InputRecord& input) {
    frame_time = clocks.monotonic();
    // Reset so that a frame without an overlay reports Gone.
    overlay_this_frame = {};
    if (startup_overlay) {
        const float age = std::chrono::duration<float>(frame_time - startup_overlay->started).count();
        // Example with motion on: at 0.7 s the fade is 1 - (0.15 / 0.3) = 0.5, giving opacity
        // 0.25; at 0.9 s the step is Expired.
        overlay_this_frame = frame::overlay_step(age, preferences.motion, frame::dismisses_overlay(input));
        // Any phase but Showing ends the overlay, so Dismissed or Expired is reported for one
        // frame only.
        if (overlay_this_frame.phase != frame::OverlayPhase::Showing) startup_overlay.reset();
        // An Expired frame's input is not swallowed, so a press in that frame acts normally.
        if (overlay_this_frame.phase == frame::OverlayPhase::Showing ||
            overlay_this_frame.phase == frame::OverlayPhase::Dismissed) {
            input::swallow_all(input_filter, input);
        }
    }
    // The record is kept before swallowed events are dropped; take_shortcuts receives both the
    // filtered and the unfiltered record.
    const platform::InputRecord raw = input;
    input::drop_swallowed(input_filter, input);
    pending_shortcuts.clear();
    // No shortcuts are taken while the reader is open, so pending_shortcuts stays empty then.
    if (!reader) pending_shortcuts = shortcuts::take_shortcuts(*this, input, raw, shortcuts::toolkit_focus(*this));
    // frame_input is copied before the clipboard keystrokes are added below, so only `input` gets
    // them.
    frame_input = input;
    // A focused text field does its own copy, cut and paste: it gets the
    // keystroke, before its own release when both came in this frame.
    if (ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().WantTextInput) {
        for (const auto& event : input.clipboard_events) {
            // Each clipboard keystroke goes just before the unmatched release of its key, or at
            // the end when there is no such release.
            input.keys.insert(release_without_press(input.keys, event.key.key), event.key);
        }
    }
}

void AppState::update_frame(platform::GuiContext& gui, const platform::FrameInfo& frame) {
    AppState& state = *this;
    ImGuiIO& io = ImGui::GetIO();
    // The previous frame has been rendered: textures it let go of can be deleted.
    if (textures) textures->end_frame();
    glass::clear_glass_arena(glass_arena);

    // Step 1: the start-up overlay (its input was swallowed while filtering).
    const frame::OverlayStep overlay = overlay_this_frame;
    // While the overlay shows, the next frame is asked for after 16 ms; at full opacity it hides
    // everything, so only the overlay is painted and the frame stops here.
    if (overlay.phase == frame::OverlayPhase::Showing) {
        gui.repaint->request_after(16ms);
        if (overlay.opacity >= 1.0f) {
            startup_ui::paint_startup_overlay(state, gui, 1.0f);
            return;
        }
    }

    frame::check_menu_context(state);                  // step 2
    note_right_click_selection(state);                 // step 3
    story_file::keep_repaint_handle(state, gui.repaint);
    story_file::poll_background_job(state, gui);       // step 4
    // While a background job runs, frames keep coming every 80 ms so the job is polled even
    // without input.
    if (background_job) gui.repaint->request_after(80ms);
    previews::govern_preview_quality(state, gui, frame);  // step 5
    previews::take_preview_replies(state, gui);           // step 6
    lasso_ui::apply_selection_reply(state);               // step 7
    // At most one preview error per frame becomes the status message; the rest stay queued for
    // later frames.
    if (!previews.errors.empty()) {
        status = std::move(previews.errors.front());
        previews.errors.pop_front();
    }
    recovery_ui::poll_recovery_replies(state, gui);  // step 8
    recovery_ui::schedule_recovery_write(state, gui);

    // Step 9: a close request becomes an Exit request.
    if (gui.input.close_requested && !close_allowed) {
        story_setup.reset();
        gui.cancel_close = true;
        story_file::request_file_action(state, story_file::ExitRequest{});
    }
    // Once close_allowed is set, the window is told to close.
    if (close_allowed) gui.close_window = true;

    // In reader mode only new windows are settled; shortcuts, bars, workspace and the later steps
    // are skipped.
    if (run_reader(state, gui)) {  // step 10
        frame::settle_new_windows(gui);
        return;
    }

    context_ui::close_menu_on_escape();
    shortcuts::run_shortcuts(state);                 // step 11
    context_ui::run_pending_text_command(state);     // step 12
    motion::set_motion_level(ui_memory, preferences.motion);  // step 13

    // Step 14: bars.
    ui::begin_panel_layout(panel_layout, io.DisplaySize.x, io.DisplaySize.y);
    ui::begin_panel(panel_layout, {.id = "top",
                                   .side = ui::PanelSide::Top,
                                   .size = top_bar_height,
                                   .fill = panel_fill,
                                   .stroke = panel_stroke,
                                   .margin_left = 12.0f,
                                   .margin_right = 12.0f,
                                   .margin_top = 5.0f,
                                   .margin_bottom = 5.0f});
    top_bar(state, gui);
    ui::end_panel();
    ui::begin_panel(panel_layout, {.id = "status",
                                   .side = ui::PanelSide::Bottom,
                                   .size = status_bar_height,
                                   .fill = extreme_fill,
                                   .stroke = {},
                                   .margin_left = 12.0f,
                                   .margin_right = 12.0f,
                                   .margin_top = 2.0f,
                                   .margin_bottom = 2.0f});
    status_bar(state, gui);
    ui::end_panel();

    // Zeroed each frame so it stays empty when no pinned reference is drawn.
    pinned_reference_rect = {};  // step 15
    show_pinned_reference(state, gui);
    central_layout(state, gui);        // step 16
    panels::show_dialogs(state, gui);  // step 17
    show_frame_windows(state, gui);    // steps 18 to 27
    context_ui::blank_area_menu(state, gui);  // step 28
    frame::take_text_field_events(state, gui);
    // Passes whether the left mouse button is held and whether the window has focus.
    frame::end_preset_edit_group(state, io.MouseDown[0], gui.window_focused);  // step 29
    context_ui::handle_dropped_files(state, gui.input);  // step 30
    // Step 31, the hint for hovering files, needs hover events the window system does not report.
    if (frame::sync_snap_preferences(preferences, snap_settings)) settings_save_due = frame_time;  // step 32
    appearance::save_preferences_when_idle(state, gui);  // step 33
    frame::settle_new_windows(gui);
    // Painted last so a fading overlay lies over everything drawn in this frame.
    if (overlay.phase == frame::OverlayPhase::Showing) {
        startup_ui::paint_startup_overlay(state, gui, overlay.opacity);  // step 34
    }
}

}  // namespace app
