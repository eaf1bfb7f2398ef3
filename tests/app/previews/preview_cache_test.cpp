/*
 * Exercises PreviewCache's limits: at most 128 entries and a 64 MiB byte budget, with the least
 * recently used entry evicted first. Every evicted, replaced or refused texture is moved to
 * retired. Tests also cover make_room, which evicts ahead of an insert, replacing an entry under
 * the same key, and the use counter that hits and inserts advance.
 */
#include "app/previews/preview_cache.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using app::gfx::Texture;
using app::previews::PreviewCache;
using app::previews::PreviewKey;
using app::previews::PreviewKind;

// Keys differ only in the asset id, so each id is its own entry.
PreviewKey key(std::uint64_t asset) { return PreviewKey{0, PreviewKind::Image, asset}; }

Texture texture(std::uint32_t id) { return {id, 2, 2}; }

TEST(PreviewCache, EvictsTheLeastRecentlyUsedBeyond128Entries) {
    PreviewCache cache;
    for (std::uint32_t i = 1; i <= 128; ++i) cache.insert(key(i), texture(i), nullptr, 10);
    ASSERT_NE(cache.get(key(1)), nullptr);  // now the most recently used
    // The 129th entry pushes out key 2, the oldest once key 1 was refreshed; 128 entries of 10
    // bytes total 1280.
    cache.insert(key(129), texture(129), nullptr, 10);

    EXPECT_EQ(cache.entries.size(), 128u);
    EXPECT_NE(cache.get(key(1)), nullptr);
    EXPECT_EQ(cache.get(key(2)), nullptr);
    EXPECT_EQ(cache.retired, std::vector<Texture>{texture(2)});
    EXPECT_EQ(cache.total_bytes, 1280u);
}

TEST(PreviewCache, KeepsWithinTheByteBudget) {
    PreviewCache cache;
    cache.insert(key(1), texture(1), nullptr, 40'000'000);
    cache.insert(key(2), texture(2), nullptr, 20'000'000);
    cache.insert(key(3), texture(3), nullptr, 20'000'000);  // 80 MB would pass 64 MiB
    // 40 + 20 + 20 million passes 67108864, so key 1, the oldest, goes, leaving 40 million.
    EXPECT_EQ(cache.get(key(1)), nullptr);
    EXPECT_EQ(cache.total_bytes, 40'000'000u);

    // More than the whole budget is never kept.
    cache.insert(key(4), texture(4), nullptr, 67'108'865);
    EXPECT_EQ(cache.get(key(4)), nullptr);
    EXPECT_EQ(cache.entries.size(), 2u);
    EXPECT_EQ(cache.retired, (std::vector<Texture>{texture(1), texture(4)}));
}

TEST(PreviewCache, MakeRoomEvictsWhatInsertWouldAndAddsNothing) {
    PreviewCache cache;
    for (std::uint32_t i = 1; i <= 3; ++i) cache.insert(key(i), texture(i), nullptr, 20'000'000);
    cache.make_room(key(3), 40'000'000);  // the equal key goes first, then the oldest
    // Dropping key 3 leaves 40 million, and adding 40 million more would still pass the budget, so
    // key 1 goes too.
    EXPECT_EQ(cache.retired, (std::vector<Texture>{texture(3), texture(1)}));
    EXPECT_EQ(cache.total_bytes, 20'000'000u);

    cache.insert(key(3), texture(4), nullptr, 40'000'000);
    EXPECT_EQ(cache.retired.size(), 2u) << "the room was made already";
    EXPECT_EQ(cache.total_bytes, 60'000'000u);

    cache.make_room(key(9), 67'108'865);  // never kept: nothing is evicted for it
    EXPECT_EQ(cache.entries.size(), 2u);
}

TEST(PreviewCache, ReplacingAnEntryCorrectsTheTotal) {
    PreviewCache cache;
    cache.insert(key(1), texture(1), nullptr, 100);
    // The replaced texture is retired and its 100 bytes leave the total.
    cache.insert(key(1), std::nullopt, nullptr, 0);  // now a failure entry
    EXPECT_EQ(cache.total_bytes, 0u);
    ASSERT_NE(cache.get(key(1)), nullptr);
    EXPECT_FALSE(cache.get(key(1))->texture);
    EXPECT_EQ(cache.retired, std::vector<Texture>{texture(1)});
}

TEST(PreviewCache, HitsStampTheUse) {
    PreviewCache cache;
    cache.insert(key(1), texture(1), nullptr, 1);
    cache.insert(key(2), texture(2), nullptr, 1);
    // The two inserts stamp 1 and 2 and this hit stamps 3; the miss below leaves the counter at 3.
    EXPECT_EQ(cache.get(key(1))->last_use, 3u);
    EXPECT_EQ(cache.get(key(3)), nullptr);
    EXPECT_EQ(cache.use_counter, 3u);
}

}  // namespace
