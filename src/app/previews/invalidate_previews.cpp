#include "app/previews/invalidate_previews.hpp"

#include <algorithm>

namespace app::previews {

namespace {

bool names_unused_asset(const PreviewKey& key, const std::unordered_set<std::uint64_t>& used) {
    const auto asset = key_asset_id(key);
    return asset && !used.contains(*asset);
}

}  // namespace

void invalidate_previews(PreviewState& previews) {
    previews.image_sizes.clear();
    previews.pending.clear();
    previews.cache.entries.clear();
    previews.cache.total_bytes = 0;
    previews.errors.clear();
    previews.preview_generation->fetch_add(1);
    if (previews.preview_replies) {
        while (previews.preview_replies->try_recv()) {
        }
    }
}

void drop_unused_asset_previews(PreviewState& previews, const std::unordered_set<std::uint64_t>& used_asset_ids) {
    std::erase_if(previews.image_sizes,
                  [&](const auto& item) { return !used_asset_ids.contains(item.first.first); });
    std::erase_if(previews.cache.entries, [&](const auto& item) {
        if (!names_unused_asset(item.first, used_asset_ids)) return false;
        previews.cache.total_bytes -= std::min(previews.cache.total_bytes, item.second.cost);
        return true;
    });
    std::erase_if(previews.pending, [&](const PreviewKey& key) { return names_unused_asset(key, used_asset_ids); });
}

}  // namespace app::previews
