#pragma once

#include <cstdint>

namespace app {

// The library panel's tabs in their order; the open one picks the central
// workspace and where imported images go.
enum class LibraryTab : std::uint8_t {
    Chapters,
    Bubbles,
    Characters,
    Locations,
    Groups,
    Timeline,
    Images,
};

}  // namespace app
