/*
 * Clears preview state in two ways: invalidate_previews wipes every preview structure and bumps
 * the shared generation, while drop_unused_asset_previews prunes only the entries tied to assets
 * outside a given set.
 */
#include "app/previews/invalidate_previews.hpp"

#include <algorithm>
#include <utility>

#include "app/previews/dispose_pixels.hpp"

namespace app::previews {

namespace {

bool names_unused_asset(const PreviewKey& key, const std::unordered_set<std::uint64_t>& used) {
    const auto asset = key_asset_id(key);
    // Keys that name no asset, such as text previews, give false and so are kept.
    return asset && !used.contains(*asset);
}

}  // namespace

void invalidate_previews(PreviewState& previews) {
    previews.image_sizes.clear();
    previews.pending.clear();
    // The held reply's pixels go to the disposal path rather than being freed with the reply here.
    if (previews.held_reply) dispose_reply(previews, *std::exchange(previews.held_reply, std::nullopt));
    previews.cache.clear();
    previews.errors.clear();
    previews.preview_generation->fetch_add(1);
    if (previews.preview_replies) {
        while (auto reply = previews.preview_replies->try_recv()) dispose_reply(previews, std::move(*reply));
    }
}

void drop_unused_asset_previews(PreviewState& previews, const std::unordered_set<std::uint64_t>& used_asset_ids) {
    // Image size keys pair the asset id with the bytes, so first.first is the asset id.
    std::erase_if(previews.image_sizes, [&](const auto& item) { return !used_asset_ids.contains(item.first.first); });
    previews.cache.erase_if([&](const PreviewKey& key) { return names_unused_asset(key, used_asset_ids); });
    std::erase_if(previews.pending, [&](const PreviewKey& key) { return names_unused_asset(key, used_asset_ids); });
}

}  // namespace app::previews
