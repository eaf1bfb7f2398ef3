#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/appearance/preferences.hpp"
#include "app/bubble_presets_ui/preset_preview.hpp"
#include "app/canvas/canvas_drags.hpp"
#include "app/canvas/canvas_tool.hpp"
#include "app/characters_ui/character_camera.hpp"
#include "app/context_ui/blank_menu.hpp"
#include "app/dialogue_ui/dialogue_setup.hpp"
#include "app/frame/menu_context.hpp"
#include "app/frame/startup_overlay_timing.hpp"
#include "app/gfx/texture_service.hpp"
#include "app/glass/glass_renderer.hpp"
#include "app/glass/glass_shape.hpp"
#include "app/history/undo_history.hpp"
#include "app/input/input_filter.hpp"
#include "app/lasso_ui/canvas_selection.hpp"
#include "app/lasso_ui/running_selection.hpp"
#include "app/location_workspace/location_name_dialog.hpp"
#include "app/panels/library_tab.hpp"
#include "app/previews/preview_state.hpp"
#include "app/reader_ui/reader_state.hpp"
#include "app/reference_ui/pinned_reference.hpp"
#include "app/script_ui/script_rows.hpp"
#include "app/shortcuts/take_shortcuts.hpp"
#include "app/snippet_ui/snippet_editor.hpp"
#include "app/spacing_ui/spacing_review.hpp"
#include "app/story_file/background_job.hpp"
#include "app/story_file/file_request.hpp"
#include "app/story_setup_ui/story_setup.hpp"
#include "app/ui/panel_layout.hpp"
#include "app/ui/screen_rect.hpp"
#include "app/ui_memory/ui_memory.hpp"
#include "base/channel.hpp"
#include "characters/character_prompt.hpp"
#include "clipping/combine_masks.hpp"
#include "exporter/export_types.hpp"
#include "geometry/snap.hpp"
#include "model/image_clip.hpp"
#include "model/story.hpp"
#include "model/values.hpp"
#include "platform/application_hooks.hpp"
#include "platform/clock.hpp"
#include "recovery/recovery_entry.hpp"
#include "recovery/session.hpp"
#include "story_file/image_store.hpp"

namespace platform {
class FileDialogs;
class ImageClipboard;
}  // namespace platform

namespace app {

// The bubble-preset inspector's name field while text is being typed.
struct PresetNameEdit {
    std::uint64_t preset_id = 0;
    std::string text;
};

// The preset control whose continuing changes (one slider drag) merge into
// one undo step, with the story, preset and edit they belong to.
struct PresetEditGroup {
    std::uint64_t story_generation = 0;
    std::uint64_t preset_id = 0;
    std::uint64_t edit_generation = 0;  // just after the group's last change
    std::uint8_t control = 0;
};

// The start-up overlay: the author mark, fading from the moment it started.
struct StartupOverlay {
    gfx::Texture author_texture;
    platform::MonotonicTime started;
};

// One recovery listing or write in flight.
using RecoveryScanReply = base::Result<std::vector<recovery::RecoveryEntry>>;
using RecoveryWriteReply = base::Result<recovery::RecoveryEntry>;

// What the program reaches outside itself through: the graphics card's
// textures, the native dialogs and the image clipboard. Tests hand in stand-ins.
struct PlatformServices {
    std::unique_ptr<gfx::TextureBackend> texture_backend;
    std::shared_ptr<platform::FileDialogs> file_dialogs;
    std::shared_ptr<platform::ImageClipboard> image_clipboard;
};

// The running program's: OpenGL textures (needs the current context), GTK dialogs and clipboard.
[[nodiscard]] PlatformServices native_services();

// The application object, owned by the UI thread. The undo history's `undo`
// and `redo` are fields of it. A default-constructed state starts no threads
// (tests build it that way); `create` builds the running program's.
struct AppState : history::UndoHistory, platform::ApplicationHooks {
    // Document and history.
    model::Story story;
    ::story_file::ImageStore image_store;
    std::optional<std::filesystem::path> story_path;
    bool dirty = false;
    std::uint64_t edit_generation = 0;   // +1 on every edit
    std::uint64_t story_generation = 0;  // +1 when another story is opened, created or restored
    std::optional<PresetEditGroup> preset_edit_group;
    bool preset_edit_break = false;  // a group ended while the button stayed down

