#pragma once

#include <cstdint>
#include <memory>

#include "app/snippet_ui/snippet_editor.hpp"
#include "base/channel.hpp"
#include "clipping/combine_masks.hpp"
#include "platform/repaint_scheduler.hpp"
#include "story_file/image_store.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::snippet_ui {

// A character snippet's mask, computed by its own worker.
struct SnippetMaskJob {
    base::Sender<SnippetMaskReply> reply;  // a channel of capacity 1
    std::shared_ptr<platform::RepaintScheduler> repaint;
    SnippetMaskRequest request;
    ::story_file::ImageBytes image;
    std::shared_ptr<const model::SelectionMask> previous;
    clipping::MaskCombine combine = clipping::MaskCombine::Replace;
    std::uint8_t tolerance = 0;
};

// The new mask: a polygon's, or a brush's (the smart brush finds the subject
// on a fresh selection, later strokes grow by colour), combined with the
// previous mask.
[[nodiscard]] SnippetMaskReply compute_snippet_mask(const SnippetMaskJob& job);

// Worker body: sends the one reply (dropped when nobody listens), then asks for a frame.
void run_snippet_mask_job(SnippetMaskJob job);

// Starts the mask job on the asset's image with the editor's mask and
// tolerance; its reply comes to the editor's `job` (a job already running is
// forgotten). Nothing when the image bytes are gone.
void start_snippet_mask_job(AppState& state, platform::GuiContext& gui, SnippetEditor& editor, std::uint64_t asset_id,
                            SnippetMaskRequest request, clipping::MaskCombine combine);

}  // namespace app::snippet_ui
