/*
 * Keeps preview entries in a map keyed by PreviewKey, and stamps each one from a shared counter
 * whenever it is inserted or looked up. Eviction removes the lowest stamp first. Every removal
 * goes through retire, which subtracts the entry's cost and moves its texture to `retired`.
 * delete_retired_textures releases those textures later, not while draw data may still name them.
 */
#include "app/previews/preview_cache.hpp"

#include <algorithm>
#include <utility>

namespace app::previews {

const PreviewCacheEntry* PreviewCache::get(const PreviewKey& key) {
    const auto found = entries.find(key);
    if (found == entries.end()) return nullptr;
    found->second.last_use = ++use_counter;
    return &found->second;
}

void PreviewCache::retire(std::map<PreviewKey, PreviewCacheEntry>::iterator entry) {
    // The min keeps the unsigned total from wrapping below zero.
    total_bytes -= std::min(total_bytes, entry->second.cost);
    if (entry->second.texture) retired.push_back(*entry->second.texture);
    entries.erase(entry);
}

// A max_entries of 0 turns caching off, and a cost above the whole budget can never fit.
bool PreviewCache::keeps(std::uint64_t cost) const { return max_entries != 0 && cost <= byte_budget; }

void PreviewCache::make_room(const PreviewKey& key, std::uint64_t cost) {
    // The old entry under this key is removed first, so its cost and texture neither linger nor
    // count against the new one.
    if (const auto same = entries.find(key); same != entries.end()) retire(same);
    if (!keeps(cost)) return;
    while (!entries.empty() && (total_bytes + cost > byte_budget || entries.size() >= max_entries)) {
        // min_element scans every entry for the lowest stamp.
        retire(std::ranges::min_element(entries, {}, [](const auto& item) { return item.second.last_use; }));
    }
}

void PreviewCache::insert(const PreviewKey& key, std::optional<gfx::Texture> texture, ::story_file::ImageBytes bytes,
                          std::uint64_t cost) {
    make_room(key, cost);
    if (!keeps(cost)) {
        // A texture the cache refuses still goes to `retired`, so it is released with the others.
        if (texture) retired.push_back(*texture);
        return;
    }
    total_bytes += cost;
    entries.insert_or_assign(key, PreviewCacheEntry{cost, ++use_counter, texture, std::move(bytes)});
}

void PreviewCache::clear() {
    while (!entries.empty()) retire(entries.begin());
    total_bytes = 0;
}

void PreviewCache::erase_if(const std::function<bool(const PreviewKey&)>& drop) {
    for (auto entry = entries.begin(); entry != entries.end();) {
        // The successor is taken before retire, because erasing invalidates `entry`.
        const auto next = std::next(entry);
        if (drop(entry->first)) retire(entry);
        entry = next;
    }
}

void delete_retired_textures(PreviewCache& cache, gfx::TextureService& textures) {
    for (const gfx::Texture& texture : cache.retired) textures.release_now(texture);
    cache.retired.clear();
}

}  // namespace app::previews
