/*
 * Pins the default member values of the story records, so a change to any checked default fails
 * here. Each test builds a value-initialised record and compares its members against literals.
 */
#include <gtest/gtest.h>

#include <variant>

#include "model/story.hpp"

namespace {

using model::Rgba;

TEST(RecordDefaults, TextStyle) {
    const model::TextStyle style;
    // Both links start unset, so a fresh style is tied to no bubble preset.
    EXPECT_FALSE(style.preset_id);
    EXPECT_FALSE(style.cluster_id);
    EXPECT_EQ(style.font, model::LetteringFont::Karla);
    EXPECT_FALSE(style.uppercase);
    EXPECT_FALSE(style.auto_fit);
    EXPECT_EQ(style.max_width, 640.0f);
    EXPECT_FALSE(style.modern_layout);
    EXPECT_EQ(style.shape, model::BubbleShape::Rounded);
    EXPECT_EQ(style.fill, (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(style.outline, (Rgba{35, 35, 40, 255}));
    EXPECT_EQ(style.outline_width, 2.0f);
    EXPECT_EQ(style.padding, 12.0f);
    EXPECT_EQ(style.line_spacing, 1.2f);
    EXPECT_EQ(style.align, model::TextAlign::Left);
    // The embedded tail equals a default BubbleTail, whose values the next test spells out.
    EXPECT_EQ(style.tail, model::BubbleTail{});
    EXPECT_TRUE(style.extra_tails.empty());
    EXPECT_TRUE(style.neighbours.empty());
}

TEST(RecordDefaults, BubbleTail) {
    const model::BubbleTail tail;
    EXPECT_FALSE(tail.enabled);
    // These are the tip values that new_story's presets keep unscaled.
    EXPECT_EQ(tail.tip.x, 0.7f);
    EXPECT_EQ(tail.tip.y, 1.5f);
    EXPECT_EQ(tail.width, 36.0f);
    EXPECT_EQ(tail.bend, 0.0f);
}

TEST(RecordDefaults, EffectParameters) {
    const model::Glint glint;
    EXPECT_EQ(glint.angle, 0.0f);
    EXPECT_EQ(glint.color, (Rgba{220, 245, 255, 255}));
    EXPECT_EQ(glint.glow, 0.5f);
    EXPECT_EQ(glint.rays, 4);

    const model::Motion motion;
    EXPECT_EQ(motion.source_layer, 0u);
    EXPECT_EQ(motion.angle, 0.0f);
    EXPECT_EQ(motion.length, 0.7f);
    EXPECT_EQ(motion.density, 32);
    EXPECT_EQ(motion.color, (Rgba{20, 25, 35, 220}));
    EXPECT_EQ(motion.thickness, 1.5f);
    EXPECT_EQ(motion.smear_threshold, 70);

    const model::Wind wind;
    // Of the three effects, Wind is the only one whose default angle is not 0.
    EXPECT_EQ(wind.angle, -25.0f);
    EXPECT_EQ(wind.curve, 0.2f);
    EXPECT_EQ(wind.density, 48);
    EXPECT_EQ(wind.length, 0.8f);
    EXPECT_EQ(wind.color, (Rgba{235, 248, 255, 210}));
    EXPECT_EQ(wind.thickness, 1.1f);
}

TEST(RecordDefaults, EdgeAndBacking) {
    const model::EdgeSettings edge;
    EXPECT_EQ(edge.pattern, model::EdgePattern::Hard);
    EXPECT_EQ(edge.width, 32);
    EXPECT_EQ(edge.contour, model::EdgeContour::Center);
    EXPECT_EQ(edge.dot_scale, 12);
    EXPECT_EQ(edge.background, (Rgba{255, 255, 255, 0}));

    // Backing is a member of EdgeSettings, so every default edge carries these backing defaults.
    const model::BackingSettings& backing = edge.backing;
    EXPECT_FALSE(backing.enabled);
    EXPECT_EQ(backing.color, (Rgba{225, 230, 235, 160}));
    EXPECT_EQ(backing.reach, 24);
    EXPECT_EQ(backing.softness, 100);
    EXPECT_EQ(backing.gaps, 12);
}

TEST(RecordDefaults, EmptyCharacterProfileAndStory) {
    const model::CharacterProfile profile;
    EXPECT_FALSE(profile.gender);
    EXPECT_FALSE(profile.active_outfit);
    EXPECT_TRUE(profile.tagline.empty());
    EXPECT_TRUE(profile.avoid.empty());
    EXPECT_TRUE(profile.outfits.empty());
    EXPECT_TRUE(profile.palette.empty());
    EXPECT_TRUE(profile.references.empty());
    // A default Asset carries a profile equal to the empty one checked above.
    EXPECT_EQ(model::Asset{}.character, profile);

    // new_story sets the same version 9, and validate_story rejects version 8.
    EXPECT_EQ(model::Story{}.version, 9u);
}

TEST(RecordDefaults, VariantIndicesFollowDeclarationOrder) {
    // index() gives the position of the held alternative in the variant's declaration, so
    // reordering the LayerKind or LayerEffect alternatives fails these checks.
    EXPECT_EQ(model::LayerKind{model::Effect{}}.index(), 0u);
    EXPECT_EQ(model::LayerKind{model::Image{}}.index(), 1u);
    EXPECT_EQ(model::LayerKind{model::Stroke{}}.index(), 2u);
    EXPECT_EQ(model::LayerKind{model::Text{}}.index(), 3u);
    EXPECT_EQ(model::LayerKind{model::Shape{}}.index(), 4u);
    EXPECT_EQ(model::LayerEffect{model::Glint{}}.index(), 0u);
    EXPECT_EQ(model::LayerEffect{model::Motion{}}.index(), 1u);
    EXPECT_EQ(model::LayerEffect{model::Wind{}}.index(), 2u);
}

}  // namespace
