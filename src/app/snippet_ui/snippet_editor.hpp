#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/lasso_ui/selection_outline.hpp"
#include "app/snippet_ui/snippet_mask.hpp"
#include "base/channel.hpp"
#include "model/image_clip.hpp"
#include "model/layer.hpp"
#include "model/selection_mask.hpp"
#include "model/values.hpp"

namespace app::snippet_ui {

enum class SnippetKind : std::uint8_t { Background = 0, Character = 1 };

// How a character snippet's selection is drawn: brush strokes or a free polygon.
enum class SnippetSelectMode : std::uint8_t { Smart = 0, Lasso = 1 };

// The open snippet picker: a piece of a reference image cut out for the chapter.
struct SnippetEditor {
    SnippetKind kind = SnippetKind::Background;
    std::optional<std::uint64_t> source_asset;
    std::optional<std::uint64_t> folder;  // location whose backgrounds the source list shows
    std::uint64_t target_chapter = 0;
    float target_y = 0.0f;                          // chapter pixels; the band spans the chapter's width
    float target_height = 0.0f;                     // chapter pixels
    std::vector<model::Point> points;               // the lasso or brush being drawn, normalised to the source
    std::vector<lasso_ui::OutlineSegment> outline;  // of `mask`
    std::optional<std::string> error;
    model::SourceRect crop{0.0f, 0.0f, 1.0f, 1.0f};    // normalised, of the source image
    std::shared_ptr<const model::SelectionMask> mask;  // a character snippet's; null: none
    model::EdgeSettings edge;
    SnippetSelectMode mode = SnippetSelectMode::Smart;
    bool discard_reply = false;
    std::uint8_t tolerance = 36;
    std::optional<base::Receiver<SnippetMaskReply>> job;  // the running mask job's reply
};

}  // namespace app::snippet_ui
