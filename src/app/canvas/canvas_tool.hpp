#pragma once

#include <cstdint>
#include <optional>

namespace app::canvas {

// The active canvas tool, numbered as the tool keys and the palette order them.
enum class CanvasTool : std::uint8_t {
    Move,
    Selection,
    Crop,
    Lasso,
    SmartLasso,
    MagicEraser,
    Brush,
    ContentAwareBrush,
    MotionBlur,
    Glint,
    Wind,
    Bubble,
    Beat,
};

// How the chapter page is shown: a zoom of 0 lets the Fit rule compute it.
struct CanvasView {
    float zoom = 0.0f;
    bool fit = true;
    float top_y = 0.0f;  // chapter pixels at the top of the view
    std::optional<float> pending_top;

    friend bool operator==(const CanvasView&, const CanvasView&) = default;
};

}  // namespace app::canvas
