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
#include <vector>

#include "app/previews/preview_cache.hpp"
#include "app/previews/preview_key.hpp"
#include "app/previews/preview_request.hpp"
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

// How large previews may be while frames are slow.
enum class PreviewQuality : std::uint8_t { Full, Reduced, Low };

inline constexpr std::size_t request_queue_capacity = 4;
inline constexpr std::size_t reply_queue_capacity = 2;
inline constexpr std::size_t max_pending_previews = 7;
inline constexpr std::size_t max_preview_errors = 8;

// The preview service of AppState.
struct PreviewState {
    std::optional<base::Sender<PreviewRequest>> preview_requests;  // none until the worker runs
    std::optional<base::Receiver<PreviewReply>> preview_replies;   // none until the worker runs
    std::deque<std::string> errors;  // failure texts waiting for the status line, oldest first
    std::map<ImageSizeKey, ImageSize> image_sizes;
    PreviewCache cache;
    std::set<PreviewKey> pending;            // keys whose requests are with the worker
    std::optional<PreviewReply> held_reply;  // taken, but past its frame's upload budget
    // Pixels the intake is done with go to a thread that frees them (dispose_pixels.hpp).
    std::optional<base::Sender<std::vector<std::uint8_t>>> spent_pixels;
    // Shared with the worker, which drops requests and replies of older generations.
    std::shared_ptr<std::atomic<std::uint64_t>> preview_generation = std::make_shared<std::atomic<std::uint64_t>>(0);

    // The quality governor; times are seconds of the GUI's input time.
    PreviewQuality quality = PreviewQuality::Full;
    double quality_hold_until = 0.0;  // no raise before this
    double last_activity = 0.0;       // last frame with a held button or a turned wheel
    double last_tick = 0.0;           // last settle tick
    std::uint8_t slow_frames = 0;
    std::uint8_t settle_ticks = 0;  // idle ticks while the quality is lowered
};

// Queues a failure text for the status line unless eight already wait.
void add_preview_error(PreviewState& previews, std::string text);

}  // namespace app::previews
