/*
 * Checks that valid UTF-8 passes through path_text unchanged, and that lossy conversion replaces
 * each broken sequence with the replacement string. Three stray bytes give three replacements
 * here, and an embedded zero byte is kept as it is.
 */
#include "base/path_text.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(PathText, ValidUtf8IsKept) {
    EXPECT_EQ(base::path_text("/home/mara/Stories/Hafen \xC3\xBC.inkv"), "/home/mara/Stories/Hafen \xC3\xBC.inkv");
}

TEST(PathText, EachBrokenSequenceBecomesOneReplacementCharacter) {
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(base::path_text(std::filesystem::path("/tmp/a\xFF" "b.inkv")), "/tmp/a" + replacement + "b.inkv");
    EXPECT_EQ(base::lossy_utf8("\xE2\x82x"), replacement + "x");
    EXPECT_EQ(base::lossy_utf8("\xED\xA0\x80"), replacement + replacement + replacement);
    EXPECT_EQ(base::lossy_utf8(std::string_view("a\0b", 3)), std::string("a\0b", 3));
}

}  // namespace
