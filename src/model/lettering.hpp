#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ranges>
#include <string>
#include <vector>

#include "model/values.hpp"

namespace model {

enum class LetteringFont : std::uint8_t {
    Lato,
    BalsamiqSans,
    KomikaHand,
    Karla,
    ComicNeue,
    PatrickHand,
    DeliusUnicase,
};

enum class BubbleShape : std::uint8_t {
    Speech,
    Rounded,
    Thought,
    Shout,
    Whisper,
    Narration,
    Electronic,
    Intensity,
    Impact,
};

enum class TextAlign : std::uint8_t {
    Left,
    Center,
    Right,
};

// One pointer of a bubble; `tip` is relative to the layer's rect.
struct BubbleTail {
    bool enabled = false;
    Point tip{0.7f, 1.5f};
    float width = 36.0f;
    float bend = 0.0f;

    friend bool operator==(const BubbleTail&, const BubbleTail&) = default;
};

// Another bubble of the same cluster that touches this one; filled in memory
// only, for drawing joined bubbles, and never stored.
struct ClusterNeighbour {
    float dx = 0.0f;
    float dy = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    BubbleShape shape = BubbleShape::Speech;
    bool before = false;

    friend bool operator==(const ClusterNeighbour&, const ClusterNeighbour&) = default;
};

inline constexpr std::size_t max_extra_tails = 7;

struct TextStyle {
    std::optional<std::uint64_t> preset_id;
    std::optional<std::uint64_t> cluster_id;
    LetteringFont font = LetteringFont::Karla;
    bool uppercase = false;
    bool auto_fit = false;
    float max_width = 640.0f;
    bool modern_layout = false;
    BubbleShape shape = BubbleShape::Rounded;
    Rgba fill{255, 255, 255, 255};
    Rgba outline{35, 35, 40, 255};
    float outline_width = 2.0f;
    float padding = 12.0f;
    float line_spacing = 1.2f;
    TextAlign align = TextAlign::Left;
    BubbleTail tail;
    std::vector<BubbleTail> extra_tails;
    // In memory only (see ClusterNeighbour); compared like every other field.
    std::vector<ClusterNeighbour> neighbours;

    // Pointer index 0 is `tail`, index k is extra_tails[k - 1].
    [[nodiscard]] std::size_t tail_count() const { return 1 + extra_tails.size(); }

    [[nodiscard]] const BubbleTail* tail_at(std::size_t index) const {
        if (index == 0) return &tail;
        return index - 1 < extra_tails.size() ? &extra_tails[index - 1] : nullptr;
    }
    [[nodiscard]] BubbleTail* tail_at_mut(std::size_t index) {
        if (index == 0) return &tail;
        return index - 1 < extra_tails.size() ? &extra_tails[index - 1] : nullptr;
    }

    // The pointers in index order; the view refers to this style.
    [[nodiscard]] auto tails() const {
        return std::views::iota(std::size_t{0}, tail_count()) |
               std::views::transform([this](std::size_t i) -> const BubbleTail& { return *tail_at(i); });
    }
    [[nodiscard]] auto tails_mut() {
        return std::views::iota(std::size_t{0}, tail_count()) |
               std::views::transform([this](std::size_t i) -> BubbleTail& { return *tail_at_mut(i); });
    }

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct BubblePreset {
    std::uint64_t id = 0;
    std::string name;
    TextStyle style;
    Rgba color;
    float size = 0.0f;
    bool bubble = false;
    float opacity = 1.0f;

    friend bool operator==(const BubblePreset&, const BubblePreset&) = default;
};

}  // namespace model
