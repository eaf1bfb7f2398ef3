/*
 * Checks uploads before handing them to the backend, and keeps the id of every live texture.
 * release moves an id from live_ to released_ for the next end_frame, while release_now deletes it
 * at once. destroy_all deletes both kinds; it runs on destruction, and in move assignment before
 * the other service's textures are taken over.
 */
#include "app/gfx/texture_service.hpp"

#include <fmt/format.h>

#include <utility>

namespace app::gfx {

TextureService::TextureService(std::unique_ptr<TextureBackend> backend) : backend_(std::move(backend)) {}

TextureService::~TextureService() { destroy_all(); }

TextureService& TextureService::operator=(TextureService&& other) noexcept {
    if (this != &other) {
        destroy_all();
        backend_ = std::move(other.backend_);
        live_ = std::move(other.live_);
        released_ = std::move(other.released_);
        // Clearing leaves the source holding no ids at all, so nothing it does later can reach
        // textures now owned here.
        other.live_.clear();
        other.released_.clear();
    }
    return *this;
}

void TextureService::destroy_all() {
    // A moved-from service has no backend; its ids went with that backend to the new owner.
    if (!backend_) return;  // moved from
    // Released ids have already left live_, so flushing them first and then deleting live_ deletes
    // each texture once.
    end_frame();
    for (const std::uint32_t id : live_) backend_->destroy(id);
    live_.clear();
}

base::Result<Texture> TextureService::upload(const TextureUpload& upload) {
    if (upload.width == 0 || upload.height == 0) return base::fail("Texture has no pixels");
    // Widening before the product keeps it from wrapping: 40000 x 40000 x 4 is 6.4 billion, beyond
    // a 32-bit value.
    if (upload.rgba.size() != static_cast<std::size_t>(upload.width) * upload.height * 4) {
        return base::fail("Texture pixels do not match its size");
    }
    const std::uint32_t limit = backend_->max_texture_size();
    if (upload.width > limit || upload.height > limit) {
        return base::fail(fmt::format("Texture of {} x {} pixels exceeds the graphics limit of {} pixels a side",
                                      upload.width, upload.height, limit));
    }
    auto id = backend_->create(upload);
    if (!id) return std::unexpected(std::move(id.error()));
    // The id becomes live only after the backend succeeds, so a failed upload leaves nothing to
    // release.
    live_.insert(*id);
    return Texture{*id, upload.width, upload.height};
}

void TextureService::release(const Texture& texture) {
    // Leaving the live set makes a second release of the same texture a no-op.
    if (live_.erase(texture.id) != 0) released_.push_back(texture.id);
}

void TextureService::release_now(const Texture& texture) {
    // erase returns 0 for none, for an unknown id or for one already released, so none of them
    // reaches the backend.
    if (live_.erase(texture.id) != 0) backend_->destroy(texture.id);
}

void TextureService::end_frame() {
    for (const std::uint32_t id : released_) backend_->destroy(id);
    released_.clear();
}

std::uint32_t TextureService::max_texture_size() const { return backend_->max_texture_size(); }

}  // namespace app::gfx
