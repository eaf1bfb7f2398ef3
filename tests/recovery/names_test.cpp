/*
 * Tests the recovery naming helpers. format_token writes the time as 32 zero-padded hex digits,
 * then the process and counter values in unpadded hex, joined by hyphens, with a time before 1970
 * written as zero. unique_token gives a distinct token on each call. is_session_name and
 * is_snapshot_name accept "session-" or "snapshot-...inkv" around 1 to 96 hex digits and hyphens,
 * matched byte for byte, case included.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recovery/names.hpp"

namespace {

TEST(RecoveryToken, WritesTimeProcessAndCounterInHex) {
    // 0x123 is padded to 32 digits, while 0xabc and 0x10 keep only their own digits.
    EXPECT_EQ(recovery::format_token(0x123, 0xabc, 0x10), "00000000000000000000000000000123-abc-10");
    EXPECT_EQ(recovery::format_token(0, 7, 0), "00000000000000000000000000000000-7-0");
}

TEST(RecoveryToken, ClockBefore1970CountsAsZero) {
    // A negative time is clamped to zero rather than wrapping around.
    EXPECT_EQ(recovery::format_token(-1'000'000'000, 0x2a, 3), std::string(32, '0') + "-2a-3");
}

TEST(RecoveryToken, FreshTokensDifferAndFormValidNames) {
    const std::string first = recovery::unique_token();
    const std::string second = recovery::unique_token();
    EXPECT_NE(first, second);
    for (const std::string& token : {first, second}) {
        // 36 is the smallest length a token can have: 32 time digits, two hyphens and one digit
        // each for the other two values.
        EXPECT_GE(token.size(), 36u);
        EXPECT_LE(token.size(), 58u);
        EXPECT_EQ(token.find_first_not_of("0123456789abcdef-"), std::string::npos) << token;
        EXPECT_EQ(token[32], '-');
        EXPECT_TRUE(recovery::is_session_name("session-" + token));
        EXPECT_TRUE(recovery::is_snapshot_name("snapshot-" + token + ".inkv"));
    }
}

TEST(RecoveryNames, RecogniseSessionNamesByteForByte) {
    struct Case {
        std::string name;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"session-a", true},
        {"session-0123-ABCDEF-abcdef", true},
        {"session-" + std::string(96, 'f'), true},
        {"session-" + std::string(97, 'f'), false},
        {"session-", false},
        {"session-ab_1", false},
        {"session-g", false},
        {"Session-1", false},
        {"session1", false},
        {"xsession-1", false},
        {"session-1 ", false},
    };
    // A trailing space, a capital "S" or a missing hyphen each make the name fail.
    for (const Case& c : cases) EXPECT_EQ(recovery::is_session_name(c.name), c.accepted) << c.name;
}

TEST(RecoveryNames, RecogniseSnapshotNamesByteForByte) {
    struct Case {
        std::string name;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"snapshot-1.inkv", true},
        {"snapshot-" + std::string(96, 'A') + ".inkv", true},
        {"snapshot-" + std::string(97, 'A') + ".inkv", false},
        {"snapshot-.inkv", false},
        {"snapshot-1.INKV", false},
        {"snapshot1.inkv", false},
        {"snapshot-1.inkv.tmp", false},
        {"snapshot-1", false},
        {"current.json", false},
        {"snapshot-../x.inkv", false},
    };
    for (const Case& c : cases) EXPECT_EQ(recovery::is_snapshot_name(c.name), c.accepted) << c.name;
}

}  // namespace
