/*
 * Maps a pinned reference's zoom and pan to the screen rectangle its image covers.
 * `fit_reference_view` clamps the pan as it maps, `zoom_reference_at` rescales about the pointer
 * and clamps again, and reset returns to the fitted view.
 */
#include "app/reference_ui/fit_reference_view.hpp"

#include <algorithm>
#include <cmath>

namespace app::reference_ui {

ImRect fit_reference_view(PinnedReference& pin, const ImRect& view, float image_width, float image_height) {
    const float width = view.GetWidth();
    const float height = view.GetHeight();
    const float by_width = width / image_width;
    const float by_height = height / image_height;
    // `by_height` is NaN when both heights are 0 (0/0), and then the width alone sets the scale.
    const float scale = std::isnan(by_height) ? by_width : std::min(by_width, by_height);
    const float shown_width = image_width * scale * pin.zoom;
    const float shown_height = image_height * scale * pin.zoom;
    // Example: a view 400 wide with an image shown 600 wide limits the pan to ±100, so the image
    // edges never come inside the view. At zoom 1 the shown size fits the view, so the room is 0.
    const float room_x = std::max((shown_width - width) * 0.5f, 0.0f);
    const float room_y = std::max((shown_height - height) * 0.5f, 0.0f);
    pin.pan[0] = std::clamp(pin.pan[0], -room_x, room_x);
    pin.pan[1] = std::clamp(pin.pan[1], -room_y, room_y);
    const ImVec2 centre{view.GetCenter().x + pin.pan[0], view.GetCenter().y + pin.pan[1]};
    return {{centre.x - shown_width * 0.5f, centre.y - shown_height * 0.5f},
            {centre.x + shown_width * 0.5f, centre.y + shown_height * 0.5f}};
}

void zoom_reference_at(PinnedReference& pin, const ImRect& view, float image_width, float image_height, ImVec2 pointer,
                       float wheel_points) {
    const ImRect shown = fit_reference_view(pin, view, image_width, image_height);
    const float zoom = std::clamp(pin.zoom * std::exp(wheel_points * 0.006f), 1.0f, max_reference_zoom);
    const float ratio = zoom / pin.zoom;
    const ImVec2 centre = view.GetCenter();
    const ImVec2 image_centre = shown.GetCenter();
    // The pan that keeps the point under the pointer fixed: its offset from the new image centre
    // is its old offset times `ratio`.
    pin.pan = {(pointer.x - centre.x) - (pointer.x - image_centre.x) * ratio,
               (pointer.y - centre.y) - (pointer.y - image_centre.y) * ratio};
    pin.zoom = zoom;
    // Clamps again; zooming out near an edge would otherwise leave blank space.
    static_cast<void>(fit_reference_view(pin, view, image_width, image_height));
}

void reset_reference_view(PinnedReference& pin) {
    pin.zoom = 1.0f;
    pin.pan = {0.0f, 0.0f};
}

}  // namespace app::reference_ui
