#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ranges>
#include <span>

#include "app/snippet_ui/snippet_editor.hpp"
#include "model/asset.hpp"
#include "model/world.hpp"
#include "story_file/image_store.hpp"

namespace app::library_search {

// The assets a snippet can be cut from, in library order: those with image
// bytes and a width; for a background only Background assets (of the
// location `folder`, listed in its `asset_ids`, while that location exists), for a character every other kind. Lazy; the inputs must
// outlive the range.
[[nodiscard]] inline auto snippet_sources(std::span<const model::Asset> assets,
                                          const ::story_file::ImageStore& image_store,
                                          std::span<const model::BackgroundLocation> locations,
                                          snippet_ui::SnippetKind kind, std::optional<std::uint64_t> folder) {
    const model::BackgroundLocation* location = nullptr;
    if (kind == snippet_ui::SnippetKind::Background && folder) {
        for (const model::BackgroundLocation& candidate : locations) {
            if (candidate.id == *folder) location = &candidate;
        }
    }
    return assets | std::views::filter([&image_store, location, kind](const model::Asset& asset) {
               const auto bytes = image_store.find(asset.id);
               if (bytes == image_store.end() || !bytes->second || asset.width == 0) return false;
               if (kind == snippet_ui::SnippetKind::Character) return asset.kind != model::AssetKind::Background;
               if (asset.kind != model::AssetKind::Background) return false;
               return location == nullptr || std::ranges::find(location->asset_ids, asset.id) != location->asset_ids.end();
           });
}

}  // namespace app::library_search
