/*
 * Checks that stories survive encoding and decoding unchanged. full_story fills every record type
 * with awkward numbers and texts. The tests then compare the decoded story with the original and
 * compare a second encoding byte for byte. Another test re-emits the encoded text through
 * nlohmann::json with sorted keys, indentation and extra unknown keys, and expects the same story
 * back. The remaining tests drive Writer and Reader directly for floats and strings. They cover a
 * wide sweep of float bit patterns, numbers that only round into a float, non-finite values
 * written as null, and string escapes.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "model/json/record_reader.hpp"
#include "model/json/records_json.hpp"
#include "model/json/story_json.hpp"
#include "model/new_story.hpp"

namespace {

// The name mixes a quote, a tab and non-ASCII bytes to exercise escaping. The flags vary with the
// id. The float fields need long digit strings or exponent notation to round-trip.
model::Layer layer(std::uint64_t id, model::LayerKind kind) {
    model::Layer result;
    result.id = id;
    result.name = "Layer \"" + std::to_string(id) + "\"\t\xc3\xa9";
    result.visible = id % 2 == 0;
    result.locked = id % 3 == 0;
    result.opacity = 0.3f;
    result.x = -12.25f;
    result.y = 123456.79f;
    result.width = 0.1f;
    result.height = 1.5e-7f;
    result.kind = std::move(kind);
    return result;
}

// A story holding every kind of record, with awkward floats and texts.
model::Story full_story() {
    // The title carries a backslash, a control byte and a multi-byte UTF-8 sequence, all of which
    // must be escaped or passed through exactly.
    model::Story story = model::new_story("Every \\ record \x01 \xf0\x9f\x98\x80", 1600, 9600);
    story.synopsis = "line one\nline two";
    story.visual_style = "ink";
    // Far beyond the integers a double can hold exactly, so the id only survives if integers are
    // not read through a double.
    story.next_id = 18446744073709551613u;

    model::Asset hero;
    hero.id = 100;
    hero.name = "Hero";
    hero.kind = model::AssetKind::Character;
    hero.notes = "notes";
    hero.prompt = "prompt";
    hero.width = 64;
    hero.height = 32;
    hero.character.tagline = "tag";
    hero.character.gender = model::Gender::Male;
    hero.character.avoid = "hats";
    hero.character.outfits = {{"coat", "long"}, {"", ""}};
    // Selects the second, empty outfit.
    hero.character.active_outfit = 1;
    hero.character.palette = {{"red", {255, 0, 0, 255}}};
    hero.character.references = {{101, "side", "from the left"}};
    model::Asset picture;
    picture.id = 101;
    picture.name = "Side";
    picture.kind = model::AssetKind::Image;
    picture.width = 10;
    picture.height = 10;
    model::Asset backdrop;
    backdrop.id = 102;
    backdrop.kind = model::AssetKind::Background;
    story.assets = {hero, picture, backdrop};

    story.locations.push_back({103, "Harbour", {102}, {"d", "a", "l", "c", "n", "p", "v"}});
    story.groups.push_back({104, "Crew", "sailors", {1, 2, 3}, {101}, {100}, {103}});
    story.timeline.push_back({1, "dawn", "it begins"});

    auto mask = std::make_shared<model::SelectionMask>();
    mask->width = 100;
    mask->height = 37;
    // One 64-bit word per 64 cells, rounded up: (3700 + 63) / 64 = 58 words.
    mask->bits.resize((100 * 37 + 63) / 64);
    // The multiplication fills the words with varied bit patterns rather than a regular one.
    for (std::size_t i = 0; i < mask->bits.size(); ++i) mask->bits[i] = 0x9E3779B97F4A7C15ull * (i + 1);
    // 3700 % 64 = 52, so only the low 52 bits of the last word stay set and no bit lies beyond the
    // 3700 cells.
    mask->bits.back() &= (std::uint64_t{1} << (100 * 37 % 64)) - 1;
    model::ImageClip clip;
    clip.selection = mask;
    clip.edge.pattern = model::EdgePattern::Dotted;
    clip.edge.contour = model::EdgeContour::Outside;
    clip.edge.backing.enabled = true;
    clip.edge.backing.softness = 7;

    // An image with lasso points but no clip and no source rect; plain below has neither points
    // nor clip, which gives the minimal image form checked later.
    model::Image lasso{101, {{0.0f, 0.0f}, {1.0f, 0.5f}, {0.25f, 1.0f}}, nullptr, std::nullopt};
    model::Image clipped{
        101, {}, std::make_shared<const model::ImageClip>(clip), model::SourceRect{0.1f, 0.2f, 0.5f, 0.25f}};
    model::Image plain{101, {}, nullptr, std::nullopt};

    model::Text text;
    text.text = "Hello \"you\"";
    text.color = {1, 2, 3, 4};
    text.size = 38.5f;
    text.bubble = true;
    text.style.preset_id = 5;
    text.style.cluster_id = 18446744073709551000u;
    text.style.font = model::LetteringFont::DeliusUnicase;
    text.style.shape = model::BubbleShape::Impact;
    text.style.align = model::TextAlign::Right;
    text.style.extra_tails = {{true, {-0.5f, 2.0f}, 12.0f, -1.0f}, {}};

    // new_story already created one chapter, which receives one layer of every kind.
    model::Chapter& chapter = story.chapters[0];
    chapter.layers = {
        layer(200, model::Effect{model::Glint{12.5f, {1, 2, 3, 4}, 0.25f, 6}}),
        layer(201, model::Effect{model::Motion{200, 90.0f, 0.5f, 64, {5, 6, 7, 8}, 3.0f, 9}}),
        layer(202, model::Effect{model::Wind{}}),
        layer(203, lasso),
        layer(204, clipped),
        layer(205, plain),
        layer(206, model::Stroke{{{0.0f, 0.0f}, {1e13f, -3.4028235e38f}}, {9, 9, 9, 9}, 4096.0f}),
        layer(207, text),
        layer(208, model::Shape{{255, 255, 255, 0}}),
    };
    model::Chapter second;
    second.id = 300;
    second.name = "Two";
    second.width = 64;
    second.height = 200000;
    // A panel with large negative and positive floats.
    second.panels.push_back({301, "beat", -1e7f, 1e7f, "s", "n", "p"});
    story.chapters.push_back(second);
    return story;
}

TEST(StoryRoundTrip, EveryKindOfRecordReadsBackEqual) {
    const model::Story story = full_story();
    // The encoded text is kept so the re-encoding of the decoded story can be compared with it.
    const std::string text = model::encode_story(story).value();
    const auto back = model::decode_story(text);
    ASSERT_TRUE(back) << back.error().message();
    EXPECT_EQ(*back, story);
    // Byte-identical re-encoding shows that decoding lost nothing and that the writer's output
    // depends only on the story.
    EXPECT_EQ(model::encode_story(*back).value(), text);
}

TEST(StoryRoundTrip, ImageLayersWriteClipAndCropOnlyWhenSet) {
    const std::string text = model::encode_story(full_story()).value();
    // The plain image has no clip and no crop, so only asset_id and its empty mask are written.
    EXPECT_NE(text.find(R"("kind":{"Image":{"asset_id":101,"mask":[]}})"), std::string::npos);
    // The edge keeps a fixed key order; width 32 and dot_scale 12 were not set by full_story and
    // come from the edge's own values.
    EXPECT_NE(text.find(R"("edge":{"pattern":"Dotted","width":32,"contour":"Outside","dot_scale":12,)"),
              std::string::npos);
    // The crop is written as a four-number array and is the last key of the image.
    EXPECT_NE(text.find(R"("source_rect":[0.1,0.2,0.5,0.25]}})"), std::string::npos);
}

// Adds an unknown key with a nested value to every record object (not to the
// one-key objects of tagged variants, whose single key is a capitalised name).
void add_unknown_keys(nlohmann::json& value) {
    // Children are walked before the key is added, so the injected value itself is never walked or
    // given keys of its own.
    if (value.is_object()) {
        for (auto& [key, item] : value.items()) add_unknown_keys(item);
        // A one-key object whose key starts with a capital is treated as a tagged variant and left
        // alone. The cast avoids passing a negative char to std::isupper, which is undefined.
        const bool variant = value.size() == 1 && std::isupper(static_cast<unsigned char>(value.begin().key()[0]));
        // The injected value nests arrays, a null and a key shaped like a variant name; the reader
        // must skip all of it as one unknown value.
        if (!variant) value["zz_unknown"] = nlohmann::json::parse(R"({"a":[1,{"b":null}],"Image":"x"})");
    } else if (value.is_array()) {
        for (auto& item : value) add_unknown_keys(item);
    }
}

TEST(StoryRoundTrip, ShuffledKeysWhitespaceAndUnknownKeysReadEqual) {
    const model::Story story = full_story();
    // nlohmann's objects keep keys sorted by name, which shuffles them.
    nlohmann::json document = nlohmann::json::parse(model::encode_story(story).value());
    add_unknown_keys(document);
    // An indent of 2 spreads the text over many lines, and the assertion below confirms the
    // newlines are really there.
    const std::string shuffled = document.dump(2);
    ASSERT_NE(shuffled.find('\n'), std::string::npos);
    const auto back = model::decode_story(shuffled);
    ASSERT_TRUE(back) << back.error().message();
    EXPECT_EQ(*back, story);
}

TEST(StoryRoundTrip, FloatsReadBackToTheSameBits) {
    // A spread of bit patterns across every exponent, plus the extremes.
    for (std::uint64_t bits = 1; bits < 0x7F800000u; bits += 65521) {
        for (const std::uint32_t pattern :
             {static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits) | 0x80000000u}) {
            const float value = std::bit_cast<float>(pattern);
            model::json::Writer writer;
            writer.write_f32(value);
            const std::string text = writer.take().value();
            model::json::Reader reader(text);
            float back = 0.0f;
            // finish must also succeed, so nothing may follow the number in the written text.
            ASSERT_TRUE(reader.read_f32(back) && reader.finish()) << text;
            // Bits are compared rather than values, so any change in the last digit of a written
            // float is caught.
            ASSERT_EQ(std::bit_cast<std::uint32_t>(back), pattern) << text;
        }
    }
}

// Integers, exponents and long decimals all read into float fields, rounding to the nearest float.
// For example, 16777217 (2^24 + 1) lies halfway between two floats and rounds to 16777216.
TEST(StoryRoundTrip, NumbersReadIntoFloatFields) {
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"7", 7.0f},
        {"-7", -7.0f},
        {"16777217", 16777216.0f},  // integers round to the nearest float
        {"18446744073709551615", 18446744073709551616.0f},
        {"0.1", 0.1f},
        {"1E3", 1000.0f},
        {"-0", -0.0f},
        {"1e-50", 0.0f},
        {"3.4028235e38", 3.4028235e38f},
        {"3.4028235677973366e38", std::numeric_limits<float>::infinity()},  // halfway to 2^128
    };
    for (const auto& c : cases) {
        model::json::Reader reader(c.text);
        // Starting from 1.0 means a read that leaves the value untouched cannot pass the rows that
        // expect zero.
        float value = 1.0f;
        ASSERT_TRUE(reader.read_f32(value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    // Beyond the float range (but within a double's) the value becomes infinite.
    model::json::Reader reader("-1e39");
    float value = 0.0f;
    ASSERT_TRUE(reader.read_f32(value));
    EXPECT_EQ(value, -std::numeric_limits<float>::infinity());
}

// An infinite x is encoded without failing, as null, and the same text is then refused when
// decoded.
TEST(StoryRoundTrip, NonFiniteFloatIsWrittenAsNullAndRefusedOnReading) {
    model::Story story = model::new_story("X", 800, 6400);
    story.chapters[0].layers.push_back(layer(9, model::Shape{}));
    story.chapters[0].layers[0].x = std::numeric_limits<float>::infinity();
    const std::string text = model::encode_story(story).value();
    ASSERT_NE(text.find(R"("opacity":0.3,"x":null,)"), std::string::npos);
    const auto back = model::decode_story(text);
    ASSERT_FALSE(back);
    EXPECT_EQ(back.error().message(),
              "invalid type: null, expected f32 at line 1 column " + std::to_string(text.find(R"("x":null)") + 8));
}

TEST(StoryRoundTrip, StringEscapesReadBack) {
    const struct {
        const char* json;
        std::string_view text;
    } cases[] = {
        {R"("a\"b\\c\/d")", "a\"b\\c/d"},
        {R"("\b\f\n\r\t")", "\b\f\n\r\t"},
        {R"("\u0041\u00e9\u20AC")", "A\xc3\xa9\xe2\x82\xac"},
        {R"("\ud83d\ude00")", "\xf0\x9f\x98\x80"},
        {R"("\u0000")", std::string_view("\0", 1)},
        {"\"caf\xc3\xa9\"", "caf\xc3\xa9"},
    };
    for (const auto& c : cases) {
        model::json::Reader reader(c.json);
        std::string text;
        ASSERT_TRUE(reader.read_string(text) && reader.finish()) << c.json;
        EXPECT_EQ(text, c.text) << c.json;
    }
}

}  // namespace
