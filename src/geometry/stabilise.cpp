#include "geometry/stabilise.hpp"

#include <algorithm>
#include <cmath>

namespace geometry {

namespace {
constexpr float max_smoothing = 4.0f;
constexpr float pull_per_smoothing = 30.0f;
constexpr float min_zoom = 0.02f;
}  // namespace

model::Point stabilise_point(model::Point previous, model::Point pointer, float smoothing, float zoom) {
    const float dx = pointer.x - previous.x;
    const float dy = pointer.y - previous.y;
    const float distance = std::hypot(dx, dy);
    // fmax drops a NaN zoom and NaN smoothing counts as none, so the pen never becomes NaN.
    const float clamped = std::isnan(smoothing) ? 0.0f : std::clamp(smoothing, 0.0f, max_smoothing);
    const float k = clamped * pull_per_smoothing / std::fmax(zoom, min_zoom);
    if (k == 0.0f || !std::isfinite(distance)) return pointer;
    const float fraction = distance / (k + distance);
    return {previous.x + dx * fraction, previous.y + dy * fraction};
}

}  // namespace geometry
