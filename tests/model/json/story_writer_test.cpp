/*
 * Checks the exact text the JSON writer produces. A fresh story must encode as one compact line
 * with keys in field order and the built-in presets and panels fully spelled out. Floats must use
 * short notation, with .0 on whole values and null for non-finite values. Strings must escape
 * quotes, backslashes and control characters, and replace broken UTF-8. Ids near the top of the
 * 64-bit range must be written and read back exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "model/json/story_json.hpp"
#include "model/json/writer.hpp"
#include "model/new_story.hpp"

namespace {

// Writes one float on its own and returns the text; take hands back the result of writing.
std::string float_text(float value) {
    model::json::Writer writer;
    writer.write_f32(value);
    return writer.take().value();
}

// Writes one string on its own, quotes included.
std::string string_text(std::string_view text) {
    model::json::Writer writer;
    writer.write_string(text);
    return writer.take().value();
}

// The whole document is compared at once, so any change in key order, spacing or default value
// fails this test.
TEST(StoryWriter, NewStoryIsOneCompactLineInFieldOrder) {
    const model::Story story = model::new_story("X", 800, 6400);
    const std::string text = model::encode_story(story).value();

    // Built-in presets at a 800-pixel canvas keep their unscaled values.
    const auto preset = [](int id, std::string_view name, std::string_view font, std::string_view padding,
                           std::string_view spacing, bool upper) {
        // Only the id, name, font, padding, line spacing and uppercase flag differ between the
        // three built-in presets.
        return std::string("{\"id\":") + std::to_string(id) + ",\"name\":\"" + std::string(name) +
               "\",\"style\":{\"preset_id\":null,\"cluster_id\":null,\"font\":\"" + std::string(font) +
               "\",\"uppercase\":" + (upper ? "true" : "false") +
               ",\"auto_fit\":true,\"max_width\":640.0,\"modern_layout\":true,\"shape\":\"Speech\","
               "\"fill\":[255,255,255,255],\"outline\":[35,35,40,255],\"outline_width\":2.0,\"padding\":" +
               std::string(padding) + ",\"line_spacing\":" + std::string(spacing) +
               ",\"align\":\"Center\",\"tail\":{\"enabled\":true,\"tip\":[0.7,1.5],\"width\":36.0,\"bend\":0.0},"
               "\"extra_tails\":[]},\"color\":[28,31,38,255],\"size\":38.0,\"bubble\":true,\"opacity\":1.0}";
    };
    // Panels differ only in id, title and y; each is 1500.0 high with empty texts.
    const auto beat = [](int id, std::string_view title, std::string_view y) {
        return std::string("{\"id\":") + std::to_string(id) + ",\"title\":\"" + std::string(title) +
               "\",\"y\":" + std::string(y) + ",\"height\":1500.0,\"script\":\"\",\"notes\":\"\",\"prompt\":\"\"}";
    };
    // Ids 1 to 7 go to the chapter, its three panels and the three presets, which leaves next_id
    // at 8.
    const std::string expected =
        "{\"version\":9,\"title\":\"X\",\"synopsis\":\"\",\"visual_style\":\"\",\"next_id\":8,\"chapters\":["
        "{\"id\":1,\"name\":\"Chapter 01\",\"width\":800,\"height\":6400,\"panels\":[" +
        beat(2, "The opening", "200.0") + "," + beat(3, "The moment", "2000.0") + "," +
        beat(4, "What happens next", "3900.0") +
        "],\"layers\":[]}],\"assets\":[],\"locations\":[],\"groups\":[],\"timeline\":[],\"bubble_presets\":[" +
        preset(5, "Webtoon Classic", "KomikaHand", "22.0", "1.12", true) + "," +
        preset(6, "Mature", "Lato", "22.0", "1.15", false) + "," +
        preset(7, "Casual", "BalsamiqSans", "24.0", "1.2", false) + "]}";
    EXPECT_EQ(text, expected);
}

// Whole values keep a trailing .0, and large or tiny values switch to exponent form. Negative zero
// is written as 0.0, and infinities and NaN as null.
TEST(StoryWriter, FloatNotation) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"},
        {0.5f, "0.5"},
        {1.2f, "1.2"},
        {200.0f, "200.0"},
        {1500.0f, "1500.0"},
        {10000000.0f, "10000000.0"},
        {1e13f, "1e+13"},
        {1.5e-7f, "1.5e-7"},
        {0.000001f, "0.000001"},
        {123456.79f, "123456.79"},
        {4e12f, "4000000000000.0"},
        {3.4028235e38f, "3.4028235e+38"},
        {1e-45f, "1e-45"},
        {0.0f, "0.0"},
        {-0.0f, "0.0"},
        {-2.5f, "-2.5"},
        {-1e13f, "-1e+13"},
        {std::numeric_limits<float>::infinity(), "null"},
        {-std::numeric_limits<float>::infinity(), "null"},
        {std::numeric_limits<float>::quiet_NaN(), "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(float_text(c.value), c.text) << c.value;
}

TEST(StoryWriter, StringEscapes) {
    const struct {
        std::string_view text;
        const char* json;
    } cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"a\\b", "\"a\\\\b\""},
        {"tab\there", "\"tab\\there\""},
        {"\b\f\n\r", "\"\\b\\f\\n\\r\""},
        {std::string_view("\x01\x1f\0", 3), "\"\\u0001\\u001f\\u0000\""},
        {"caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x98\x80", "\"caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x98\x80\""},
        {"/ and \x7f", "\"/ and \x7f\""},
        // Broken UTF-8 (a lone continuation byte, a cut sequence) is written as U+FFFD, so the file stays readable.
        {"a\x80" "b\xe2\x9c", "\"a\xef\xbf\xbd" "b\xef\xbf\xbd\""},
    };
    // Every byte of valid UTF-8 passes through unescaped, including the slash and byte 0x7f.
    for (const auto& c : cases) EXPECT_EQ(string_text(c.text), c.json);
}

TEST(StoryWriter, LargeIdsAreWrittenAndReadExactly) {
    model::Story story = model::new_story("Ids", 800, 6400);
    story.next_id = 18446744073709551614u;
    story.chapters[0].id = 9007199254740993u;  // 2^53 + 1: not a double
    const std::string text = model::encode_story(story).value();
    // The trailing comma and brace in the searched text ensure the whole number was written, not
    // just a prefix of it.
    EXPECT_NE(text.find("\"next_id\":18446744073709551614,"), std::string::npos);
    EXPECT_NE(text.find("{\"id\":9007199254740993,"), std::string::npos);
    // Decoding must give back both ids exactly, which a pass through double would not do for 2^53
    // + 1.
    const model::Story back = model::decode_story(text).value();
    EXPECT_EQ(back.next_id, 18446744073709551614u);
    EXPECT_EQ(back.chapters[0].id, 9007199254740993u);
}

}  // namespace
