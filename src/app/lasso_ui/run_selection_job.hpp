#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/lasso_ui/selection_request.hpp"
#include "base/channel.hpp"
#include "clipping/combine_masks.hpp"
#include "model/image_clip.hpp"
#include "model/layer.hpp"
#include "model/selection_mask.hpp"
#include "platform/repaint_scheduler.hpp"
#include "story_file/image_store.hpp"

namespace app::lasso_ui {

// Everything a selection worker needs, owned by it.
struct SelectionJob {
    base::Sender<SelectionReply> reply;  // a channel of capacity 1
    std::shared_ptr<platform::RepaintScheduler> repaint;
    SelectionRequestKind request;
    ::story_file::ImageBytes image;
    std::vector<model::Point> lasso_polygon;  // the layer's lasso, normalised; empty: none
    std::shared_ptr<const model::SelectionMask> current_selection;
    std::shared_ptr<const model::ImageClip> clip;  // the layer's clip
    std::optional<model::SourceRect> crop;         // the layer's crop
    model::EdgeSettings edge;                      // the edge the new clip gets
    std::uint32_t width = 0;                       // the asset's image size
    std::uint32_t height = 0;
    clipping::MaskCombine combine = clipping::MaskCombine::Replace;
    std::uint8_t tolerance = 0;
};

// The selection the job asks for, combined and limited to the crop.
[[nodiscard]] SelectionReply compute_selection(const SelectionJob& job);

// Worker body: sends the one reply (dropped when nobody listens any more),
// then asks for a frame.
void run_selection_job(SelectionJob job);

}  // namespace app::lasso_ui
