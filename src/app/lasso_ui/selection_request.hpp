#pragma once

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "app/lasso_ui/selection_outline.hpp"
#include "base/error.hpp"
#include "model/image_clip.hpp"
#include "model/values.hpp"

namespace app::lasso_ui {

// What a selection job computes over the selected image layer's source image.
struct LassoPolygon {
    std::vector<model::Point> points;  // normalised 0..1 over the image
};
struct ClickSelect {
    std::uint32_t x = 0;  // source pixels
    std::uint32_t y = 0;
};
struct ColorRemoval {
    std::uint32_t x = 0;  // source pixels
    std::uint32_t y = 0;
    bool connected = true;
};
struct BrushSelect {
    std::vector<model::Point> points;  // source pixels
    float radius_x = 0.0f;
    float radius_y = 0.0f;
};
using SelectionRequestKind = std::variant<LassoPolygon, ClickSelect, ColorRemoval, BrushSelect>;

// A finished selection: the clip it makes (the combined mask with the job's
// edge) and the mask's outline.
struct SelectionResult {
    std::shared_ptr<const model::ImageClip> clip;
    std::vector<OutlineSegment> outline;
};
using SelectionReply = base::Result<SelectionResult>;

}  // namespace app::lasso_ui
