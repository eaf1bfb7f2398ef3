/*
 * Checks saturating_cast from float. Fractions truncate toward zero, and values beyond the
 * target's range, infinities included, clamp to its minimum or maximum. NaN gives zero. 9.3e18
 * lies above the int64 maximum of about 9.22e18, so it clamps as well.
 */
#include "base/saturating_cast.hpp"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace {

TEST(SaturatingCast, TruncatesSaturatesAndMapsNanToZero) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(base::saturating_cast<int>(2.9f), 2);
    EXPECT_EQ(base::saturating_cast<int>(-2.9f), -2);
    EXPECT_EQ(base::saturating_cast<std::uint8_t>(300.0f), 255);
    EXPECT_EQ(base::saturating_cast<std::uint8_t>(-1.0f), 0);
    EXPECT_EQ(base::saturating_cast<std::int32_t>(inf), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(base::saturating_cast<std::int32_t>(-inf), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(base::saturating_cast<std::uint64_t>(1e30f), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(base::saturating_cast<std::int64_t>(9.3e18f), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(base::saturating_cast<int>(std::numeric_limits<float>::quiet_NaN()), 0);
}

}  // namespace
