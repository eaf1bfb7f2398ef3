#pragma once

#include <imgui.h>

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "app/gfx/texture_backend.hpp"
#include "base/error.hpp"

namespace app::gfx {

// A texture owned by the TextureService; id 0 means none. A plain value: the
// service, not the handle, decides when the texture goes away.
struct Texture {
    std::uint32_t id = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    [[nodiscard]] bool valid() const { return id != 0; }
    // What ImGui's OpenGL renderer binds for this texture.
    [[nodiscard]] ImTextureID imgui_id() const {
        return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(id));
    }

    friend bool operator==(const Texture&, const Texture&) = default;
};

// Uploads and deletes every texture of the application on the UI thread. A
// texture released during a frame may still be named by that frame's draw
// data, so it is deleted only by the next end_frame(), which runs once the
// frame has been rendered.
class TextureService {
public:
    explicit TextureService(std::unique_ptr<TextureBackend> backend);
    // Deletes every texture still held: destroy the service while the
    // graphics context is current.
    ~TextureService();
    TextureService(TextureService&&) noexcept = default;
    TextureService& operator=(TextureService&& other) noexcept;
    TextureService(const TextureService&) = delete;
    TextureService& operator=(const TextureService&) = delete;

    // Refuses empty images, pixel data of the wrong length and sides above
    // max_texture_size() (larger images are drawn as tiles).
    [[nodiscard]] base::Result<Texture> upload(const TextureUpload& upload);
    // Schedules the texture's deletion for the end of the frame. Releasing
    // none, an unknown texture or one already released does nothing.
    void release(const Texture& texture);
    // Deletes the texture at once, for one that no draw data still to be
    // rendered names. Releasing none, an unknown texture or one already
    // released does nothing.
    void release_now(const Texture& texture);
    // Deletes the textures released so far. Call after the frame's draw data
    // has been rendered (or before the next frame's update begins).
    void end_frame();

    [[nodiscard]] std::uint32_t max_texture_size() const;

private:
    void destroy_all();

    std::unique_ptr<TextureBackend> backend_;
    std::unordered_set<std::uint32_t> live_;
    std::vector<std::uint32_t> released_;
};

}  // namespace app::gfx
