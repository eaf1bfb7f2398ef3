#pragma once

#include <cstdint>

#include "app/gfx/texture_backend.hpp"

namespace app::gfx {

// Textures in the current OpenGL 3.3 (or ES 3.0) context. Construct and use it
// only while that context is current, on the UI thread.
class GlTextureBackend final : public TextureBackend {
public:
    GlTextureBackend();

    [[nodiscard]] base::Result<std::uint32_t> create(const TextureUpload& upload) override;
    void destroy(std::uint32_t id) override;
    [[nodiscard]] std::uint32_t max_texture_size() const override { return max_texture_size_; }

private:
    std::uint32_t max_texture_size_ = 0;
    bool can_label_ = false;  // glObjectLabel exists (OpenGL 4.3 or KHR_debug)
};

}  // namespace app::gfx