    // Files, jobs and recovery.
    std::optional<story_file::FileRequest> pending_file_request;
    bool continue_after_save = false;
    bool close_allowed = false;
    std::optional<story_file::BackgroundJob> background_job;
    std::string busy_text;
    exporter::ExportSettings export_settings;
    bool export_window_open = false;
    std::optional<exporter::ExportReply> last_export;
    previews::PreviewState previews;
    std::shared_ptr<recovery::RecoverySession> recovery_session;
    std::optional<base::Receiver<RecoveryWriteReply>> recovery_write;
    std::optional<base::Receiver<RecoveryScanReply>> recovery_scan;
    platform::MonotonicTime recovery_due{};
    std::optional<std::uint64_t> last_recovery_revision;
    std::string recovery_status = "Recovery copies every minute while editing";
    std::vector<recovery::RecoveryEntry> recovery_entries;
    std::optional<recovery::RecoveryEntry> restored_from;
    bool recovery_window_open = false;
    // The native dialogs and the image clipboard; tests put fakes here, and
    // without one a dialog counts as cancelled and the clipboard as unavailable.
    std::shared_ptr<platform::FileDialogs> file_dialogs;
    std::shared_ptr<platform::ImageClipboard> image_clipboard;

    // Messages.
    std::string status;
    std::optional<std::string> error_message;

    // Settings and look.
    appearance::Preferences preferences;
    std::optional<std::filesystem::path> settings_path;
    std::optional<platform::MonotonicTime> settings_save_due;
    geometry::SnapSettings snap_settings;
    gfx::Texture app_icon_texture;
    std::optional<StartupOverlay> startup_overlay;
    platform::MonotonicTime frame_time{};
    glass::GlassRendererHandle glass_renderer = glass::make_glass_renderer();  // built at its first paint
    ui_memory::UiMemory ui_memory;  // the widgets' per-id memory (surface style, motion level, animations)
    glass::GlassArena glass_arena;  // the glass paints of the frame being drawn, freed once it was rendered

    // Screens, windows and dialogs.
    bool start_screen = true;
    bool settings_open = false;
    LibraryTab library_tab = LibraryTab::Chapters;
    std::optional<DialogKind> dialog;
    std::string dialog_name;
    std::size_t new_chapter_canvas = 0;
    std::optional<StorySetup> story_setup;
    bool style_window_open = false;
    std::optional<location_workspace::LocationNameDialog> location_name_dialog;
    std::optional<dialogue_ui::DialogueSetup> dialogue_setup;
    std::optional<spacing_ui::SpacingReview> spacing_review;
    std::optional<snippet_ui::SnippetEditor> snippet_editor;
    std::optional<characters_ui::CharacterCameraDialog> character_camera;
    std::optional<reference_ui::PinnedReference> pinned_reference;
    ScreenRect pinned_reference_rect;
    std::optional<reader_ui::ReaderState> reader;

    // Menus and input.
    context_ui::BlankMenu blank_menu;
    std::optional<MenuContext> menu_context;
    std::set<std::uint32_t> context_menu_owners;
    std::optional<context_ui::RightClickSelection> right_click_selection;
    std::optional<context_ui::PendingTextCommand> pending_text_command;
    struct ObjectMenuTarget {
        std::uint64_t layer_id = 0;
        std::uint64_t chapter_id = 0;
        model::Point point;  // chapter pixels
    };
    std::optional<ObjectMenuTarget> object_menu_target;

