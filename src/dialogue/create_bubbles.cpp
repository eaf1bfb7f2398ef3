/*
 * Turns the included, non-blank passages of a script into new bubble layers stacked down a chapter
 * from the beat's height. create_bubbles checks the chapter, beat, preset, text sizes, layer count
 * and id space before building anything. Each layer starts from blank_bubble, is restyled by the
 * preset, and is checked for overflow and width. It is then centred horizontally at a cursor that
 * moves down by its bounds' height plus bubble_gap. The story is not changed: the layers, the
 * chapter index and the next free id are returned for the caller to apply.
 */
#include "dialogue/create_bubbles.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include <fmt/core.h>

#include "base/saturating_cast.hpp"
#include "base/trim.hpp"
#include "bubbles/builtin_presets.hpp"
#include "bubbles/preset_application.hpp"
#include "compositor/lettering/bubble_fitting.hpp"
#include "compositor/lettering/bubble_outline.hpp"
#include "geometry/rect.hpp"
#include "model/ids.hpp"

namespace dialogue {

namespace {

constexpr std::uint32_t min_chapter_side = 64;
constexpr std::uint32_t max_chapter_width = 8192;
constexpr std::uint32_t max_chapter_height = 200'000;
constexpr std::size_t webtoon_classic_style = 2;

// The look a new dialogue layer has before the preset restyles and fits it.
model::Layer blank_bubble(std::uint64_t id, std::size_t number, const std::string& text) {
    model::Text kind;
    kind.text = text;
    kind.color = {28, 31, 38, 255};
    kind.size = 38.0f;
    kind.bubble = true;
    kind.style = bubbles::builtin_style(0, webtoon_classic_style).style;

    model::Layer layer;
    layer.id = id;
    // number counts only the passages that made it into the batch, so skipped passages leave no
    // holes.
    layer.name = fmt::format("Dialogue {}", number);
    layer.width = 420.0f;
    layer.height = 160.0f;
    layer.kind = std::move(kind);
    return layer;
}

// Every id the story holds must lie below next_id, or the new ids could
// collide with one of them. Groups draw from the same id space, so they count.
bool ids_below(const model::Story& story, std::uint64_t next_id) {
    if (model::max_story_id(story) >= next_id) return false;
    return std::ranges::all_of(story.groups, [next_id](const model::WorldGroup& group) { return group.id < next_id; });
}

bool is_finite(const geometry::Rect& rect) {
    return std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) && std::isfinite(rect.height);
}

}  // namespace

base::Result<DialogueBubbles> create_bubbles(const model::Story& story, std::uint64_t chapter_id,
                                             std::uint64_t beat_id, std::uint64_t preset_id,
                                             const std::vector<DialoguePassage>& passages) {
    // This counts every passage, including excluded and blank ones.
    if (passages.size() > max_passages) return base::fail(too_many_passages_message());

    const auto chapter = std::ranges::find(story.chapters, chapter_id, &model::Chapter::id);
    if (chapter == story.chapters.end()) return base::fail("This chapter is no longer in the story");
    const auto beat = std::ranges::find(chapter->panels, beat_id, &model::Panel::id);
    if (beat == chapter->panels.end()) return base::fail("This script beat is no longer in the chapter");
    const auto preset = std::ranges::find(story.bubble_presets, preset_id, &model::BubblePreset::id);
    if (preset == story.bubble_presets.end()) {
        return base::fail("Choose a bubble preset that is still in this story");
    }
    // The beat's y seeds the cursor, so it must be finite.
    if (!std::isfinite(beat->y) || chapter->width < min_chapter_side || chapter->width > max_chapter_width ||
        chapter->height < min_chapter_side || chapter->height > max_chapter_height) {
        return base::fail("Invalid chapter or beat dimensions");
    }

    std::vector<const std::string*> batch;
    for (const DialoguePassage& passage : passages) {
        // The batch keeps pointers into passages, which outlives this call, so no text is copied.
        if (passage.include && !base::is_blank(passage.text)) batch.push_back(&passage.text);
    }
    if (batch.empty()) return base::fail("Include at least one passage with text");

    std::size_t total_bytes = 0;
    for (const std::string* text : batch) {
        // The per-bubble limit is checked before the batch total.
        if (text->size() > max_bubble_text_bytes) {
            return base::fail(fmt::format("Keep each bubble below {} bytes of text", max_bubble_text_bytes));
        }
        total_bytes += text->size();
    }
    if (total_bytes > max_batch_text_bytes) return base::fail("This batch contains too much text");
    if (chapter->layers.size() + batch.size() > max_chapter_layers) return base::fail("Chapter layer limit reached");

    const std::uint64_t first_id = story.next_id;
    const std::uint64_t count = batch.size();
    // The first test keeps first_id + count from wrapping. The second rejects a sum equal to the
    // maximum, so next_id stays below it. Example: first_id = max - 3 with 3 bubbles passes the
    // first test but fails the second.
    if (first_id > std::numeric_limits<std::uint64_t>::max() - count ||
        first_id + count == std::numeric_limits<std::uint64_t>::max()) {
        return base::fail("Story ID space exhausted");
    }
    if (!ids_below(story, first_id)) return base::fail("Story IDs need repair before adding bubbles");

    const auto chapter_width = static_cast<float>(chapter->width);
    const auto chapter_height = static_cast<float>(chapter->height);
    // Bubbles start at the beat, but never closer to the top than chapter_margin.
    float cursor = std::max(beat->y, chapter_margin);

    DialogueBubbles result;
    result.layers.reserve(batch.size());
    for (std::size_t k = 0; k < batch.size(); ++k) {
        const std::size_t number = k + 1;
        model::Layer layer = blank_bubble(first_id + k, number, *batch[k]);
        if (base::Result<void> styled = bubbles::text_layer_from_preset(layer, *preset); !styled) {
            return std::unexpected(std::move(styled.error()));
        }
        // The overflow check comes after styling, because the preset sets the size and padding
        // being tested.
        if (compositor::lettering::text_overflows(layer)) {
            return base::fail(
                fmt::format("Bubble {} needs more text space. Widen the preset or reduce padding.", number));
        }
        const geometry::Rect bounds = compositor::lettering::bubble_bounds(layer);
        if (!is_finite(bounds)) return base::fail("Invalid bubble geometry");
        // At least bubble_gap of width must remain beside each bubble.
        if (bounds.width > chapter_width - bubble_gap) {
            return base::fail(fmt::format("Bubble {} is wider than the canvas. Choose a narrower preset.", number));
        }
        // The bounds move with the layer, so shifting the layer by target minus bounds.x puts the
        // bounds' left edge at the target. Example: canvas 800 with bounds 400 wide at x 50 gives
        // a target of 200, so layer.x grows by 150.
        layer.x += (chapter_width - bounds.width) / 2.0f - bounds.x;
        layer.y += cursor - bounds.y;
        cursor += bounds.height + bubble_gap;
        result.layers.push_back(std::move(layer));
    }

    // The gap added after the last bubble is taken back before measuring.
    const float bottom = cursor - bubble_gap;
    if (bottom > chapter_height - chapter_margin) {
        // The shortfall is rounded up to whole pixels for the message.
        const float missing = std::ceil(bottom + chapter_margin - chapter_height);
        return base::fail(fmt::format(
            "These bubbles need {} more px. Increase canvas height or include fewer passages.",
            base::saturating_cast<std::uint64_t>(missing)));
    }

    result.chapter_index = static_cast<std::uint64_t>(chapter - story.chapters.begin());
    // The caller stores this as the story's next id, past every id used here.
    result.next_id = first_id + count;
    return result;
}

}  // namespace dialogue
