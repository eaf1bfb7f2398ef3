/*
 * Implements the fake backend's two calls, recording each one in the log it shares with the test.
 */
#include "app/gfx/fake_texture_backend.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace test_support {

base::Result<std::uint32_t> FakeTextureBackend::create(const app::gfx::TextureUpload& upload) {
    // A requested failure happens once, then the flag resets, and no id is used up.
    if (log_->fail_next_create) {
        log_->fail_next_create = false;
        return base::fail("Graphics memory is exhausted");
    }
    const std::uint32_t id = next_id_++;
    log_->live[id] = {std::string(upload.debug_name), upload.width, upload.height, upload.mipmaps};
    ++log_->created;
    // Keeps the peak count of textures live at once.
    log_->most_live = std::max(log_->most_live, log_->live.size());
    return id;
}

void FakeTextureBackend::destroy(std::uint32_t id) {
    // A texture deleted twice, or never made, is a fault of the service.
    if (log_->live.erase(id) == 0) ADD_FAILURE() << "texture " << id << " deleted but not live";
    // Every deletion is recorded, even a faulty one.
    log_->deleted.push_back(id);
}

}  // namespace test_support
