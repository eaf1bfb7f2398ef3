#include "app/previews/take_replies.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "app/previews/dispose_pixels.hpp"
#include "app/previews/preview_state.hpp"

namespace app::previews {

namespace {

constexpr std::string_view failure_prefix = "Could not prepare an image preview: ";

// The bytes a reply's texture holds with its mip chain; none for a failure.
std::uint64_t upload_cost(const PreviewReply& reply) {
    return reply.outcome ? mip_chain_bytes(reply.outcome->width, reply.outcome->height) : 0;
}

void store_failure(PreviewState& previews, const PreviewReply& reply, const std::string& cause) {
    add_preview_error(previews, std::string(failure_prefix) + cause);
    previews.cache.insert(reply.key, std::nullopt, reply.bytes, 0);
}

void store_reply(PreviewState& previews, gfx::TextureService& textures, PreviewReply& reply) {
    if (!reply.outcome) {
        store_failure(previews, reply, reply.outcome.error());
        return;
    }
    const compositor::RgbaBitmap& pixels = *reply.outcome;
    const std::uint64_t cost = upload_cost(reply);
    // Evicting before the upload keeps the textures held within the budget.
    previews.cache.make_room(reply.key, cost);
    delete_retired_textures(previews.cache, textures);
    auto texture = textures.upload({.debug_name = "inkvale-preview",
                                    .width = pixels.width,
                                    .height = pixels.height,
                                    .rgba = pixels.pixels,
                                    .mipmaps = true});
    if (!texture) {
        store_failure(previews, reply, texture.error().message());
        return;
    }
    previews.cache.insert(reply.key, *texture, reply.bytes, cost);
}

// The reply the budget held back last frame, else the queue's next.
std::optional<PreviewReply> next_reply(PreviewState& previews) {
    if (previews.held_reply) return std::exchange(previews.held_reply, std::nullopt);
    auto reply = previews.preview_replies->try_recv_unless_busy();
    if (!reply) return std::nullopt;
    return std::move(*reply);
}

}  // namespace

std::uint64_t mip_chain_bytes(std::uint32_t width, std::uint32_t height) {
    std::uint64_t w = width;
    std::uint64_t h = height;
    std::uint64_t bytes = w * h * 4;
    while (w > 1 || h > 1) {
        w = std::max<std::uint64_t>(w / 2, 1);
        h = std::max<std::uint64_t>(h / 2, 1);
        bytes += w * h * 4;
    }
    return bytes;
}

bool take_replies(PreviewState& previews, gfx::TextureService& textures) {
    // Nothing of this frame has been drawn yet and the previous frame has been
    // rendered, so what the cache let go of can be deleted at once.
    delete_retired_textures(previews.cache, textures);
    std::uint64_t uploaded = 0;
    for (std::size_t taken = 0; previews.preview_replies && taken < replies_per_frame; ++taken) {
        auto reply = next_reply(previews);
        if (!reply) break;
        // Replies of an older generation or for keys no longer asked for
        // are dropped without a trace, but still count.
        if (reply->key.generation != previews.preview_generation->load() || !previews.pending.contains(reply->key)) {
            dispose_reply(previews, std::move(*reply));
            continue;
        }
        const std::uint64_t cost = upload_cost(*reply);
        // A frame's first upload goes whatever its size, so no reply waits forever.
        if (uploaded > 0 && uploaded + cost > upload_bytes_per_frame) {
            previews.held_reply = std::move(*reply);
            break;
        }
        previews.pending.erase(reply->key);
        uploaded += cost;
        store_reply(previews, textures, *reply);
        dispose_reply(previews, std::move(*reply));
    }
    delete_retired_textures(previews.cache, textures);
    // The worker asked for a frame with this reply already, and that frame may
    // have been this one: a held reply needs another.
    return previews.held_reply.has_value();
}

}  // namespace app::previews
