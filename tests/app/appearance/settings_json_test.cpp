/*
 * Checks the round trip between Preferences and its JSON text, with no shared state between tests.
 * encode_preferences writes the keys in a fixed order with a two-space indent and clamps
 * out-of-range numbers. decode_preferences accepts either an object or a positional array. It
 * clamps numbers that are in range and keeps defaults for missing, unknown or non-finite values.
 * Malformed text is rejected with a two-part error whose second part carries the parser position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/appearance/settings_json.hpp"

namespace {

using app::appearance::decode_preferences;
using app::appearance::encode_preferences;
using app::appearance::Preferences;
using app::motion::MotionLevel;

// The exact string pins the key order that the array form below follows by position, and shows
// floats written with at least one decimal, so 8.0 rather than 8.
TEST(SettingsJson, DefaultsAreTenLinesWithoutAFinalNewline) {
    EXPECT_EQ(encode_preferences(Preferences{}),
              "{\n"
              "  \"glass_enabled\": true,\n"
              "  \"glass_strength\": 0.65,\n"
              "  \"motion\": \"lively\",\n"
              "  \"snap_enabled\": true,\n"
              "  \"snap_canvas\": true,\n"
              "  \"snap_objects\": true,\n"
              "  \"snap_spacing\": true,\n"
              "  \"snap_threshold_px\": 8.0\n"
              "}");
}

TEST(SettingsJson, WrittenValuesReadBackAndOutOfRangeOnesAreWrittenClamped) {
    Preferences changed;
    changed.glass_enabled = false;
    changed.glass_strength = 0.3f;
    changed.motion = MotionLevel::Calm;
    changed.snap_objects = false;
    changed.snap_threshold_px = 12.5f;
    const std::string text = encode_preferences(changed);
    // 0.3f is not exactly 0.3 in binary, so finding "0.3," shows the writer prints it as 0.3
    // rather than with its full expansion.
    EXPECT_NE(text.find("\"glass_strength\": 0.3,\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"motion\": \"calm\""), std::string::npos) << text;
    // Comparing the decoded struct with the source checks every field, including the snap flags
    // that were left untouched.
    EXPECT_EQ(decode_preferences(text), changed);

    // Out-of-range values in memory are not refused on writing but clamped: glass_strength 7.0 is
    // written as 1.0 and snap_threshold_px -1 as 3.0.
    Preferences wild;
    wild.glass_strength = 7.0f;
    wild.snap_threshold_px = -1.0f;
    wild.motion = MotionLevel::Off;
    const std::string wild_text = encode_preferences(wild);
    EXPECT_NE(wild_text.find("\"glass_strength\": 1.0,"), std::string::npos) << wild_text;
    EXPECT_NE(wild_text.find("\"snap_threshold_px\": 3.0\n"), std::string::npos) << wild_text;
    EXPECT_NE(wild_text.find("\"motion\": \"off\""), std::string::npos) << wild_text;
}

// One decode input with the three fields it should yield; the five booleans are separately
// required to stay true in every case.
struct ReadCase {
    const char* text;
    float glass_strength;
    float snap_threshold_px;
    MotionLevel motion;
};

TEST(SettingsJson, ReadingClampsNumbersAndMatchesMotionNamesExactly) {
    // Bounds traced from these cases: glass_strength is held to 0..1 (1.5 becomes 1.0, -0.5
    // becomes 0.0) and snap_threshold_px to 3..16 (40 becomes 16, 1 becomes 3), while 9.5 passes
    // unchanged. Motion names match only in lowercase, so "Calm" and "fast" leave lively.
    const std::vector<ReadCase> cases{
        {R"({"glass_strength": 1.5, "snap_threshold_px": 40})", 1.0f, 16.0f, MotionLevel::Lively},
        {R"({"snap_threshold_px": 1})", 0.65f, 3.0f, MotionLevel::Lively},
        {R"({"glass_strength": -0.5, "snap_threshold_px": 9.5})", 0.0f, 9.5f, MotionLevel::Lively},
        // Beyond the float range the number is not finite: the default holds.
        {R"({"glass_strength": 1e39, "snap_threshold_px": -1e39})", 0.65f, 8.0f, MotionLevel::Lively},
        {R"({"motion": "fast"})", 0.65f, 8.0f, MotionLevel::Lively},
        {R"({"motion": "Calm"})", 0.65f, 8.0f, MotionLevel::Lively},
        {R"({"motion": "calm"})", 0.65f, 8.0f, MotionLevel::Calm},
        {R"(  {"motion": "off", "unknown": [1, {"a": null}]}  )", 0.65f, 8.0f, MotionLevel::Off},
        {R"({})", 0.65f, 8.0f, MotionLevel::Lively},
    };
    for (const ReadCase& c : cases) {
        const auto read = decode_preferences(c.text);
        // ASSERT ends the test at the first failed read, so the field checks below never run on a
        // failed result.
        ASSERT_TRUE(read) << c.text << ": " << read.error().message();
        EXPECT_EQ(read->glass_strength, c.glass_strength) << c.text;
        EXPECT_EQ(read->snap_threshold_px, c.snap_threshold_px) << c.text;
        EXPECT_EQ(read->motion, c.motion) << c.text;
        EXPECT_TRUE(read->glass_enabled && read->snap_enabled && read->snap_canvas && read->snap_objects &&
                    read->snap_spacing)
            << c.text;
    }
}

TEST(SettingsJson, TheArrayFormHoldsTheValuesInKeyOrder) {
    // Five values fill the first five keys in written order: glass_enabled, glass_strength,
    // motion, snap_enabled, snap_canvas. Every later key keeps its default.
    const auto read = decode_preferences(R"([false, 0.25, "calm", true, false])");
    ASSERT_TRUE(read) << read.error().message();
    Preferences expected;
    expected.glass_enabled = false;
    expected.glass_strength = 0.25f;
    expected.motion = MotionLevel::Calm;
    expected.snap_canvas = false;
    EXPECT_EQ(*read, expected);
}

TEST(SettingsJson, MalformedFilesAreInvalidWithTheParserPositionAsCause) {
    const std::vector<const char*> texts{
        R"({"glass_enabled": true, "glass_enabled": false})",  // a key twice
        R"({"glass_enabled": 1})",                            // wrong type
        R"({"motion": 2})",                                   // motion must be a string
        R"({"snap_threshold_px": "8"})",
        "null",
        R"({"glass_enabled": true} x)",  // text after the closing brace
        "",
        R"({"glass_strength": 0.5)",
        R"([true, 0.5, "calm", true, true, true, true, 8.0, 1])",  // more values than keys
    };
    for (const char* text : texts) {
        const auto read = decode_preferences(text);
        ASSERT_FALSE(read) << text;
        // Every malformed input, the empty text included, must give exactly two messages: the
        // fixed headline and a parser detail naming a line and column.
        ASSERT_EQ(read.error().chain().size(), 2u) << text;
        EXPECT_EQ(read.error().headline(), "App settings file is invalid") << text;
        EXPECT_NE(read.error().chain()[1].find("line 1 column"), std::string::npos) << read.error().message();
    }
}

}  // namespace
