// libepoxy first: it refuses to follow another GL header.
#include <epoxy/gl.h>

#include <algorithm>
#include <mutex>

#include "app/glass/glass_build.hpp"
#include "app/glass/glass_paint.hpp"

namespace app::glass {

namespace {

// Bounds the wait for a lost context that keeps reporting errors.
constexpr int max_pending_errors = 32;

// The OpenGL state the blur changes, read before and put back after.
class SavedState {
public:
    // Reads every piece of OpenGL state the blur changes. The active texture unit is read first
    // and then switched to unit 0, so the texture and sampler bindings read here belong to unit 0,
    // the unit the blur binds its work textures to.
    SavedState() {
        glGetIntegerv(GL_ACTIVE_TEXTURE, &active_texture_);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_VIEWPORT, viewport_);
        glGetIntegerv(GL_SCISSOR_BOX, scissor_box_);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_framebuffer_);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw_framebuffer_);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertex_array_);
        glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &unpack_buffer_);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture_);
        glGetIntegerv(GL_SAMPLER_BINDING, &sampler_);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blend_source_rgb_);
        glGetIntegerv(GL_BLEND_DST_RGB, &blend_destination_rgb_);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blend_source_alpha_);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blend_destination_alpha_);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &blend_equation_rgb_);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blend_equation_alpha_);
        scissor_test_ = glIsEnabled(GL_SCISSOR_TEST);
        blend_ = glIsEnabled(GL_BLEND);
    }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;
    // Puts the saved state back in a fixed order. Unit 0 is selected again before its texture and
    // sampler are rebound, and only then is the saved active unit restored. The destructor runs on
    // every return from paint_glass_callback once `saved` exists, including the returns for a
    // multisampled target and after make_unavailable.
    ~SavedState() {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read_framebuffer_));
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw_framebuffer_));
        glUseProgram(static_cast<GLuint>(program_));
        glBindVertexArray(static_cast<GLuint>(vertex_array_));
        glBindBuffer(GL_PIXEL_UNPACK_BUFFER, static_cast<GLuint>(unpack_buffer_));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture_));
        glBindSampler(0, static_cast<GLuint>(sampler_));
        glActiveTexture(static_cast<GLenum>(active_texture_));
        glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
        glScissor(scissor_box_[0], scissor_box_[1], scissor_box_[2], scissor_box_[3]);
        glBlendEquationSeparate(static_cast<GLenum>(blend_equation_rgb_), static_cast<GLenum>(blend_equation_alpha_));
        glBlendFuncSeparate(static_cast<GLenum>(blend_source_rgb_), static_cast<GLenum>(blend_destination_rgb_),
                            static_cast<GLenum>(blend_source_alpha_), static_cast<GLenum>(blend_destination_alpha_));
        set_enabled(GL_SCISSOR_TEST, scissor_test_);
        set_enabled(GL_BLEND, blend_);
    }

    // The framebuffer bound for drawing when the callback began. The blur reads from it and draws
    // its result back into it.
    [[nodiscard]] GLuint draw_framebuffer() const { return static_cast<GLuint>(draw_framebuffer_); }

private:
    static void set_enabled(GLenum capability, GLboolean enabled) {
        if (enabled) {
            glEnable(capability);
        } else {
            glDisable(capability);
        }
    }

    GLint active_texture_ = GL_TEXTURE0;
    GLint viewport_[4] = {};
    GLint scissor_box_[4] = {};
    GLint read_framebuffer_ = 0;
    GLint draw_framebuffer_ = 0;
    GLint program_ = 0;
    GLint vertex_array_ = 0;
    GLint unpack_buffer_ = 0;
    GLint texture_ = 0;
    GLint sampler_ = 0;
    GLint blend_source_rgb_ = GL_ONE;
    GLint blend_destination_rgb_ = GL_ZERO;
    GLint blend_source_alpha_ = GL_ONE;
    GLint blend_destination_alpha_ = GL_ZERO;
    GLint blend_equation_rgb_ = GL_FUNC_ADD;
    GLint blend_equation_alpha_ = GL_FUNC_ADD;
    GLboolean scissor_test_ = GL_FALSE;
    GLboolean blend_ = GL_FALSE;
};

