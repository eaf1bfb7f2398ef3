/*
 * Draws the tool shelf's body each frame and picks the third row from the active tool. For the
 * selection tools and the Magic Eraser, the edge settings first follow the layer given by
 * edge_layer. For the selection tools only, the row's edits are then written back to that layer,
 * together with whether a mouse button is held.
 */
#include "app/lasso_ui/tool_options_bar.hpp"

#include <imgui.h>

#include <algorithm>
#include <iterator>

#include "app/app_state.hpp"
#include "app/canvas/brush_options.hpp"
#include "app/canvas/bubble_preset_chooser.hpp"
#include "app/canvas/tool_palette.hpp"
#include "app/canvas/tool_shelf.hpp"
#include "app/lasso_ui/edge_layer.hpp"
#include "app/lasso_ui/magic_eraser_options.hpp"
#include "app/lasso_ui/selection_options.hpp"

namespace app::lasso_ui {

namespace {

using canvas::CanvasTool;

// True while any button in ImGui's MouseDown array is down.
bool pointer_held() {
    const ImGuiIO& io = ImGui::GetIO();
    return std::any_of(std::begin(io.MouseDown), std::end(io.MouseDown), [](bool down) { return down; });
}

}  // namespace

// Each CanvasTool enumerator is listed; the trailing return covers values outside them.
OptionsRow options_row(CanvasTool tool) {
    switch (tool) {
        case CanvasTool::Brush:
        case CanvasTool::ContentAwareBrush:
        case CanvasTool::MotionBlur: return OptionsRow::Brush;
        case CanvasTool::Bubble: return OptionsRow::BubblePreset;
        case CanvasTool::Selection:
        case CanvasTool::Crop:
        case CanvasTool::Lasso:
        case CanvasTool::SmartLasso: return OptionsRow::Selection;
        case CanvasTool::MagicEraser: return OptionsRow::MagicEraser;
        case CanvasTool::Move:
        case CanvasTool::Glint:
        case CanvasTool::Wind:
        case CanvasTool::Beat: return OptionsRow::None;
    }
    return OptionsRow::None;
}

void tool_options_bar(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                      float available_width) {
    canvas::palette_row(state, paint.motion, available_width);
    canvas::shelf_row(state, paint);
    switch (options_row(state.active_tool)) {
        case OptionsRow::None: return;
        case OptionsRow::Brush: canvas::brush_options(state, paint); return;
        case OptionsRow::BubblePreset: canvas::bubble_preset_chooser(state, paint.motion); return;
        case OptionsRow::MagicEraser: {
            follow_edge_layer(state, edge_layer(state));
            magic_eraser_options(state.selection_tolerance, state.magic_eraser_connected,
                                 state.running_selection.has_value(), paint.motion);
            return;
        }
        case OptionsRow::Selection: {
            // Looked up once, so following, drawing and writing back all use the same layer this
            // frame.
            const std::optional<model::Layer> layer = edge_layer(state);
            follow_edge_layer(state, layer);
            selection_options(state, layer, gui, paint);
            // Runs after selection_options, so edits made in this frame's row are written.
            write_edge_back(state, layer, pointer_held());
            return;
        }
    }
}

}  // namespace app::lasso_ui
