#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/image_clip.hpp"
#include "model/selection_mask.hpp"
#include "model/values.hpp"

namespace app::snippet_ui {

enum class SnippetKind : std::uint8_t { Background = 0, Character = 1 };

// The open snippet picker: a piece of a reference image cut out for the chapter.
struct SnippetEditor {
    SnippetKind kind = SnippetKind::Background;
    std::optional<std::uint64_t> source_asset;
    std::uint64_t target_chapter = 0;
    float target_y = 0.0f;       // chapter pixels
    float target_height = 0.0f;  // chapter pixels
    std::vector<model::Point> points;
    std::vector<std::pair<model::Point, model::Point>> outline;
    std::optional<std::string> error;
    std::optional<model::SelectionMask> mask;
    model::EdgeSettings edge;
    bool lasso_mode = false;
    bool discard_reply = false;
    std::uint8_t tolerance = 36;
};

}  // namespace app::snippet_ui