// epoxy_gl_version reports major * 10 + minor, so 3.3 arrives as 33. Desktop OpenGL needs 3.3 and
// OpenGL ES needs 3.0.
bool context_supports_glass() {
    const int version = epoxy_gl_version();  // major * 10 + minor
    return epoxy_is_desktop_gl() ? version >= 33 : version >= 30;
}

// Grows both work textures to hold (width, height) texels; false when a
// framebuffer is incomplete.
bool ensure_work_size(GlassReady& ready, const WorkSize& needed) {
    // The work textures never shrink. They are kept whenever both sides are already large enough.
    if (ready.work_width >= needed.width && ready.work_height >= needed.height) return true;
    // Each side grows to the larger of the current and needed size. For example, 1000x200 held and
    // 300x900 needed gives 1000x900. If that product is above max_work_texels, only 300x900 is
    // allocated. The cast to int64 keeps the product from overflowing int.
    WorkSize size{std::max(ready.work_width, needed.width), std::max(ready.work_height, needed.height)};
    if (static_cast<std::int64_t>(size.width) * size.height > max_work_texels) size = needed;
    // With a pixel unpack buffer bound, the null data pointer of glTexImage2D would be read as an
    // offset into that buffer. Unbinding it makes the call allocate storage without uploading
    // anything.
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    // Both textures are reallocated at the same size and reattached to their framebuffers. An
    // incomplete framebuffer returns false before the new size is recorded.
    for (const auto& [texture, framebuffer] :
         {std::pair{ready.texture_a, ready.framebuffer_a}, std::pair{ready.texture_b, ready.framebuffer_b}}) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
    }
    ready.work_width = size.width;
    ready.work_height = size.height;
    return true;
}

// Sets the uniforms of one pass, always sampling texture unit 0. The origin and extent pick the
// region read, in texture coordinates. The panel size and radius in pixels shape the mask. The
// step is the tap offset in texture coordinates, with one axis left at zero in each pass.
void set_pass_uniforms(const GlassReady& ready, float origin_x, float origin_y, float extent_x, float extent_y,
                       float panel_x, float panel_y, float radius, float step_x, float step_y) {
    glUniform1i(ready.u_texture, 0);
    glUniform2f(ready.u_origin, origin_x, origin_y);
    glUniform2f(ready.u_extent, extent_x, extent_y);
    glUniform2f(ready.u_panel, panel_x, panel_y);
    glUniform1f(ready.u_radius, radius);
    glUniform2f(ready.u_step, step_x, step_y);
}

