#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "app/previews/preview_key.hpp"
#include "base/channel.hpp"
#include "story_file/image_store.hpp"

namespace app::previews {

// An image's pixel size as read from its file header. Holding the bytes keeps
// their identity from being reused by other bytes while the entry lives.
struct ImageSize {
    ::story_file::ImageBytes bytes;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// (asset id, identity of the shared image bytes).
using ImageSizeKey = std::pair<std::uint64_t, const void*>;

struct PreviewCacheEntry {
    std::uint64_t cost = 0;  // bytes; 0 for a failure entry
    std::uint64_t last_use = 0;
};

// Preview textures by key, with the byte cost of each and their total.
struct PreviewCache {
    std::map<PreviewKey, PreviewCacheEntry> entries;
    std::uint64_t total_bytes = 0;
};

// What the preview worker answers for one request.
struct PreviewReply {
    PreviewKey key;
};

// The preview service of AppState.
struct PreviewState {
    std::optional<base::Receiver<PreviewReply>> preview_replies;  // none until the worker runs
    std::deque<std::string> errors;                               // recent preview errors, oldest first
    std::map<ImageSizeKey, ImageSize> image_sizes;
    PreviewCache cache;
    std::set<PreviewKey> pending;  // keys whose requests are with the worker
    // Shared with the worker, which drops requests and replies of older generations.
    std::shared_ptr<std::atomic<std::uint64_t>> preview_generation =
        std::make_shared<std::atomic<std::uint64_t>>(0);
};

}  // namespace app::previews
