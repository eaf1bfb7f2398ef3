#pragma once

#include <memory>
#include <variant>
#include <vector>

#include "geometry/rect.hpp"
#include "model/selection_mask.hpp"
#include "model/values.hpp"

namespace app::healing_ui {

// What a healing job blends.
struct BrushPatch {
    std::vector<model::Point> points;  // chapter pixels
    float brush_size = 0.0f;
};
struct FillSelection {
    std::shared_ptr<const model::SelectionMask> mask;
    geometry::Rect placement;  // chapter pixels the mask is stretched over
};
struct MotionBlur {
    std::vector<model::Point> points;  // chapter pixels
    float brush_size = 0.0f;
    float distance = 0.0f;
    float angle = 0.0f;  // degrees
};
using HealingMode = std::variant<BrushPatch, FillSelection, MotionBlur>;

}  // namespace app::healing_ui
