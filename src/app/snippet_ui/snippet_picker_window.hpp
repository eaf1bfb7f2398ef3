#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "app/motion/motion_context.hpp"
#include "app/snippet_ui/snippet_editor.hpp"
#include "model/asset.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::snippet_ui {

// The body of the "snippet_picker" modal: the header with "‹ References" and
// "Cancel", then the source list or the chosen image with its crop (a
// background) or its selection tools (a character), and the footer with the
// error and "Place snippet". Sets `close` ("Cancel", a vanished source) and
// `place`; the frame loop acts on them.
void snippet_picker_window(AppState& state, platform::GuiContext& gui, SnippetEditor& editor, bool& place, bool& close,
                           motion::MotionContext& motion);

// The parts of the body.
void snippet_header(SnippetEditor& editor, bool& close, motion::MotionContext& motion);
bool cancel_button(motion::MotionContext& motion);
void snippet_tools_row(AppState& state, SnippetEditor& editor, motion::MotionContext& motion);
void snippet_footer(const SnippetEditor& editor, bool& place, motion::MotionContext& motion);
bool place_button(const SnippetEditor& editor, motion::MotionContext& motion);
void folder_filter(const AppState& state, SnippetEditor& editor);
void folder_items(const AppState& state, SnippetEditor& editor);
void empty_sources_message(SnippetKind kind);
void source_rows(AppState& state, platform::GuiContext& gui, SnippetEditor& editor, float height_budget);
// One row of the source grid; the id of a card clicked in it.
std::optional<std::uint64_t> source_card_row(AppState& state, platform::GuiContext& gui,
                                             std::span<const model::Asset* const> cards, float cell_width);

}  // namespace app::snippet_ui
