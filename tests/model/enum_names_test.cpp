/*
 * Tests the text names of the model enums. Each value's stored name converts back to the same
 * value, and parsing refuses any text that is not an exact stored name, including other case,
 * spelling, spacing or the display family name. The tests also pin the spaced font family names,
 * the ends of the font menu order, and sample bubble shape descriptions compared byte for byte.
 */
#include "model/enum_names.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// Every value's stored name reads back to the same value.
template <typename Enum, typename Parse>
void expect_round_trip(std::initializer_list<std::pair<Enum, std::string_view>> table, Parse parse) {
    // Checks both directions for each row: to_string gives the table's name, and parse of that
    // name gives back the value. The name is streamed when parsing fails.
    for (const auto& [value, name] : table) {
        EXPECT_EQ(model::to_string(value), name);
        EXPECT_EQ(parse(name), value) << name;
    }
}

TEST(EnumNames, StoredNamesRoundTrip) {
    using enum model::LetteringFont;
    // Stored font names have no spaces, unlike the family names checked in
    // FamilyNamesAndMenuOrder.
    expect_round_trip<model::LetteringFont>({{Lato, "Lato"},
                                             {BalsamiqSans, "BalsamiqSans"},
                                             {KomikaHand, "KomikaHand"},
                                             {Karla, "Karla"},
                                             {ComicNeue, "ComicNeue"},
                                             {PatrickHand, "PatrickHand"},
                                             {DeliusUnicase, "DeliusUnicase"}},
                                            model::parse_lettering_font);
    expect_round_trip<model::BubbleShape>({{model::BubbleShape::Speech, "Speech"},
                                           {model::BubbleShape::Rounded, "Rounded"},
                                           {model::BubbleShape::Thought, "Thought"},
                                           {model::BubbleShape::Shout, "Shout"},
                                           {model::BubbleShape::Whisper, "Whisper"},
                                           {model::BubbleShape::Narration, "Narration"},
                                           {model::BubbleShape::Electronic, "Electronic"},
                                           {model::BubbleShape::Intensity, "Intensity"},
                                           {model::BubbleShape::Impact, "Impact"}},
                                          model::parse_bubble_shape);
    expect_round_trip<model::TextAlign>({{model::TextAlign::Left, "Left"},
                                         {model::TextAlign::Center, "Center"},
                                         {model::TextAlign::Right, "Right"}},
                                        model::parse_text_align);
    expect_round_trip<model::AssetKind>({{model::AssetKind::Character, "Character"},
                                         {model::AssetKind::Background, "Background"},
                                         {model::AssetKind::Image, "Image"}},
                                        model::parse_asset_kind);
    expect_round_trip<model::Gender>({{model::Gender::Female, "Female"}, {model::Gender::Male, "Male"}},
                                     model::parse_gender);
    expect_round_trip<model::EdgePattern>({{model::EdgePattern::Hard, "Hard"},
                                           {model::EdgePattern::Dotted, "Dotted"},
                                           {model::EdgePattern::Fade, "Fade"}},
                                          model::parse_edge_pattern);
    expect_round_trip<model::EdgeContour>({{model::EdgeContour::Inside, "Inside"},
                                           {model::EdgeContour::Center, "Center"},
                                           {model::EdgeContour::Outside, "Outside"}},
                                          model::parse_edge_contour);
}

TEST(EnumNames, RefusesOtherTexts) {
    EXPECT_FALSE(model::parse_lettering_font("Comic Neue"));  // a family name, not a stored name
    // An empty text is refused rather than mapped to some default font.
    EXPECT_FALSE(model::parse_lettering_font(""));
    // Parsing is case-sensitive: lower-case "speech" is refused though "Speech" parses.
    EXPECT_FALSE(model::parse_bubble_shape("speech"));
    EXPECT_FALSE(model::parse_text_align("Centre"));
    EXPECT_FALSE(model::parse_gender("Other"));
    // Surrounding whitespace is not trimmed; one trailing space is enough to refuse.
    EXPECT_FALSE(model::parse_asset_kind("Image "));
}

TEST(EnumNames, FamilyNamesAndMenuOrder) {
    EXPECT_EQ(model::family_name(model::LetteringFont::BalsamiqSans), "Balsamiq Sans");
    EXPECT_EQ(model::family_name(model::LetteringFont::KomikaHand), "Komika Hand");
    EXPECT_EQ(model::family_name(model::LetteringFont::DeliusUnicase), "Delius Unicase");
    // Only the first and last entries of the menu order are pinned here.
    EXPECT_EQ(model::lettering_font_menu_order.front(), model::LetteringFont::KomikaHand);
    EXPECT_EQ(model::lettering_font_menu_order.back(), model::LetteringFont::Karla);
}

TEST(EnumNames, ShapeDescriptionsUseTheMiddleDot) {
    // The escaped bytes are the middle dot the test name refers to, so the description is compared
    // as raw UTF-8 bytes.
    EXPECT_EQ(model::description(model::BubbleShape::Speech), "Everyday dialogue \xC2\xB7 oval with a pointer");
    EXPECT_EQ(model::description(model::BubbleShape::Narration),
              "Narration or inner monologue \xC2\xB7 a box without a pointer");
    // Not every description contains the separator; Impact's has none.
    EXPECT_EQ(model::description(model::BubbleShape::Impact), "Curved sides with sharp reaction points");
}

}  // namespace
