#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

// What the wizard's body decided in a frame.
enum class WizardOutcome : std::uint8_t {
    Continue = 0,
    CreateStory = 1,
    StartBlank = 2,
    Cancel = 3,
};

// A chapter canvas size offered by the wizard and the "New chapter" dialog.
struct CanvasPreset {
    std::string_view name;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

inline constexpr std::array<CanvasPreset, 3> canvas_presets{{
    {"WEBTOON 2×", 1600, 9600},
    {"WEBTOON", 800, 6400},
    {"Tapas", 940, 8000},
}};

// The preset of an index chosen in a form; an index past the end picks the last.
[[nodiscard]] constexpr const CanvasPreset& canvas_preset_at(std::size_t index) {
    return canvas_presets[index < canvas_presets.size() ? index : canvas_presets.size() - 1];
}

}  // namespace app
