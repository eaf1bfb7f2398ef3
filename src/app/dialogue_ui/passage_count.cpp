/*
 * Counts the passages that will become bubbles and words the Create button's label from that
 * count.
 */
#include "app/dialogue_ui/passage_count.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "base/trim.hpp"

namespace app::dialogue_ui {

std::size_t counted_passages(std::span<const dialogue::DialoguePassage> passages) {
    return static_cast<std::size_t>(std::ranges::count_if(passages, [](const dialogue::DialoguePassage& passage) {
        return passage.include && !base::is_blank(passage.text);
    }));
}

std::string create_button_label(std::size_t counted) {
    // Only a count of exactly one takes the singular.
    return fmt::format("Create {} {}", counted, counted == 1 ? "bubble" : "bubbles");
}

}  // namespace app::dialogue_ui
