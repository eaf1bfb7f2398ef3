/*
 * Computes a selection for a worker from a self-contained SelectionJob: new_mask builds the
 * requested mask, base_mask or visible_area supplies what it is combined into, and limit_to_crop
 * cuts the result to the layer's crop. The result becomes a new ImageClip with the job's edge and
 * an outline; each failing step's error is returned as the reply instead.
 */
#include "app/lasso_ui/run_selection_job.hpp"

#include <utility>

#include "clipping/color_selection.hpp"
#include "clipping/color_selection_brush.hpp"
#include "clipping/mask_checks.hpp"
#include "clipping/polygon_mask.hpp"
#include "compositor/decode_image.hpp"

namespace app::lasso_ui {

namespace {

using Mask = model::SelectionMask;

base::Result<compositor::RgbaBitmap> decode(const SelectionJob& job) {
    if (!job.image) return base::fail("Cannot decode image");
    return compositor::decode_image(*job.image);
}

// The mask of what was asked for, before any combining.
base::Result<Mask> new_mask(const SelectionJob& job) {
    // A lasso needs only the image size, so its path avoids decoding; every other request decodes
    // first and fails with the decode error.
    if (const auto* lasso = std::get_if<LassoPolygon>(&job.request)) {
        return clipping::polygon_mask(job.width, job.height, lasso->points);
    }
    const auto image = decode(job);
    if (!image) return std::unexpected(image.error());
    if (const auto* click = std::get_if<ClickSelect>(&job.request)) {
        return clipping::flood_select(*image, click->x, click->y, job.tolerance);
    }
    if (const auto* removal = std::get_if<ColorRemoval>(&job.request)) {
        return clipping::select_by_color(*image, removal->x, removal->y, job.tolerance, removal->connected);
    }
    const auto& brush = std::get<BrushSelect>(job.request);
    return clipping::brush_select_grow(*image, brush.points, brush.radius_x, brush.radius_y, job.tolerance);
}

// What the layer shows now: its clip, else its lasso (the whole image without one).
base::Result<Mask> visible_area(const SelectionJob& job) {
    if (job.clip && job.clip->selection) return *job.clip->selection;
    return clipping::polygon_mask(job.width, job.height, job.lasso_polygon);
}

// The mask the new one is combined into.
base::Result<Mask> base_mask(const SelectionJob& job, const Mask& fresh) {
    if (job.combine == clipping::MaskCombine::Replace) return fresh;
    if (job.current_selection) return *job.current_selection;
    // Without a pixel selection, the base is what the layer shows when it has a clip or a lasso,
    // and for Subtract also when it has neither, where visible_area gives the whole image;
    // otherwise an empty mask.
    if ((job.clip && job.clip->selection) || !job.lasso_polygon.empty() ||
        job.combine == clipping::MaskCombine::Subtract) {
        return visible_area(job);
    }
    return clipping::empty_mask(job.width, job.height);
}

base::Result<void> limit_to_crop(Mask& mask, const SelectionJob& job) {
    if (!job.crop) return {};
    const model::SourceRect& c = *job.crop;
    // The crop becomes a four-corner polygon in the same normalised coordinates as the lasso, so
    // polygon_mask rasterises it at the image size.
    const model::Point corners[] = {
        {c.x, c.y}, {c.x + c.width, c.y}, {c.x + c.width, c.y + c.height}, {c.x, c.y + c.height}};
    const auto crop = clipping::polygon_mask(job.width, job.height, corners);
    if (!crop) return std::unexpected(crop.error());
    return clipping::intersect_masks(mask, *crop);
}

}  // namespace

SelectionReply compute_selection(const SelectionJob& job) {
    auto fresh = new_mask(job);
    if (!fresh) return std::unexpected(fresh.error());

    const bool color_removal = std::holds_alternative<ColorRemoval>(job.request);
    // For a colour removal the fresh mask is first cut to the pixel selection, then combined into
    // the layer's visible area rather than base_mask's choice.
    if (color_removal && job.current_selection) {
        // Only selected pixels can be removed.
        if (auto kept = clipping::intersect_masks(*fresh, *job.current_selection); !kept) {
            return std::unexpected(kept.error());
        }
    }
    auto combined = color_removal ? visible_area(job) : base_mask(job, *fresh);
    if (!combined) return std::unexpected(combined.error());
    // The merged result is left in combined, which is used from here on; fresh is only read.
    if (auto merged = clipping::combine_masks(*combined, *fresh, job.combine); !merged) {
        return std::unexpected(merged.error());
    }
    if (auto limited = limit_to_crop(*combined, job); !limited) return std::unexpected(limited.error());

    SelectionResult result;
    result.outline = selection_outline(*combined);
    auto clip = std::make_shared<model::ImageClip>();
    clip->selection = std::make_shared<const Mask>(std::move(*combined));
    clip->edge = job.edge;
    result.clip = std::move(clip);
    return result;
}

void run_selection_job(SelectionJob job) {
    // The send result is discarded, so a reply nobody receives is lost; the repaint is requested
    // either way.
    static_cast<void>(job.reply.try_send(compute_selection(job)));
    if (job.repaint) job.repaint->request_now();
}

}  // namespace app::lasso_ui
