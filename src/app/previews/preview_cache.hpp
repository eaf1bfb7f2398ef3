#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "app/gfx/texture_service.hpp"
#include "app/previews/preview_key.hpp"
#include "story_file/image_store.hpp"

namespace app::previews {

struct PreviewCacheEntry {
    std::uint64_t cost = 0;  // bytes of the texture with its mip chain; 0 for a failure entry
    std::uint64_t last_use = 0;
    std::optional<gfx::Texture> texture{};  // none: the preview failed
    // The image bytes the key names, kept alive so that their identity stays theirs.
    ::story_file::ImageBytes bytes{};
};

inline constexpr std::uint64_t preview_byte_budget = 67'108'864;  // 64 MiB
inline constexpr std::uint64_t max_preview_entries = 128;

// Preview textures by key, least recently used evicted first. Textures that
// leave the cache wait in `retired` until the reply intake deletes them.
struct PreviewCache {
    std::map<PreviewKey, PreviewCacheEntry> entries;
    std::uint64_t total_bytes = 0;
    std::uint64_t byte_budget = preview_byte_budget;
    std::uint64_t max_entries = max_preview_entries;
    std::uint64_t use_counter = 0;
    std::vector<gfx::Texture> retired;

    // The entry under `key`, stamped as the most recently used; null when absent.
    const PreviewCacheEntry* get(const PreviewKey& key);
    // What insert does before it adds: removes an entry with an equal key,
    // then, unless an entry of `cost` could not be kept at all, evicts the
    // least recently used entries while `cost` more would pass the budget or
    // 128 entries are held.
    void make_room(const PreviewKey& key, std::uint64_t cost);
    // make_room, then adds the entry. An entry costing more than the whole
    // budget is not kept.
    void insert(const PreviewKey& key, std::optional<gfx::Texture> texture, ::story_file::ImageBytes bytes,
                std::uint64_t cost);
    void clear();
    void erase_if(const std::function<bool(const PreviewKey&)>& drop);

private:
    [[nodiscard]] bool keeps(std::uint64_t cost) const;
    void retire(std::map<PreviewKey, PreviewCacheEntry>::iterator entry);
};

// Deletes the retired textures at once. Only where no draw data still to be
// rendered names them: the reply intake runs after the previous frame has been
// rendered and before this one looks anything up in the cache.
void delete_retired_textures(PreviewCache& cache, gfx::TextureService& textures);

}  // namespace app::previews
