#pragma once

#include <cstdint>

namespace app::icons {

// The application's pictograms, drawn as line drawings on a 24 x 24 grid.
// The values index the shape table. Toggle pairs sit next to each other:
// the eye is EyeOff - (1 when visible), the lock Unlocked - (1 when locked).
enum class Icon : std::uint8_t {
    Move,
    Lasso,
    Selection,
    Crop,
    SmartLasso,
    MagicEraser,
    Brush,
    ContentAwareBrush,
    Bubble,
    Beat,
    Undo,
    Redo,
    Snap,
    ChevronDown,
    Previous,
    Next,
    Chapters,
    Characters,
    Groups,
    Timeline,
    Locations,
    Images,
    Settings,
    Eye,
    EyeOff,
    Locked,
    Unlocked,
    Collapse,
    Expand,
    More,
};

inline constexpr std::uint8_t icon_count = 30;

}  // namespace app::icons
