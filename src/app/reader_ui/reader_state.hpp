#pragma once

#include <cstdint>
#include <optional>

namespace app::reader_ui {

// The reader's page widths: Phone 360 points, Wide 420.
enum class ReaderWidth : std::uint8_t { Phone, Wide };

// Reader mode: the chapter read top to bottom at phone or wide width.
// Positions are chapter pixel rows, so a change of width keeps the place.
struct ReaderState {
    std::uint64_t chapter_id = 0;
    ReaderWidth width = ReaderWidth::Phone;
    float offset = 0.0f;             // the row at the top of the view at the end of the last frame
    std::optional<float> jump_to{};  // a row to bring to the top in the next frame that shows the page
};

}  // namespace app::reader_ui
