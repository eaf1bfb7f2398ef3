#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "model/asset.hpp"
#include "model/image_clip.hpp"
#include "model/lettering.hpp"

namespace model {

// Stored names of the enumerations (the UpperCamelCase variant names) and
// their parsers; a parser gives none for any other text, case included.
[[nodiscard]] std::string_view to_string(AssetKind kind);
[[nodiscard]] std::string_view to_string(Gender gender);
[[nodiscard]] std::string_view to_string(LetteringFont font);
[[nodiscard]] std::string_view to_string(BubbleShape shape);
[[nodiscard]] std::string_view to_string(TextAlign align);
[[nodiscard]] std::string_view to_string(EdgePattern pattern);
[[nodiscard]] std::string_view to_string(EdgeContour contour);

[[nodiscard]] std::optional<AssetKind> parse_asset_kind(std::string_view name);
[[nodiscard]] std::optional<Gender> parse_gender(std::string_view name);
[[nodiscard]] std::optional<LetteringFont> parse_lettering_font(std::string_view name);
[[nodiscard]] std::optional<BubbleShape> parse_bubble_shape(std::string_view name);
[[nodiscard]] std::optional<TextAlign> parse_text_align(std::string_view name);
[[nodiscard]] std::optional<EdgePattern> parse_edge_pattern(std::string_view name);
[[nodiscard]] std::optional<EdgeContour> parse_edge_contour(std::string_view name);

// The family name shown to users ("Balsamiq Sans"); files use to_string only.
[[nodiscard]] std::string_view family_name(LetteringFont font);

// The shape pickers' description of a bubble body.
[[nodiscard]] std::string_view description(BubbleShape shape);

// Every value in index order.
inline constexpr std::array all_lettering_fonts{
    LetteringFont::Lato,      LetteringFont::BalsamiqSans, LetteringFont::KomikaHand,
    LetteringFont::Karla,     LetteringFont::ComicNeue,    LetteringFont::PatrickHand,
    LetteringFont::DeliusUnicase,
};
inline constexpr std::array all_bubble_shapes{
    BubbleShape::Speech,    BubbleShape::Rounded,    BubbleShape::Thought,
    BubbleShape::Shout,     BubbleShape::Whisper,    BubbleShape::Narration,
    BubbleShape::Electronic, BubbleShape::Intensity, BubbleShape::Impact,
};
inline constexpr std::array all_text_aligns{TextAlign::Left, TextAlign::Center, TextAlign::Right};

// The order in which font menus list the fonts.
inline constexpr std::array lettering_font_menu_order{
    LetteringFont::KomikaHand,  LetteringFont::Lato,          LetteringFont::BalsamiqSans,
    LetteringFont::ComicNeue,   LetteringFont::PatrickHand,   LetteringFont::DeliusUnicase,
    LetteringFont::Karla,
};

}  // namespace model