// The two blur passes; false after an OpenGL error or an incomplete framebuffer.
bool blur(GlassReady& ready, const GlassPlan& plan, const GlassPaint& paint, float pixels_per_point,
          GLuint target_framebuffer) {
    // Unbinding any sampler from unit 0 lets the textures' own linear filtering and clamp-to-edge
    // wrapping apply.
    glBindSampler(0, 0);
    // After this call, width and height are the whole work texture, which can be larger than
    // plan.work. The blit scales the sampled region to fill it.
    if (!ensure_work_size(ready, plan.work)) return false;
    const GLint width = ready.work_width;
    const GLint height = ready.work_height;
    const PixelRect& sample = plan.sample;
    const PixelRect& panel = plan.panel;

    // A quarter-size copy of the sampled region into texture A.
    glDisable(GL_SCISSOR_TEST);
    // The scissor test would cut the blit and the horizontal pass, and blending would mix stale
    // texels into B. Both passes write every pixel unchanged.
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, ready.framebuffer_a);
    glBlitFramebuffer(sample.x, sample.y, sample.x + sample.width, sample.y + sample.height, 0, 0, width, height,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);

    // Tap spacing grows with strength, from 1 point at 0 to 6 points at 1, then is converted to
    // pixels. For example, strength 0.5 at 2 pixels per point gives 7 pixels. Divided by a
    // 700-pixel sample width, that is a step of 0.01 in texture coordinates.
    const float reach = (1.0f + 5.0f * paint.strength) * pixels_per_point;
    const auto sample_width = static_cast<float>(sample.width);
    const auto sample_height = static_cast<float>(sample.height);

    // Horizontal pass: A into B, no mask.
    glUseProgram(ready.program);
    glBindVertexArray(ready.vertex_array);
    glBindTexture(GL_TEXTURE_2D, ready.texture_a);
    // Origin (0, 0) with extent (1, 1) reads all of texture A, and the step runs only along x.
    set_pass_uniforms(ready, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, reach / sample_width, 0.0f);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, ready.framebuffer_b);
    glViewport(0, 0, width, height);
    // Each pass draws a single triangle of three vertices into the current viewport.
    glDrawArrays(GL_TRIANGLES, 0, 3);

    // Vertical pass: B onto the surface, masked to its rounded rectangle and
    // blended as premultiplied colour.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target_framebuffer);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Colour is src + dst * (1 - srcAlpha), as for premultiplied colour. Alpha becomes srcAlpha *
    // (1 - dstAlpha) + dstAlpha, so the target's alpha only rises where it was not already opaque.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_ONE);
    glEnable(GL_SCISSOR_TEST);
    // The plan's scissor bounds what may be written. The viewport is the panel's rectangle, so the
    // pass's triangle covers exactly the panel.
    glScissor(plan.scissor.x, plan.scissor.y, plan.scissor.width, plan.scissor.height);
    glViewport(panel.x, panel.y, panel.width, panel.height);
    const auto panel_width = static_cast<float>(panel.width);
    const auto panel_height = static_cast<float>(panel.height);
    // The corner radius in pixels cannot exceed half the shorter side, and a negative radius
    // becomes 0. For example, 12 points at 2 pixels per point is 24 pixels, but a 40x30 panel
    // limits it to 15.
    const float radius =
        std::min(std::max(paint.radius, 0.0f) * pixels_per_point, 0.5f * std::min(panel_width, panel_height));
    glBindTexture(GL_TEXTURE_2D, ready.texture_b);
    // The panel's place inside the sampled region, as fractions of that region, so only the part
    // of B behind the panel is read. For example, a sample at x 100 and 400 wide with a panel at x
    // 150 and 200 wide gives an origin of 0.125 and an extent of 0.5.
    set_pass_uniforms(ready, static_cast<float>(panel.x - sample.x) / sample_width,
                      static_cast<float>(panel.y - sample.y) / sample_height, panel_width / sample_width,
                      panel_height / sample_height, panel_width, panel_height, radius, 0.0f, reach / sample_height);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // A single error check covers both passes. The caller has already drained any errors left by
    // earlier drawing.
    return glGetError() == GL_NO_ERROR;
}

// Deletes the OpenGL objects when they were built, then marks the renderer unavailable. Every
// later callback then returns at its first state check.
void make_unavailable(GlassRenderer& renderer) {
    if (const GlassReady* ready = std::get_if<GlassReady>(&renderer.state)) delete_glass_objects(*ready);
    renderer.state = GlassUnavailable{};
}

}  // namespace

// Steps for one surface: plan the paint, lock the renderer, give up if it is unavailable or the
// context is too old, drain old errors, save state, build on first use, skip multisampled targets,
// then blur. A failed blur disables glass for good.
void paint_glass_callback(const GlassPaint& paint, const PaintInfo& info) {
    const std::optional<GlassPlan> plan = plan_glass_paint(info);
    // Nothing is painted without a plan or a renderer, and the lock is not taken.
    if (!plan || !paint.renderer) return;

    GlassRenderer& renderer = *paint.renderer;
    // The mutex guards renderer.state, which build_glass and make_unavailable replace.
    const std::lock_guard lock(renderer.mutex);
    if (std::holds_alternative<GlassUnavailable>(renderer.state)) return;
    // No OpenGL state has been changed at this point, so the renderer is marked unavailable
    // without saving or restoring anything.
    if (!context_supports_glass()) {
        renderer.state = GlassUnavailable{};
        return;
    }
    // Errors left by earlier drawing are not the blur's.
    for (int i = 0; i < max_pending_errors && glGetError() != GL_NO_ERROR; ++i) {
    }

    // State is saved before build_glass runs, so any bindings the build leaves behind are undone
    // as well.
    const SavedState saved;
    if (std::holds_alternative<GlassNotBuilt>(renderer.state)) build_glass(renderer);
    GlassReady* ready = std::get_if<GlassReady>(&renderer.state);
    if (!ready) return;
    // OpenGL refuses a scaled blit out of a multisampled framebuffer. Such targets are skipped
    // without a blur, and the renderer stays ready.
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    if (samples > 0) return;
    if (!blur(*ready, *plan, paint, info.pixels_per_point, saved.draw_framebuffer())) make_unavailable(renderer);
}

}  // namespace app::glass
