#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct IconPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // straight alpha, rows top to bottom
};

struct WindowOptions {
    std::string title;
    std::string app_name;  // the window class the window system groups windows by
    int width = 0;         // inner size in points
    int height = 0;
    int min_width = 0;
    int min_height = 0;
    IconPixels icon;
};

}  // namespace platform
