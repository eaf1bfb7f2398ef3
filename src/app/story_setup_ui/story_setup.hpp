#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace app {

// The name dialogs and the save question; one open at a time.
enum class DialogKind : std::uint8_t {
    NewCharacter,
    NewChapter,
    SaveChanges,
};

// The new-story wizard's form.
struct StorySetup {
    std::string title = "Untitled story";
    std::string visual_style;
    std::string notes;
    std::string first_character_name;
    std::string first_character_concept;
    std::size_t canvas_preset = 0;  // 0..2
    std::size_t step = 0;           // 0..2

    friend bool operator==(const StorySetup&, const StorySetup&) = default;
};

}  // namespace app
