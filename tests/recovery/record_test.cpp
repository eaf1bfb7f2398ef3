/*
 * Tests the JSON text form of a recovery record. encode_record writes seven keys compactly in a
 * fixed order, and decode_record reads that text back into an equal record. Decoding refuses
 * unknown, duplicate, missing, wrongly shaped or trailing input, and encoding refuses a path whose
 * bytes are not UTF-8. cut_to_characters is tested separately: it shortens a string by counting
 * characters rather than bytes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recovery/record.hpp"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

// The quoted title checks that quotes are escaped on writing. The revision is the largest
// std::uint64_t value, so the number must be written and read without losing precision.
recovery::Record sample_record() {
    recovery::Record record;
    record.session_id = "session-ab";
    record.title = "A \"quoted\" title";
    record.original_path = std::filesystem::path("/home/me/Story.inkv");
    record.saved_unix_seconds = 1'700'000'000;
    record.revision = 18'446'744'073'709'551'615u;
    record.snapshot_file = "snapshot-cd.inkv";
    return record;
}

// The expected text puts "version":1 first even though sample_record never sets it, and it has no
// spaces after colons or commas.
TEST(RecordJson, WritesSevenKeysCompactlyInOrder) {
    recovery::Record record = sample_record();
    EXPECT_EQ(*recovery::encode_record(record),
              R"({"version":1,"session_id":"session-ab","title":"A \"quoted\" title",)"
              R"("original_path":"/home/me/Story.inkv","saved_unix_seconds":1700000000,)"
              R"("revision":18446744073709551615,"snapshot_file":"snapshot-cd.inkv"})");
    // An absent path is written as an explicit null rather than being left out; a reader that
    // omits the key is tested separately.
    record.original_path.reset();
    EXPECT_THAT(*recovery::encode_record(record), HasSubstr(R"("original_path":null,)"));
}

TEST(RecordJson, ReadsBackWhatItWrites) {
    // Each case is a full round trip, once with a path and once without; EXPECT_EQ compares every
    // field of the record.
    for (bool with_path : {true, false}) {
        recovery::Record record = sample_record();
        if (!with_path) record.original_path.reset();
        const auto read = recovery::decode_record(*recovery::encode_record(record));
        ASSERT_TRUE(read) << read.error().message();
        EXPECT_EQ(*read, record);
    }
}

// Spaces, a newline and an empty title are all accepted, and a missing original_path key reads as
// no path, not as an error.
TEST(RecordJson, AbsentPathReadsAsNone) {
    const auto read = recovery::decode_record(
        R"({ "version": 1, "session_id": "session-1", "title": "", "saved_unix_seconds": 0,)"
        "\n"
        R"( "revision": 2, "snapshot_file": "snapshot-1.inkv" })");
    ASSERT_TRUE(read) << read.error().message();
    EXPECT_FALSE(read->original_path);
    EXPECT_EQ(read->revision, 2u);
}

TEST(RecordJson, RefusesWhatTheStoryRecordsWouldSkip) {
    struct Case {
        std::string text;
        std::string message_start;
    };
    // All seven keys are valid here, so each case adds exactly one fault.
    const std::string fields =
        R"("version":1,"session_id":"session-1","title":"t","original_path":null,)"
        R"("saved_unix_seconds":1,"revision":2,"snapshot_file":"snapshot-1.inkv")";
    const std::vector<Case> cases = {
        {"{" + fields + R"(,"extra":{}})",
         "unknown field `extra`, expected one of `version`, `session_id`, `title`, `original_path`, "
         "`saved_unix_seconds`, `revision`, `snapshot_file` at line 1 column "},
        {"{" + fields + R"(,"title":"t"})", "duplicate field `title` at line 1 column "},
        {R"({"version":1})", "missing field `session_id` at line 1 column "},
        {R"([1,"session-1"])", "invalid length 2, expected struct Record with 7 elements at line 1 column "},
        {"[1]", "invalid length 1, expected struct Record with 7 elements"},
        {R"("record")", "invalid type: string \"record\", expected struct Record"},
        {"{" + fields + "} x", "trailing characters"},
    };
    for (const Case& c : cases) {
        const auto read = recovery::decode_record(c.text);
        ASSERT_FALSE(read) << c.text;
        EXPECT_THAT(read.error().message(), StartsWith(c.message_start)) << c.text;
    }
}

// Encoding fails instead of writing a lossy or escaped form of the byte that is not valid UTF-8.
TEST(RecordJson, RefusesAPathThatIsNotUtf8) {
    recovery::Record record = sample_record();
    record.original_path = std::filesystem::path(std::string("/stories/\xff.inkv"));
    const auto written = recovery::encode_record(record);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().message(), "path contains invalid UTF-8 characters");
}

// 4096 two-byte characters make 8192 bytes, yet they are kept whole at a limit of 4096. Adding "x"
// makes 4097 characters, so only the "x" is dropped. In the last case the multi-byte sequence
// after "a" counts as one character, so the limit of 2 cuts "z".
TEST(RecordTitle, CutCountsCharactersNotBytes) {
    std::string accented;
    for (int i = 0; i < 4096; ++i) accented += "\xc3\xa9";  // U+00E9
    EXPECT_EQ(recovery::cut_to_characters(accented, 4096), accented);
    EXPECT_EQ(recovery::cut_to_characters(accented + "x", 4096), accented);
    EXPECT_EQ(recovery::cut_to_characters("abc", 2), "ab");
    EXPECT_EQ(recovery::cut_to_characters("a\xf0\x9f\x98\x80z", 2), "a\xf0\x9f\x98\x80");
}

}  // namespace
