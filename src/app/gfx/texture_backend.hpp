#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/error.hpp"

namespace app::gfx {

// RGBA8 pixels to become one texture, rows top to bottom. Whether the colour
// bytes are straight or premultiplied is the caller's business: it picks the
// blending when it draws the texture.
struct TextureUpload {
    std::string_view debug_name;  // shown by graphics debuggers
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::span<const std::uint8_t> rgba;  // width * height * 4 bytes
    bool mipmaps = false;                // linear filtering between levels too
};

// Where textures live: OpenGL in the program, a recorder in tests.
class TextureBackend {
public:
    virtual ~TextureBackend() = default;

    // Creates a texture with linear filtering and clamp-to-edge wrapping; the
    // upload has been checked against max_texture_size. Returns a non-zero id.
    [[nodiscard]] virtual base::Result<std::uint32_t> create(const TextureUpload& upload) = 0;
    virtual void destroy(std::uint32_t id) = 0;
    // The longest side a texture may have, in pixels.
    [[nodiscard]] virtual std::uint32_t max_texture_size() const = 0;
};

}  // namespace app::gfx
