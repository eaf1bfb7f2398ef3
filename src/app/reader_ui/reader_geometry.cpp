/*
 * Computes the reader page's width in points and the points-per-chapter-pixel scale used to draw
 * and scroll it.
 */
#include "app/reader_ui/reader_geometry.hpp"

#include <algorithm>

namespace app::reader_ui {

namespace {

constexpr float phone_page_width = 360.0f;
constexpr float wide_page_width = 420.0f;
constexpr float side_room = 24.0f;
constexpr float narrowest_page = 80.0f;

}  // namespace

float reader_page_width(ReaderWidth width, float available_width) {
    const float base = width == ReaderWidth::Phone ? phone_page_width : wide_page_width;
    // Example: 300 available points give min(360, 276) = 276; 50 give 80, which is wider than the
    // panel.
    return std::min(base, std::max(available_width - side_room, narrowest_page));
}

float reader_scale(float page_width, std::uint32_t chapter_width) {
    return page_width / static_cast<float>(std::max<std::uint32_t>(chapter_width, 1));
}

}  // namespace app::reader_ui
