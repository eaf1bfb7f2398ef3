/*
 * Checks that reading JSON into model records fails with one exact message per fault, and that the
 * message ends with the 1-based line and column where reading stopped. error_of<T> runs
 * decode_document with a callback that forwards to the read overload for T and turns the outcome
 * into a string. A table of ErrorCase rows pairs each such reader with a text and its expected
 * message, so records of different types share one loop. The last tests build a reader from a
 * field table with UnknownKeys::Refuse. They check that such a reader refuses keys outside the
 * table and reports duplicate keys.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/json/record_reader.hpp"
#include "model/json/record_table.hpp"
#include "model/json/records_json.hpp"
#include "model/json/story_json.hpp"

namespace {

using model::json::Reader;

// The reading error of `text` read as a T, or "" when it reads.
template <typename T>
std::string error_of(std::string_view text) {
    // decode_document owns the whole text and hands the callback a Reader plus a value to fill;
    // the unqualified read picks the overload for T, so each record type needs its own read in
    // scope.
    const auto result =
        model::json::decode_document<T>(text, [](Reader& reader, T& value) { return read(reader, value); });
    // A successful read yields the empty string, so a case can only expect "" when the text must
    // read without error.
    return result ? std::string() : result.error().message();
}

// One expected refusal: which record type reads the text, the text itself, and the full message
// including its position.
struct ErrorCase {
    // A plain function pointer to an error_of instantiation, which lets rows for different record
    // types sit in one array.
    std::string (*read)(std::string_view);
    std::string text;
    std::string message;
};

// A Layer object with every field except kind; kept as a named string so the expected column can
// be computed from its length.
const std::string layer_without_kind =
    R"({"id":1,"name":"","visible":true,"locked":false,"opacity":1.0,"x":0.0,"y":0.0,"width":1.0,"height":1.0})";

// Each refusal is reported at the last character consumed when it was found. For example, in the
// first Chapter row the number 64.5 occupies columns 28 to 31, so the error names column 31.
TEST(StoryReaderErrors, EachRefusalHasItsFormAndPosition) {
    // The rows also pin down some rules. An exponent such as 1e2 counts as floating point even
    // when it is whole. An integer beyond u64 is reported as floating point. Records also read
    // from positional arrays, so an extra element is "trailing characters". For a missing field,
    // the position is the closing brace of the object.
    const ErrorCase cases[] = {
        // Wrong type, out of range.
        {error_of<model::Chapter>, R"({"id":1,"name":"c","width":64.5,"height":64,"panels":[],"layers":[]})",
         "invalid type: floating point `64.5`, expected u32 at line 1 column 31"},
        {error_of<model::Chapter>, R"({"id":1,"name":"c","width":-1,"height":64,"panels":[],"layers":[]})",
         "invalid value: integer `-1`, expected u32 at line 1 column 29"},
        {error_of<model::Chapter>, R"({"id":1,"name":"c","width":1e2})",
         "invalid type: floating point `100.0`, expected u32 at line 1 column 30"},
        {error_of<model::Chapter>, R"({"id":1,"name":"c","width":"64"})",
         "invalid type: string \"64\", expected u32 at line 1 column 31"},
        {error_of<model::Chapter>, R"({"id":18446744073709551616})",
         "invalid type: floating point `18446744073709551616.0`, expected u64 at line 1 column 26"},
        {error_of<model::Chapter>, R"({"id":1,"name":{}})", "invalid type: map, expected a string at line 1 column 16"},
        {error_of<model::Chapter>, R"({"id":1,"name":"c","width":64,"height":64,"panels":{},"layers":[]})",
         "invalid type: map, expected a sequence at line 1 column 52"},
        {error_of<model::Chapter>, "[1,\"c\",64,64,[],[],7]", "trailing characters at line 1 column 20"},
        {error_of<model::Glint>, R"({"rays":300})", "invalid value: integer `300`, expected u8 at line 1 column 11"},
        {error_of<model::Glint>, R"({"rays":true})", "invalid type: boolean `true`, expected u8 at line 1 column 12"},
        {error_of<model::Panel>, R"({"id":2,"title":"t","y":null})",
         "invalid type: null, expected f32 at line 1 column 28"},
        {error_of<model::Panel>, R"("beat")",
         "invalid type: string \"beat\", expected struct Panel at line 1 column 6"},
        {error_of<model::Layer>, "7", "invalid type: integer `7`, expected struct Layer at line 1 column 1"},
        {error_of<model::CharacterProfile>, R"({"active_outfit":-2})",
         "invalid value: integer `-2`, expected usize at line 1 column 19"},
        {error_of<model::TextStyle>, R"({"tail":{"tip":"x"}})",
         "invalid type: string \"x\", expected an array of length 2 at line 1 column 18"},
        // Fixed arrays.
        {error_of<model::LayerKind>, R"({"Shape":{}})", "missing field `color` at line 1 column 11"},
        {error_of<model::CharacterSwatch>, R"({"name":"n","color":[1,2,3,4,5]})",
         "trailing characters at line 1 column 30"},
        {error_of<model::CharacterSwatch>, R"({"name":"n","color":[1,2,3]})",
         "invalid length 3, expected an array of length 4 at line 1 column 27"},
        {error_of<model::WorldGroup>, R"({"id":1,"name":"g","color":[1,2,3,4]})",
         "trailing characters at line 1 column 35"},
        // Enumerations.
        {error_of<model::Asset>, R"({"id":1,"name":"a","kind":"character"})",
         "unknown variant `character`, expected one of `Character`, `Background`, `Image` at line 1 column 37"},
        {error_of<model::CharacterProfile>, R"({"gender":"Other"})",
         "unknown variant `Other`, expected `Female` or `Male` at line 1 column 17"},
        {error_of<model::CharacterProfile>, R"({"gender":{"Image":1}})",
         "unknown variant `Image`, expected `Female` or `Male` at line 1 column 18"},
        {error_of<model::Asset>, R"({"id":1,"name":"a","kind":{"Image":1}})",
         "invalid type: integer `1`, expected unit at line 1 column 36"},
        {error_of<model::Asset>, R"({"id":1,"name":"a","kind":{}})", "expected value at line 1 column 28"},
        {error_of<model::Asset>, R"({"id":1,"name":"a","kind":{"Image":null,"Image":null}})",
         "expected value at line 1 column 40"},
        {error_of<model::Asset>, R"({"id":1,"name":"a","kind":2})", "expected value at line 1 column 27"},
        {error_of<model::Asset>, R"({"id":1,"name":"a","kind":{2:null}})",
         "invalid type: integer `2`, expected variant identifier at line 1 column 28"},
        {error_of<model::TextStyle>, R"({"font":"Comic Neue"})",
         "unknown variant `Comic Neue`, expected one of `Lato`, `BalsamiqSans`, `KomikaHand`, `Karla`, "
         "`ComicNeue`, `PatrickHand`, `DeliusUnicase` at line 1 column 20"},
        // Tagged variants take only the object form.
        {error_of<model::LayerKind>, R"("Shape")",
         "invalid type: unit variant, expected struct variant at line 1 column 7"},
        {error_of<model::LayerKind>, R"("Circle")",
         "unknown variant `Circle`, expected one of `Effect`, `Image`, `Stroke`, `Text`, `Shape` at line 1 column 8"},
        {error_of<model::LayerEffect>, R"("Glint")",
         "invalid type: unit variant, expected newtype variant at line 1 column 7"},
        {error_of<model::LayerKind>, R"({"Text":{"text":"","color":[0,0,0,255],"size":12.0}})",
         "missing field `bubble` at line 1 column 51"},
        {error_of<model::LayerKind>, R"({"Image":[5]})",
         "invalid length 1, expected struct variant LayerKind::Image with 4 elements at line 1 column 12"},
        // Records.
        {error_of<model::Layer>, layer_without_kind,
         "missing field `kind` at line 1 column " + std::to_string(layer_without_kind.size())},
        {error_of<model::Panel>, R"({"id":2,"id":2})", "duplicate field `id` at line 1 column 12"},
        {error_of<model::Story>, R"([9,"t","s"])",
         "invalid length 4, expected struct Story with 11 elements at line 1 column 11"},
        {error_of<model::Story>, R"({"version":9,"title":"t","next_id":1,"chapters":[],"assets":[]})",
         "missing field `synopsis` at line 1 column 63"},
        // The bits of an empty mask: a zlib stream that inflates to nothing.
        {error_of<model::ImageClip>, R"({"selection":{"width":1,"height":1,"bits":[120,1,3,0,0,0,0,1]}})",
         "missing field `edge` at line 1 column 63"},
        {error_of<model::BubblePreset>, R"({"id":1,"name":"p","style":{},"color":[0,0,0,0],"size":1,"bubble":true})",
         "missing field `opacity` at line 1 column 71"},
        // Syntax, end of text, nesting.
        {error_of<model::Story>, "", "EOF while parsing a value at line 1 column 0"},
        {error_of<model::Story>, R"({"version":)", "EOF while parsing a value at line 1 column 11"},
        {error_of<model::Story>, R"({"version":9)", "EOF while parsing an object at line 1 column 12"},
        {error_of<model::Story>, R"({"version":9,"title":"ab)", "EOF while parsing a string at line 1 column 24"},
        {error_of<model::CharacterSwatch>, R"({"name":"n","color":[1,2)",
         "EOF while parsing a list at line 1 column 24"},
        {error_of<model::Story>, R"({"version" 9})", "expected `:` at line 1 column 12"},
        {error_of<model::Panel>, R"({"id":2 "title":"t"})", "expected `,` or `}` at line 1 column 9"},
        {error_of<model::CharacterSwatch>, R"({"name":"n","color":[1 2]})", "expected `,` or `]` at line 1 column 24"},
        {error_of<model::Panel>, R"({"id":2,})", "trailing comma at line 1 column 9"},
        {error_of<model::Panel>, R"({id:2})", "key must be a string at line 1 column 2"},
        {error_of<model::Panel>, R"({"id":02})", "invalid number at line 1 column 8"},
        {error_of<model::Panel>, R"({"id":2,"y":1e999})", "number out of range at line 1 column 17"},
        {error_of<model::Panel>, R"({"id":2,"skipped":1e999,"y":-1e999})", "number out of range at line 1 column 34"},
        {error_of<model::Panel>, R"({"id":2,"title":nul})", "expected ident at line 1 column 20"},
        {error_of<model::Panel>, "{\"id\":2,\"title\":\"a\\qb\"}", "invalid escape at line 1 column 20"},
        {error_of<model::Panel>, "{\"id\":2,\"title\":\"a\x01\"}",
         "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 19"},
        {error_of<model::Panel>, "{\"id\":2,\"title\":\"a\xff\"}", "invalid unicode code point at line 1 column 19"},
        {error_of<model::Panel>, "{\"id\":2,\"title\":\"\\ud800x\"}",
         "unexpected end of hex escape at line 1 column 23"},
        {error_of<model::Panel>, "{\"id\":2,\"title\":\"\\udc00\"}",
         "lone leading surrogate in hex escape at line 1 column 23"},
        {error_of<model::Panel>, "{\"id\":2,\n  \"y\": 64.5,\n  \"height\": -3e40}",
         "missing field `title` at line 3 column 18"},
        {error_of<model::Chapter>, "{\n\"width\": 64.5}",
         "invalid type: floating point `64.5`, expected u32 at line 2 column 13"},
        {error_of<model::ChronologyEntry>, R"({"chapter_id":2} x)", "trailing characters at line 1 column 18"},
        {error_of<model::Panel>, R"({"x":)" + std::string(200, '['), "recursion limit exceeded at line 1 column 133"},
    };
    // Each row is checked on its own so one failure does not hide the others; the text is streamed
    // into the failure message to identify the row.
    for (const ErrorCase& c : cases) EXPECT_EQ(c.read(c.text), c.message) << c.text;
}

// Pins the nesting limit exactly: 128 levels read, and a 129th is refused.
TEST(StoryReaderErrors, NestingUpTo128LevelsIsRead) {
    // nested(n) is an object holding n - 1 nested arrays. For example, nested(3) is {"x":[[]]}:
    // one object and two arrays make three levels.
    const auto nested = [](std::size_t levels) {
        // The record's own object is the first level.
        return R"({"x":)" + std::string(levels - 1, '[') + std::string(levels - 1, ']') + "}";
    };
    // At exactly 128 levels the text reads. The x key is unknown to ChronologyEntry and its value
    // is skipped, so skipping counts nesting too.
    EXPECT_EQ(error_of<model::ChronologyEntry>(nested(128)), "");
    // The prefix {"x": takes five columns, so the 128th bracket, which opens level 129, sits at
    // column 5 + 128 = 133. The Panel row with 200 brackets in the table above fails at the same
    // column.
    EXPECT_EQ(error_of<model::ChronologyEntry>(nested(129)), "recursion limit exceeded at line 1 column 133");
}

// decode_story must stop at the first refusal and report where it happened, not a later or summary
// error.
TEST(StoryReaderErrors, DecodeStoryReportsThePositionOfTheFirstRefusal) {
    // A default-constructed Story is encoded, so the text is whatever the writer emits for it, and
    // only the inserted key makes it invalid.
    std::string text = model::encode_story(model::Story{}).value();
    // The inserted pair lands just before the synopsis key, after the original title, so it is the
    // second title that is refused.
    text.insert(text.find("\"synopsis\""), "\"title\":\"again\",");
    const auto result = model::decode_story(text);
    ASSERT_FALSE(result);
    // As in the Panel row of the table, a duplicate is reported at the closing quote of the
    // repeated key, before its value is read.
    EXPECT_EQ(result.error().message(), "duplicate field `title` at line 1 column 31");
}

// A record read strictly, as the recovery metadata is: unknown keys are refused.
struct StrictRecord {
    // version and name are plain fields, so each must appear in the object.
    std::uint32_t version = 0;
    std::string name;
    // Declared with defaulted in the table below, so it may be absent or null and then stays an
    // empty optional.
    std::optional<std::string> path;
};

// The first name is used when the input has the wrong type; the second is used when a positional
// array has the wrong length, matching the wording of the model records' messages.
constexpr auto strict_table = model::json::make_table(
    "struct StrictRecord", "struct StrictRecord with 3 elements", model::json::field("version", &StrictRecord::version),
    model::json::field("name", &StrictRecord::name), model::json::defaulted("path", &StrictRecord::path));

// Builds the reader from the field table directly, rather than through a record's read overload.
base::Result<StrictRecord> read_strict(std::string_view text) {
    return model::json::decode_document<StrictRecord>(text, [](Reader& reader, StrictRecord& record) {
        // Refuse turns any key outside the table into an error; the readers used for stories skip
        // such keys instead.
        return model::json::read_table(reader, strict_table, record, model::json::UnknownKeys::Refuse);
    });
}

TEST(StoryReaderErrors, UnknownKeysCanBeRefused) {
    // A null path is accepted for the defaulted field and leaves the optional empty.
    const auto read = read_strict(R"({"version":1,"name":"s","path":null})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->name, "s");
    EXPECT_FALSE(read->path);

    // The unknown key is refused before its value is read and before the missing name could be
    // noticed. Its closing quote is at column 20: the key occupies columns 14 to 20.
    const auto refused = read_strict(R"({"version":1,"extra":{}})");
    ASSERT_FALSE(refused);
    // The message lists the table's keys in table order.
    EXPECT_EQ(refused.error().message(),
              "unknown field `extra`, expected one of `version`, `name`, `path` at line 1 column 20");
    // Duplicates are refused in strict mode as well. The second "name" key spans columns 25 to 30.
    EXPECT_EQ(read_strict(R"({"version":1,"name":"s","name":"t"})").error().message(),
              "duplicate field `name` at line 1 column 30");
}

}  // namespace
