#pragma once

#include <cstdint>

#include "app/context_ui/glass_menu.hpp"
#include "app/motion/motion_context.hpp"
#include "app/previews/preview_state.hpp"
#include "app/reader_ui/reader_state.hpp"
#include "model/story.hpp"
#include "story_file/image_store.hpp"

namespace platform {
struct GuiContext;
}

namespace app::reader_ui {

// Body of the "reader_header" panel: "‹ Back to inkvale", the chapter's name,
// and at the right "Phone", "Wide" and "Top". Sets `close` when the author
// leaves the reader.
void reader_top_bar(bool& close, const model::Chapter& chapter, ReaderState& reader, motion::MotionContext& motion);

// Body of the reader's central panel: the page column centred in the panel,
// scrolled vertically, with the reader menu on a secondary click anywhere in
// the panel, the page included.
void reader_view(ReaderState& reader, const model::Chapter& chapter, const ::story_file::ImageStore& images,
                 previews::PreviewState& previews, std::uint64_t story_generation, platform::GuiContext& gui,
                 const context_ui::MenuPaint& paint, bool& close);

// One page: white, as wide as `page_width`, the chapter's visible layers on it
// at `scale`, painted through the preview textures. It takes no input itself.
void reader_page(float page_width, const model::Chapter& chapter, float scale, const ::story_file::ImageStore& images,
                 previews::PreviewState& previews, const platform::GuiContext& gui);

// The reader's context menu: "Phone" / "Wide", "Back to top", "Back to inkvale".
void reader_menu(ReaderState& reader, bool& close, motion::MotionContext& motion);

}  // namespace app::reader_ui
