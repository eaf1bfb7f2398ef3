#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace app::reference_ui {

// The floating window that keeps one reference image in view.
struct PinnedReference {
    // The character whose images the window steps through; none for one image.
    std::optional<std::uint64_t> owner;
    // The bytes the image store held when the image was pinned; the pin does
    // not keep them alive, and other bytes under the id close the window.
    std::weak_ptr<const std::vector<std::uint8_t>> image;
    std::uint64_t asset_id = 0;
    std::array<float, 2> pan{0.0f, 0.0f};  // image centre from view centre, points
    float zoom = 1.0f;                     // 1..8 over the fitted size
    bool flipped = false;
};

}  // namespace app::reference_ui
