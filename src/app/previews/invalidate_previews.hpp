#pragma once

#include <cstdint>
#include <unordered_set>

#include "app/previews/preview_state.hpp"

namespace app::previews {

// Drops every cached preview (retiring its texture), size, pending key, error
// and waiting reply, and moves the shared generation on so the worker drops
// older requests and replies.
void invalidate_previews(PreviewState& previews);

// Drops the image sizes, cache entries and pending keys of assets not in
// `used_asset_ids`; text previews name no asset and stay.
void drop_unused_asset_previews(PreviewState& previews, const std::unordered_set<std::uint64_t>& used_asset_ids);

}  // namespace app::previews
