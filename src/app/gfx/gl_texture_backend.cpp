/*
 * Creates and deletes 2D RGBA8 textures in the current OpenGL context on behalf of the texture
 * service. The constructor reads the context's largest texture side and whether object labels can
 * be set. create() puts a SavedUploadState around each upload, so the texture binding, the
 * pixel-unpack buffer and the unpack settings come back when it returns. Inside that, it clears
 * old error flags, allocates, configures and fills the texture, and checks glGetError once at the
 * end. An error deletes the texture and becomes a base::Error; on success the GL name is the id.
 */
#include "app/gfx/gl_texture_backend.hpp"

// libepoxy first: it refuses to follow another GL header.
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <string>

namespace app::gfx {

namespace {

// The binding and unpack state an upload changes, put back afterwards so the
// renderer and the glass effect find the context as they left it.
class SavedUploadState {
public:
    // Reads every value before changing any. The defaults that follow make glTexImage2D read the
    // span as tightly packed client memory: with the unpack buffer unbound the pointer is a client
    // address, and RGBA8 rows are always a multiple of 4 bytes, so alignment 4 adds no padding.
    SavedUploadState() {
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture_);
        glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &unpack_buffer_);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment_);
        glGetIntegerv(GL_UNPACK_ROW_LENGTH, &row_length_);
        glGetIntegerv(GL_UNPACK_SKIP_ROWS, &skip_rows_);
        glGetIntegerv(GL_UNPACK_SKIP_PIXELS, &skip_pixels_);
        glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    }
    // Runs on every exit from create, early failures included, so the caller's texture binding is
    // back even after glDeleteTextures.
    ~SavedUploadState() {
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture_));
        glBindBuffer(GL_PIXEL_UNPACK_BUFFER, static_cast<GLuint>(unpack_buffer_));
        glPixelStorei(GL_UNPACK_ALIGNMENT, alignment_);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, row_length_);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, skip_rows_);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, skip_pixels_);
    }
    SavedUploadState(const SavedUploadState&) = delete;
    SavedUploadState& operator=(const SavedUploadState&) = delete;

private:
    GLint texture_ = 0;
    GLint unpack_buffer_ = 0;
    GLint alignment_ = 4;
    GLint row_length_ = 0;
    GLint skip_rows_ = 0;
    GLint skip_pixels_ = 0;
};

// glGetError hands back one flag per call, so the loop drains them all; the later check then sees
// only errors raised by this upload.
void clear_gl_errors() {
    while (glGetError() != GL_NO_ERROR) {
    }
}

// Any other code is printed in hex with at least four digits, so GL_INVALID_VALUE shows as 0x0501.
base::Error upload_failure(GLenum error) {
    if (error == GL_OUT_OF_MEMORY) return base::Error("Graphics memory is exhausted");
    return base::Error(fmt::format("Texture upload failed with OpenGL error 0x{:04X}", error));
}

}  // namespace

GlTextureBackend::GlTextureBackend() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    // A failed or non-positive query leaves the limit at 0. TextureService::upload then refuses
    // every texture, because any width of 1 or more exceeds it.
    max_texture_size_ = size > 0 ? static_cast<std::uint32_t>(size) : 0;
    // libepoxy reports the version times ten, so 43 means OpenGL 4.3.
    can_label_ = epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_KHR_debug");
}

base::Result<std::uint32_t> GlTextureBackend::create(const TextureUpload& upload) {
    // Declared before any GL call, so its destructor restores the state after everything else,
    // including the cleanup on failure.
    const SavedUploadState saved;
    clear_gl_errors();
    GLuint id = 0;
    glGenTextures(1, &id);
    if (id == 0) return std::unexpected(upload_failure(glGetError()));
    glBindTexture(GL_TEXTURE_2D, id);
    // A mipmap minification filter is used only when the levels will be generated.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, upload.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Capping the levels at 0 makes a texture with only level 0 complete.
    if (!upload.mipmaps) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // The uint32 sides fit GLsizei because the service has checked them against max_texture_size.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(upload.width), static_cast<GLsizei>(upload.height), 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, upload.rgba.data());
    if (upload.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    // Errors were cleared before the upload, so this one check covers every call above it,
    // glGenerateMipmap included.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        glDeleteTextures(1, &id);
        return std::unexpected(upload_failure(error));
    }
    // The length is passed explicitly because a string_view need not end in a null character.
    if (can_label_ && !upload.debug_name.empty()) {
        glObjectLabel(GL_TEXTURE, id, static_cast<GLsizei>(upload.debug_name.size()), upload.debug_name.data());
    }
    return id;
}

void GlTextureBackend::destroy(std::uint32_t id) {
    const GLuint name = id;
    glDeleteTextures(1, &name);
}

}  // namespace app::gfx
