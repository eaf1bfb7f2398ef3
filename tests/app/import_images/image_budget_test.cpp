/*
 * Checks check_image_budget, which refuses a new image when the story already holds 4,096 assets
 * or when its bytes break the embedded-image budget. That budget is 64 MiB for one image and 496
 * MiB across the story. The asset count is checked before any byte limit. Only bytes stored under
 * ids of the story's own assets count toward the total.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/app_state.hpp"
#include "app/import_images/image_budget.hpp"

namespace {

using app::import_images::check_image_budget;

const char* const asset_limit = "This story has reached its 4,096 asset limit.";
const char* const byte_budget =
    "This image would exceed the story's 496 MB embedded-image budget. Use a smaller image or start another story.";

// Appends count assets with ids from 1000 upward. With non-null bytes, each id maps to the same
// shared buffer, so seven assets share one allocation yet count seven times.
void add_assets(app::AppState& state, std::size_t count, const story_file::ImageBytes& bytes) {
    for (std::size_t i = 0; i < count; ++i) {
        model::Asset asset;
        asset.id = 1000 + state.story.assets.size();
        state.story.assets.push_back(asset);
        if (bytes) state.image_store[asset.id] = bytes;
    }
}

// Returns an empty string when the image is accepted, otherwise the refusal's message.
std::string refusal(const app::AppState& state, std::uint64_t bytes) {
    const auto checked = check_image_budget(state, bytes);
    return checked ? "" : checked.error().message();
}

TEST(ImageBudget, TheAssetLimitComesFirst) {
    app::AppState state;
    add_assets(state, 4095, nullptr);
    EXPECT_EQ(refusal(state, 10), "");
    add_assets(state, 1, nullptr);
    EXPECT_EQ(refusal(state, 10), asset_limit);
    // Even a size far over every byte limit reports the asset limit, so the count is tested first.
    EXPECT_EQ(refusal(state, 600'000'000), asset_limit);
}

TEST(ImageBudget, OneImageMayHoldUpTo64MiB) {
    app::AppState state;
    EXPECT_EQ(refusal(state, 67'108'864), "");
    EXPECT_EQ(refusal(state, 67'108'865), byte_budget);
    // The largest uint64 value is still refused, so adding it to the stored total must not wrap
    // around into an accepted size.
    EXPECT_EQ(refusal(state, std::numeric_limits<std::uint64_t>::max()), byte_budget);
}

TEST(ImageBudget, CountsTheStoredBytesOfTheStorysAssetsOnly) {
    // Seven assets sharing one 64 MiB buffer hold 469,762,048 bytes; 50,331,648 more reach 496 MiB exactly.
    const auto full = std::make_shared<const std::vector<std::uint8_t>>(67'108'864);
    app::AppState state;
    add_assets(state, 7, full);
    state.image_store[1] = full;  // bytes no asset names are not counted
    // Exactly the remaining 50,331,648 bytes fit; one byte more does not.
    EXPECT_EQ(refusal(state, 50'331'648), "");
    EXPECT_EQ(refusal(state, 50'331'649), byte_budget);
    EXPECT_EQ(refusal(state, 1'000'000 + 50'331'648), byte_budget);  // fits alone, not with the rest
}

}  // namespace
