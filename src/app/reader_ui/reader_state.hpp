#pragma once

#include <cstdint>

namespace app::reader_ui {

enum class ReaderWidth : std::uint8_t { Phone, Wide };

// Reader mode: the chapter read top to bottom at phone or wide width.
struct ReaderState {
    std::uint64_t chapter_id = 0;
    ReaderWidth width = ReaderWidth::Phone;
    float offset = 0.0f;  // scroll position in page points
    bool jump_to_top = false;
};

}  // namespace app::reader_ui
