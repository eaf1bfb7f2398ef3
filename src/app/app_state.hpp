#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/history/undo_history.hpp"
#include "app/lasso_ui/canvas_selection.hpp"
#include "app/previews/preview_state.hpp"
#include "geometry/rect.hpp"
#include "geometry/snap.hpp"
#include "model/story.hpp"
#include "model/values.hpp"
#include "story_file/image_store.hpp"

namespace app {

namespace canvas {

// Dragging the tip of one bubble pointer of a text layer.
struct PointerDrag {
    std::uint64_t layer_id = 0;
    std::size_t pointer_index = 0;
};

// Dragging one corner of a layer, keeping the proportions it started with.
struct ResizeDrag {
    std::uint64_t layer_id = 0;
    std::uint8_t corner = 0;
    float aspect_ratio = 1.0f;  // width / height at the start
};

// Moving a layer with the Move tool (chapter pixels throughout).
struct MoveDrag {
    std::vector<geometry::SnapTarget> candidates;
    std::uint64_t layer_id = 0;
    std::uint64_t chapter_id = 0;
    model::Point pointer_start;
    model::Point origin_start;
    geometry::Rect content_bounds;
    geometry::Rect visible_region;
};

}  // namespace canvas

// The bubble-preset inspector's name field while text is being typed.
struct PresetNameEdit {
    std::uint64_t preset_id = 0;
    std::string text;
};

inline constexpr std::uint8_t no_preset_control = 255;

// The preset control whose continuing changes merge into one undo step.
struct PresetEditMarker {
    std::uint8_t control = no_preset_control;
    std::uint64_t story_generation = 0;
    std::uint64_t preset_id = 0;
    std::uint64_t edit_generation = 0;
};

// The application object, owned by the UI thread. The undo history's
// `undo` and `redo` are fields of it.
struct AppState : history::UndoHistory {
    model::Story story;
    story_file::ImageStore image_store;
    std::size_t active_chapter = 0;
    bool dirty = false;
    std::uint64_t edit_generation = 0;   // +1 on every edit
    std::uint64_t story_generation = 0;  // +1 when another story is opened, created or restored
    std::optional<std::uint64_t> open_location;

    std::optional<std::uint64_t> selected_layer;
    std::optional<lasso_ui::CanvasSelection> canvas_selection;
    std::vector<model::Point> tool_points;  // the drag in progress, chapter pixels
    std::optional<std::uint64_t> lasso_edge_layer;

    std::optional<std::uint64_t> pressed_layer;
    std::optional<canvas::PointerDrag> pointer_drag;
    std::optional<canvas::ResizeDrag> resize_drag;
    std::optional<canvas::MoveDrag> move_drag;
    std::vector<geometry::SnapGuide> snap_guides;

    std::optional<PresetNameEdit> preset_name_edit;
    PresetEditMarker preset_edit_marker;
    bool preset_edit_interrupted = false;

    previews::PreviewState previews;
};

}  // namespace app
