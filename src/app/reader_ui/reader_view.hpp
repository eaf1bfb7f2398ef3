#pragma once

#include "app/reader_ui/reader_state.hpp"
#include "app/previews/preview_state.hpp"
#include "model/story.hpp"
#include "story_file/image_store.hpp"

namespace platform {
struct GuiContext;
}

namespace app::reader_ui {

// Body of the "reader_header" panel; sets `close` when the author leaves the reader.
void reader_top_bar(bool& close, const model::Chapter& chapter, ReaderState& reader);

// Body of the reader's central panel.
void reader_view(ReaderState& reader, const model::Chapter& chapter, const ::story_file::ImageStore& images,
                 previews::PreviewState& previews, std::uint64_t story_generation, platform::GuiContext& gui,
                 bool& close);

}  // namespace app::reader_ui
