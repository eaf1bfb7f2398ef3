/*
 * Computes a character snippet's mask on a separate thread. `start_snippet_mask_job` copies the
 * image bytes, the current mask, the tolerance and the request into a job. It runs that job on a
 * detached thread and keeps the receiving end of a one-slot channel in the editor. The worker
 * decodes the image, builds a polygon or brush mask and merges it with the previous mask unless
 * the mode is Replace. It then sends the one reply and asks for a repaint so the UI thread can
 * collect it.
 */
#include "app/snippet_ui/snippet_mask_job.hpp"

#include <thread>
#include <utility>

#include "app/app_state.hpp"
#include "clipping/color_selection_brush.hpp"
#include "clipping/color_selection_smart.hpp"
#include "clipping/mask_checks.hpp"
#include "clipping/polygon_mask.hpp"
#include "compositor/decode_image.hpp"

namespace app::snippet_ui {

namespace {

using Mask = model::SelectionMask;

base::Result<Mask> new_mask(const SnippetMaskJob& job, const compositor::RgbaBitmap& image) {
    if (const auto* polygon = std::get_if<PolygonRequest>(&job.request)) {
        return clipping::polygon_mask(image.width, image.height, polygon->points);
    }
    const auto& strokes = std::get<StrokesRequest>(job.request);
    // The request holds the brush's diameter, so the radius is half of it.
    const float radius = strokes.brush / 2.0f;
    // Only the first stroke on an empty selection looks for the subject by itself.
    if (job.previous || job.combine != clipping::MaskCombine::Replace) {
        return clipping::brush_select_grow(image, strokes.points, radius, radius, job.tolerance);
    }
    return clipping::smart_brush_select(image, strokes.points, radius, radius, job.tolerance);
}

}  // namespace

SnippetMaskReply compute_snippet_mask(const SnippetMaskJob& job) {
    if (!job.image) return base::fail("Cannot decode image");
    const auto image = compositor::decode_image(*job.image);
    if (!image) return std::unexpected(image.error());
    auto fresh = new_mask(job, *image);
    if (!fresh) return std::unexpected(fresh.error());
    // Replace returns the new mask alone; the previous mask is ignored.
    if (job.combine == clipping::MaskCombine::Replace) return std::make_shared<const Mask>(std::move(*fresh));

    // With no previous mask, the merge starts from an empty mask the size of the decoded image.
    auto combined =
        job.previous ? base::Result<Mask>(*job.previous) : clipping::empty_mask(image->width, image->height);
    if (!combined) return std::unexpected(combined.error());
    // The merge writes into `combined`; its own result is only checked for an error.
    if (auto merged = clipping::combine_masks(*combined, *fresh, job.combine); !merged) {
        return std::unexpected(merged.error());
    }
    return std::make_shared<const Mask>(std::move(*combined));
}

void run_snippet_mask_job(SnippetMaskJob job) {
    // The send's result is dropped: if the editor has let go of the receiver, the reply simply
    // goes nowhere.
    static_cast<void>(job.reply.try_send(compute_snippet_mask(job)));
    if (job.repaint) job.repaint->request_now();
}

void start_snippet_mask_job(AppState& state, platform::GuiContext& gui, SnippetEditor& editor, std::uint64_t asset_id,
                            SnippetMaskRequest request, clipping::MaskCombine combine) {
    const auto bytes = state.image_store.find(asset_id);
    // With no bytes, the editor is left as it was, including any job already running.
    if (bytes == state.image_store.end() || !bytes->second) return;
    auto [sender, receiver] = base::bounded_channel<SnippetMaskReply>(1);
    // The job holds its own shared pointers to the bytes and the previous mask, so the detached
    // worker does not read the editor.
    std::thread(run_snippet_mask_job,
                SnippetMaskJob{
                    .reply = std::move(sender),
                    .repaint = gui.repaint,
                    .request = std::move(request),
                    .image = bytes->second,
                    .previous = editor.mask,
                    .combine = combine,
                    .tolerance = editor.tolerance,
                })
        .detach();
    // Storing the new receiver drops any older one, so an older job's reply is never read.
    // Clearing `discard_reply` lets this job's reply be applied.
    editor.job = std::move(receiver);
    editor.discard_reply = false;
}

}  // namespace app::snippet_ui
