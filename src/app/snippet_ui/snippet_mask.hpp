#pragma once

#include <memory>
#include <variant>
#include <vector>

#include "base/error.hpp"
#include "model/selection_mask.hpp"
#include "model/values.hpp"

namespace app::snippet_ui {

// What a character snippet's mask job selects in the source image.
struct PolygonRequest {
    std::vector<model::Point> points;  // normalised to the source image
};
struct StrokesRequest {
    std::vector<model::Point> points;  // source pixels
    float brush = 0.0f;                // diameter, source pixels
};
using SnippetMaskRequest = std::variant<PolygonRequest, StrokesRequest>;

// The new mask of the source image, or why there is none.
using SnippetMaskReply = base::Result<std::shared_ptr<const model::SelectionMask>>;

}  // namespace app::snippet_ui