    // Library and workspaces.
    std::optional<std::uint64_t> selected_asset;
    std::optional<std::uint64_t> open_location;
    std::optional<std::uint64_t> open_group;
    std::string search_text;
    std::optional<std::uint64_t> selected_preset;
    std::optional<std::uint64_t> preview_chapter;  // the chapter whose width the phone preview uses
    std::string preview_sample_text = sample_dialogue;
    bubble_presets_ui::BubblePreviewMode preview_mode = bubble_presets_ui::BubblePreviewMode::Phone;
    std::optional<PresetNameEdit> preset_name_edit;
    std::string character_scene;
    characters::CharacterPromptKind quick_prompt_kind = characters::CharacterPromptKind::Turnaround;

    // Chapter canvas.
    std::size_t active_chapter = 0;
    canvas::CanvasTool active_tool = canvas::CanvasTool::Move;
    std::optional<std::uint64_t> selected_layer;
    canvas::CanvasView canvas_view;
    ScreenRect canvas_page_rect;
    ScreenRect tool_options_rect;
    ScreenRect canvas_view_rect;  // the canvas area the chapter scrolls in, empty when not shown
    bool script_column_shown = true;
    std::optional<std::uint64_t> selected_beat;
    std::optional<std::uint64_t> focus_beat;
    std::optional<std::uint64_t> beat_anchor_request;
    std::optional<std::pair<std::uint64_t, float>> beat_anchor;
    script_ui::ScriptRowCache script_row_cache;
    float brush_size = 7.0f;
    model::Rgba brush_color{35, 38, 48, 255};
    float healing_brush_size = 48.0f;
    float motion_blur_size = 48.0f;
    float motion_blur_amount = 28.0f;
    float motion_blur_angle = 0.0f;
    bool motion_blur_follow_stroke = true;
    float smart_lasso_size = 32.0f;
    float stabilizer = 0.0f;
    std::uint8_t selection_tolerance = 28;
    bool magic_eraser_connected = true;
    clipping::MaskCombine selection_combine = clipping::MaskCombine::Replace;
    model::EdgeSettings lasso_edge;
    std::optional<std::uint64_t> lasso_edge_layer;
    bool lasso_edge_step_open = false;
    std::optional<lasso_ui::CanvasSelection> canvas_selection;
    std::optional<lasso_ui::RunningSelection> running_selection;
    std::vector<model::Point> tool_points;  // the drag in progress, chapter pixels
    std::vector<geometry::SnapGuide> snap_guides;
    std::optional<std::uint64_t> pressed_layer;
    std::optional<canvas::PointerDrag> pointer_drag;
    std::optional<canvas::ResizeDrag> resize_drag;
    std::optional<canvas::MoveDrag> move_drag;

    // Frame machinery.
    platform::Clocks clocks = platform::Clocks::system();
    input::InputFilter input_filter;
    platform::InputRecord frame_input;  // this frame's events once the start-up overlay had its share
    std::vector<shortcuts::Shortcut> pending_shortcuts;  // found while filtering, run in the frame
    bool image_paste_press_handled = false;  // the last Ctrl+V press was taken by something else
    frame::OverlayStep overlay_this_frame;  // decided while filtering the frame's input
    ui::PanelLayout panel_layout;
    // Uploads and deletes every texture; none without a graphics context (tests).
    std::unique_ptr<gfx::TextureService> textures;

    // The running program's state, built from the command line (the program's
    // own path first). Starts the preview worker and the recovery scan.
    [[nodiscard]] static std::unique_ptr<AppState> create(platform::GuiContext& gui,
                                                          const std::vector<std::string>& arguments,
                                                          PlatformServices services);

    // ApplicationHooks.
    void update_frame(platform::GuiContext& gui, const platform::FrameInfo& frame) override;
    void shutdown(bool gl_context_current) override;
    void filter_raw_input(platform::InputRecord& input) override;
};

}  // namespace app
