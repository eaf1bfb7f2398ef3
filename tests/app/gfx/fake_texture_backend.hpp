#pragma once

// A texture backend without a graphics context for headless tests: it hands
// out ids and records what was created and deleted.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/gfx/texture_backend.hpp"

namespace test_support {

struct FakeTexture {
    std::string debug_name;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool mipmaps = false;
};

// What the fake saw; shared with the test, since the service owns the backend.
struct FakeTextureLog {
    std::map<std::uint32_t, FakeTexture> live;  // by id
    std::vector<std::uint32_t> deleted;         // ids in deletion order
    std::size_t created = 0;
    std::size_t most_live = 0;  // the most textures live at one time
    std::uint32_t max_texture_size = 8192;
    bool fail_next_create = false;  // the next create reports running out of graphics memory
};

class FakeTextureBackend final : public app::gfx::TextureBackend {
public:
    explicit FakeTextureBackend(std::shared_ptr<FakeTextureLog> log = std::make_shared<FakeTextureLog>())
        : log_(std::move(log)) {}

    [[nodiscard]] base::Result<std::uint32_t> create(const app::gfx::TextureUpload& upload) override;
    void destroy(std::uint32_t id) override;
    [[nodiscard]] std::uint32_t max_texture_size() const override { return log_->max_texture_size; }

private:
    std::shared_ptr<FakeTextureLog> log_;
    std::uint32_t next_id_ = 1;
};

}  // namespace test_support
