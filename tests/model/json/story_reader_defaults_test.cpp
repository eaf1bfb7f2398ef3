/*
 * Tests reading story records from JSON when optional keys are missing. Absent keys take the
 * record's default values, both in the keyed object form and in the positional array form. Readers
 * also accept alternative spellings of some values, unknown keys and extra whitespace. The writer
 * side emits records whole and in table order, but leaves out absent clips and crops and the
 * in-memory neighbour list, and a written default style reads back equal.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/json/record_reader.hpp"
#include "model/json/records_json.hpp"
#include "model/json/story_json.hpp"

namespace {

using model::json::Reader;
using model::json::Writer;

// A failed read records a test failure with the text and message, then returns a default T, so the
// calling test keeps running and reports its own mismatches.
template <typename T>
T read_ok(std::string_view text) {
    const auto result =
        model::json::decode_document<T>(text, [](Reader& reader, T& value) { return read(reader, value); });
    EXPECT_TRUE(result) << text << ": " << (result ? "" : result.error().message());
    return result.value_or(T{});
}

template <typename T>
std::string written(const T& value) {
    Writer writer;
    write(writer, value);
    return writer.take().value();
}

TEST(StoryReaderDefaults, MissingOptionalStoryKeysTakeTheirDefaults) {
    // Only the required keys are present; every later field must come back empty or default, while
    // next_id keeps the stored 5.
    const auto story =
        read_ok<model::Story>(R"({"version":9,"title":"t","synopsis":"s","next_id":5,"chapters":[],"assets":[]})");
    EXPECT_EQ(story.visual_style, "");
    EXPECT_TRUE(story.locations.empty());
    EXPECT_TRUE(story.groups.empty());
    EXPECT_TRUE(story.timeline.empty());
    EXPECT_TRUE(story.bubble_presets.empty());
    EXPECT_EQ(story.next_id, 5u);

    // The array form: fields by position, defaults for the optional ones.
    const auto short_story = read_ok<model::Story>(R"([9,"t","s","",2,[],[]])");
    EXPECT_EQ(short_story.title, "t");
    EXPECT_EQ(short_story.next_id, 2u);
    EXPECT_TRUE(short_story.chapters.empty());
}

TEST(StoryReaderDefaults, CharacterSheets) {
    const char* asset = R"({"id":1,"name":"a","kind":"Character","notes":"","prompt":"","width":0,"height":0)";
    // A missing character key and an empty object both give the default profile.
    EXPECT_EQ(read_ok<model::Asset>(std::string(asset) + "}").character, model::CharacterProfile{});
    EXPECT_EQ(read_ok<model::Asset>(std::string(asset) + R"(,"character":{}})").character, model::CharacterProfile{});
    // Gender accepts null, a bare name, or an object keyed by the name.
    EXPECT_EQ(read_ok<model::CharacterProfile>(R"({"gender":null})").gender, std::nullopt);
    EXPECT_EQ(read_ok<model::CharacterProfile>(R"({"gender":"Female"})").gender, model::Gender::Female);
    EXPECT_EQ(read_ok<model::CharacterProfile>(R"({"gender":{"Male":null}})").gender, model::Gender::Male);
    EXPECT_EQ(read_ok<model::CharacterProfile>(R"({"active_outfit":0})").active_outfit, 0u);
    EXPECT_EQ(read_ok<model::CharacterOutfit>("{}"), model::CharacterOutfit{});
    // In array form the outfit's first position is its name.
    EXPECT_EQ(read_ok<model::CharacterOutfit>(R"(["coat"])").name, "coat");

    // The empty profile is written whole, in table order.
    EXPECT_EQ(written(model::CharacterProfile{}),
              R"({"tagline":"","role":"","age":"","gender":null,"pronouns":"","personality":"","backstory":"",)"
              R"("relationships":"","face":"","hair":"","eyes":"","skin":"","build":"","distinguishing_features":"",)"
              R"("consistency":"","avoid":"","outfits":[],"active_outfit":null,"palette":[],"references":[]})");
}

TEST(StoryReaderDefaults, TextStyles) {
    EXPECT_EQ(read_ok<model::TextStyle>("{}"), model::TextStyle{});
    // Only the font is given; shape defaults to Rounded and the tail stays disabled.
    const auto lato = read_ok<model::TextStyle>(R"({"font":"Lato"})");
    EXPECT_EQ(lato.font, model::LetteringFont::Lato);
    EXPECT_EQ(lato.shape, model::BubbleShape::Rounded);
    EXPECT_FALSE(lato.tail.enabled);
    EXPECT_EQ(read_ok<model::BubbleTail>("{}"), model::BubbleTail{});
    // The second position is cluster_id, matching the written key order checked just below.
    EXPECT_EQ(read_ok<model::TextStyle>(R"([null,5])").cluster_id, 5u);

    const std::string style_text = written(model::TextStyle{});
    // The default font is Karla, and both ids are written as null rather than omitted.
    EXPECT_EQ(style_text.rfind(R"({"preset_id":null,"cluster_id":null,"font":"Karla",)", 0), 0u);
    EXPECT_NE(style_text.find(R"("extra_tails":[]})"), std::string::npos);
    EXPECT_EQ(read_ok<model::TextStyle>(style_text), model::TextStyle{});

    // The in-memory neighbour list leaves no trace in the stored form.
    model::TextStyle drawn;
    drawn.neighbours.push_back({1.0f, 2.0f, 3.0f, 4.0f, model::BubbleShape::Shout, true});
    // A style with a neighbour writes exactly like the default, so neighbours are never stored.
    EXPECT_EQ(written(drawn), style_text);
}

TEST(StoryReaderDefaults, LayerKinds) {
    const auto text =
        read_ok<model::LayerKind>(R"({"Text":{"text":"hi","color":[0,0,0,255],"size":12,"bubble":true}})");
    ASSERT_TRUE(std::holds_alternative<model::Text>(text));
    EXPECT_EQ(std::get<model::Text>(text).style, model::TextStyle{});
    EXPECT_EQ(std::get<model::Text>(text).size, 12.0f);

    const auto glint = read_ok<model::LayerKind>(R"({"Effect":{"effect":{"Glint":{}}}})");
    EXPECT_EQ(std::get<model::Glint>(std::get<model::Effect>(glint).effect), model::Glint{});
    // Only angle is given; every other Wind field keeps its default.
    const auto wind = read_ok<model::LayerEffect>(R"({"Wind":{"angle":10}})");
    model::Wind expected_wind;
    expected_wind.angle = 10.0f;
    EXPECT_EQ(std::get<model::Wind>(wind), expected_wind);
    EXPECT_EQ(std::get<model::Motion>(read_ok<model::LayerEffect>(R"({"Motion":{}})")), model::Motion{});

    // A null clip reads as nullptr and a missing source_rect as nullopt.
    const auto image = read_ok<model::LayerKind>(R"({"Image":{"asset_id":3,"mask":[],"clip":null}})");
    EXPECT_EQ(std::get<model::Image>(image).clip, nullptr);
    EXPECT_EQ(std::get<model::Image>(image).source_rect, std::nullopt);
    // On writing, the absent clip and crop are left out instead of written as null.
    EXPECT_EQ(written(image), R"({"Image":{"asset_id":3,"mask":[]}})");

    // The unknown "extra" key is skipped without error.
    const auto shape = read_ok<model::LayerKind>(R"({"Shape":{"color":[1,2,3,4],"extra":1}})");
    EXPECT_EQ(std::get<model::Shape>(shape).color, (model::Rgba{1, 2, 3, 4}));
    EXPECT_EQ(read_ok<model::Rgba>(" [ 1 , 2 ,\n3,4 ] "), (model::Rgba{1, 2, 3, 4}));
}

TEST(StoryReaderDefaults, ClipsAndCutOutSettings) {
    // These bytes are a zlib stream that inflates to nothing, so the mask has no words.
    const auto clip =
        read_ok<model::ImageClip>(R"({"selection":{"width":1,"height":1,"bits":[120,1,3,0,0,0,0,1]},"edge":{}})");
    EXPECT_EQ(clip.edge, model::EdgeSettings{});
    ASSERT_NE(clip.selection, nullptr);
    EXPECT_TRUE(clip.selection->bits.empty());
    // Missing fields keep their defaults, so the colour is the default even though only reach was
    // given.
    EXPECT_EQ(read_ok<model::BackingSettings>(R"({"reach":3})").color, (model::Rgba{225, 230, 235, 160}));
}

TEST(StoryReaderDefaults, WorldRecords) {
    const auto location = read_ok<model::BackgroundLocation>(R"({"id":4,"name":"Harbour"})");
    EXPECT_TRUE(location.asset_ids.empty());
    EXPECT_EQ(location.profile, model::LocationProfile{});
    // A group colour is a three-channel Rgb, read from a three-element array.
    const auto group = read_ok<model::WorldGroup>(R"({"id":5,"name":"g","color":[1,2,3]})");
    EXPECT_EQ(group.color, (model::Rgb{1, 2, 3}));
    EXPECT_EQ(group.description, "");
    EXPECT_EQ(read_ok<model::ChronologyEntry>("{}"), model::ChronologyEntry{});
}

}  // namespace
