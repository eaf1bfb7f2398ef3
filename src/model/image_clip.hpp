#pragma once

#include <cstdint>
#include <memory>

#include "model/selection_mask.hpp"
#include "model/values.hpp"

namespace model {

enum class EdgePattern : std::uint8_t {
    Hard,
    Dotted,
    Fade,
};

enum class EdgeContour : std::uint8_t {
    Inside,
    Center,
    Outside,
};

// The halo laid behind the opaque pixels of a cut-out.
struct BackingSettings {
    bool enabled = false;
    Rgba color{225, 230, 235, 160};
    std::uint16_t reach = 24;
    std::uint8_t softness = 100;
    std::uint16_t gaps = 12;

    friend bool operator==(const BackingSettings&, const BackingSettings&) = default;
};

struct EdgeSettings {
    EdgePattern pattern = EdgePattern::Hard;
    std::uint16_t width = 32;
    EdgeContour contour = EdgeContour::Center;
    std::uint16_t dot_scale = 12;
    Rgba background{255, 255, 255, 0};
    BackingSettings backing;

    friend bool operator==(const EdgeSettings&, const EdgeSettings&) = default;
};

// The cut-out of an image layer. Held as std::shared_ptr<const ImageClip> and
// never changed in place, so copies of a story share it; a changed clip is a
// new value (which may keep the same shared mask).
struct ImageClip {
    std::shared_ptr<const SelectionMask> selection;
    EdgeSettings edge;

    // Compares contents: the same shared mask or equal masks, and equal edges.
    friend bool operator==(const ImageClip& a, const ImageClip& b);
};

// Equality of optional shared clips: both absent, the same clip, or equal contents.
[[nodiscard]] bool clips_equal(const std::shared_ptr<const ImageClip>& a,
                               const std::shared_ptr<const ImageClip>& b);

}  // namespace model
