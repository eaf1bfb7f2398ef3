/*
 * Counts the text layers in every chapter whose style refers to a preset by id; layers of other
 * kinds are skipped.
 */
#include "app/bubble_presets_ui/preset_use_count.hpp"

#include <variant>

namespace app::bubble_presets_ui {

std::size_t preset_use_count(const model::Story& story, std::uint64_t preset_id) {
    std::size_t count = 0;
    for (const model::Chapter& chapter : story.chapters) {
        for (const model::Layer& layer : chapter.layers) {
            const auto* text = std::get_if<model::Text>(&layer.kind);
            if (text != nullptr && text->style.preset_id == preset_id) ++count;
        }
    }
    return count;
}

}  // namespace app::bubble_presets_ui
