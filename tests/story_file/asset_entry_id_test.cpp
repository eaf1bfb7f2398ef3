/*
 * Checks which entry names asset_entry_id accepts. Only "assets/<n>.bin" parses, where n is a
 * canonical decimal that is nonzero and fits in 64 bits. Zero, leading zeros, signs, overflow,
 * case changes and trailing text are all refused.
 */
#include <gtest/gtest.h>

#include "story_file/story_archive.hpp"

namespace {

TEST(AssetEntryId, OnlyCanonicalDecimalNamesCount) {
    EXPECT_EQ(story_file::asset_entry_id("assets/42.bin"), 42u);
    EXPECT_EQ(story_file::asset_entry_id("assets/18446744073709551615.bin"), 18446744073709551615u);
    for (const char* name : {"assets/0.bin", "assets/007.bin", "assets/+7.bin", "assets/.bin", "assets/7.BIN",
                             "Assets/7.bin", "assets/18446744073709551616.bin", "assets/7.bin/", "assets/-1.bin",
                             "manifest.json", "assets/7"}) {
        EXPECT_FALSE(story_file::asset_entry_id(name)) << name;
    }
}

}  // namespace
