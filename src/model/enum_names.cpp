/*
 * Converts each enumeration to its stored name and back through fixed tables indexed by the
 * enumerator's value. The to_string overloads, family_name and description all look up a table
 * entry by that value. The parsers scan the matching table for an exact match and turn the
 * position back into the enumerator. Each table therefore has to list its names in enumerator
 * order, and any two tables for the same enumeration have to stay aligned entry for entry.
 */
#include "model/enum_names.hpp"

#include <cstddef>
#include <utility>

namespace model {

namespace {

// Names by enumerator value; every enumeration here counts from 0 without gaps.
constexpr std::array<std::string_view, 3> asset_kind_names{"Character", "Background", "Image"};
constexpr std::array<std::string_view, 2> gender_names{"Female", "Male"};
// Stored names have no spaces, while font_family_names below gives the spelled-out form at the
// same index, e.g. index 1 is "BalsamiqSans" here and "Balsamiq Sans" there.
constexpr std::array<std::string_view, 7> font_names{
    "Lato", "BalsamiqSans", "KomikaHand", "Karla", "ComicNeue", "PatrickHand", "DeliusUnicase"};
constexpr std::array<std::string_view, 7> font_family_names{
    "Lato", "Balsamiq Sans", "Komika Hand", "Karla", "Comic Neue", "Patrick Hand", "Delius Unicase"};
constexpr std::array<std::string_view, 9> shape_names{
    "Speech", "Rounded", "Thought", "Shout", "Whisper", "Narration", "Electronic", "Intensity", "Impact"};
// Indexed by BubbleShape like shape_names, so a new shape needs an entry in both tables at the
// same position.
constexpr std::array<std::string_view, 9> shape_descriptions{
    "Everyday dialogue \u00b7 oval with a pointer",
    "Everyday dialogue \u00b7 soft rounded box",
    "Inner thoughts \u00b7 cloud with a trail of dots",
    "Raised voices \u00b7 a sharp burst",
    "Quiet speech \u00b7 a dashed outline",
    "Narration or inner monologue \u00b7 a box without a pointer",
    "Phone, radio or speaker \u00b7 an electric outline",
    "Dense, irregular spikes around an oval",
    "Curved sides with sharp reaction points",
};
constexpr std::array<std::string_view, 3> align_names{"Left", "Center", "Right"};
constexpr std::array<std::string_view, 3> pattern_names{"Hard", "Dotted", "Fade"};
constexpr std::array<std::string_view, 3> contour_names{"Inside", "Center", "Outside"};

// Looks up a name by enumerator value.
template <typename Enum, std::size_t N>
std::string_view name_of(const std::array<std::string_view, N>& names, Enum value) {
    // at() checks bounds, so a value outside the table, such as one cast from a stray integer,
    // throws std::out_of_range instead of reading past the end.
    return names.at(static_cast<std::size_t>(std::to_underlying(value)));
}

// Finds the enumerator whose stored name equals the given text.
template <typename Enum, std::size_t N>
std::optional<Enum> parse(const std::array<std::string_view, N>& names, std::string_view name) {
    // Matching is exact and case-sensitive: "Center" in align_names gives index 1, which becomes
    // TextAlign::Center, while "center" falls through to none.
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<Enum>(i);
    }
    return std::nullopt;
}

}  // namespace

std::string_view to_string(AssetKind kind) { return name_of(asset_kind_names, kind); }
std::string_view to_string(Gender gender) { return name_of(gender_names, gender); }
// Gives the stored spelling without spaces; user-facing text uses family_name instead.
std::string_view to_string(LetteringFont font) { return name_of(font_names, font); }
std::string_view to_string(BubbleShape shape) { return name_of(shape_names, shape); }
std::string_view to_string(TextAlign align) { return name_of(align_names, align); }
std::string_view to_string(EdgePattern pattern) { return name_of(pattern_names, pattern); }
std::string_view to_string(EdgeContour contour) { return name_of(contour_names, contour); }

std::optional<AssetKind> parse_asset_kind(std::string_view name) { return parse<AssetKind>(asset_kind_names, name); }
std::optional<Gender> parse_gender(std::string_view name) { return parse<Gender>(gender_names, name); }
std::optional<LetteringFont> parse_lettering_font(std::string_view name) {
    return parse<LetteringFont>(font_names, name);
}
std::optional<BubbleShape> parse_bubble_shape(std::string_view name) { return parse<BubbleShape>(shape_names, name); }
std::optional<TextAlign> parse_text_align(std::string_view name) { return parse<TextAlign>(align_names, name); }
std::optional<EdgePattern> parse_edge_pattern(std::string_view name) {
    return parse<EdgePattern>(pattern_names, name);
}
std::optional<EdgeContour> parse_edge_contour(std::string_view name) {
    return parse<EdgeContour>(contour_names, name);
}

// Shares the font enumeration's indexing with font_names, so both tables must keep the same order.
std::string_view family_name(LetteringFont font) { return name_of(font_family_names, font); }
std::string_view description(BubbleShape shape) { return name_of(shape_descriptions, shape); }

}  // namespace model
