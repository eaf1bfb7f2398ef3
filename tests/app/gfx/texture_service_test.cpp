/*
 * Tests the texture service over the fake backend, whose log the test keeps shared. The tests
 * cover what upload refuses, how release defers deletion to end_frame while release_now deletes at
 * once, and that duplicate, empty or unknown releases delete nothing extra. They also cover what
 * destruction and move assignment delete, and recovery after a failed create.
 */
#include "app/gfx/texture_service.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/gfx/fake_texture_backend.hpp"

namespace {

using app::gfx::Texture;
using app::gfx::TextureService;
using app::gfx::TextureUpload;
using test_support::FakeTextureBackend;
using test_support::FakeTextureLog;

class TextureServiceTest : public ::testing::Test {
protected:
    // Fills width * height * 4 bytes, four per RGBA pixel. If the upload fails, it returns an
    // empty Texture so a failed expectation does not stop the test.
    Texture upload(std::uint32_t width = 4, std::uint32_t height = 3, bool mipmaps = false) {
        pixels_.assign(static_cast<std::size_t>(width) * height * 4, 0x7F);
        auto texture = service_.upload({"inkvale-preview", width, height, pixels_, mipmaps});
        EXPECT_TRUE(texture.has_value());
        return texture.value_or(Texture{});
    }

    std::shared_ptr<FakeTextureLog> log_ = std::make_shared<FakeTextureLog>();
    // The service owns the backend, so the test reads what happened through the shared log.
    TextureService service_{std::make_unique<FakeTextureBackend>(log_)};
    std::vector<std::uint8_t> pixels_;
};

TEST_F(TextureServiceTest, UploadReturnsTheSizeAndAnIdImGuiCanBind) {
    const Texture texture = upload(989, 989, true);
    EXPECT_TRUE(texture.valid());
    EXPECT_EQ(texture.width, 989u);
    EXPECT_EQ(texture.height, 989u);
    // The ImGui id is the texture id carried in a pointer-sized integer.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(texture.imgui_id()), texture.id);
    ASSERT_EQ(log_->live.count(texture.id), 1u);
    const auto& made = log_->live.at(texture.id);
    EXPECT_EQ(made.debug_name, "inkvale-preview");
    EXPECT_TRUE(made.mipmaps);
    EXPECT_FALSE(Texture{}.valid());
}

TEST_F(TextureServiceTest, ReleasedTextureIsDeletedOnlyAtTheEndOfTheFrame) {
    const Texture kept = upload();
    const Texture evicted = upload();

    service_.release(evicted);
    // Deletion waits because the current frame's draw data may still use the texture.
    EXPECT_TRUE(log_->deleted.empty()) << "the frame's draw data may still name it";
    EXPECT_EQ(log_->live.size(), 2u);

    service_.end_frame();
    EXPECT_EQ(log_->deleted, std::vector<std::uint32_t>{evicted.id});
    EXPECT_EQ(log_->live.count(kept.id), 1u);

    // A second end_frame has nothing queued.
    service_.end_frame();  // nothing more to delete
    EXPECT_EQ(log_->deleted.size(), 1u);
}

TEST_F(TextureServiceTest, ReleasingTwiceNoneOrUnknownDeletesNothingExtra) {
    const Texture texture = upload();
    service_.release(texture);
    service_.release(texture);
    service_.release(Texture{});
    // The fake hands out ids from 1 upward, so id + 100 was never created. Releasing it must not
    // reach the backend, whose destroy reports unknown ids.
    service_.release(Texture{texture.id + 100, 1, 1});
    service_.end_frame();
    service_.release(texture);  // already gone
    service_.end_frame();
    EXPECT_EQ(log_->deleted, std::vector<std::uint32_t>{texture.id});
}

TEST_F(TextureServiceTest, ReleaseAfterEndFrameWaitsForTheNextOne) {
    const Texture first = upload();
    const Texture second = upload();
    service_.release(first);
    service_.end_frame();
    service_.release(second);
    EXPECT_EQ(log_->deleted, std::vector<std::uint32_t>{first.id});
    service_.end_frame();
    EXPECT_EQ(log_->deleted, (std::vector<std::uint32_t>{first.id, second.id}));
}

TEST_F(TextureServiceTest, ReleaseNowDeletesAtOnceAndOnlyOnce) {
    const Texture now = upload();
    const Texture later = upload();
    // Deletes right away, with no end_frame needed.
    service_.release_now(now);
    EXPECT_EQ(log_->deleted, std::vector<std::uint32_t>{now.id});

    service_.release(later);
    service_.release_now(later);  // already waiting for the end of the frame
    service_.release_now(now);
    service_.release_now(Texture{});
    service_.end_frame();
    // "later" is deleted once even though it was both queued and released at once, and "now" is
    // not deleted a second time.
    EXPECT_EQ(log_->deleted, (std::vector<std::uint32_t>{now.id, later.id}));
}

TEST_F(TextureServiceTest, DestroyingTheServiceDeletesLiveAndReleasedTextures) {
    {
        TextureService service(std::make_unique<FakeTextureBackend>(log_));
        std::vector<std::uint8_t> pixels(4, 0);
        const auto a = service.upload({"a", 1, 1, pixels, false});
        const auto b = service.upload({"b", 1, 1, pixels, false});
        ASSERT_TRUE(a && b);
        service.release(*a);
        // If the moved-from service deleted its textures too, the fake would see each id twice and
        // fail.
        TextureService moved(std::move(service));  // the moved-from service deletes nothing
    }
    // One texture was released and pending, the other live; destruction deletes both.
    EXPECT_EQ(log_->created, 2u);
    EXPECT_EQ(log_->deleted.size(), 2u);
    EXPECT_TRUE(log_->live.empty());
}

TEST_F(TextureServiceTest, MoveAssignmentDeletesTheTargetsTextures) {
    const Texture old_texture = upload();
    auto other_log = std::make_shared<FakeTextureLog>();
    TextureService other(std::make_unique<FakeTextureBackend>(other_log));
    std::vector<std::uint8_t> pixels(4, 0);
    const auto moved_texture = other.upload({"moved", 1, 1, pixels, false});
    ASSERT_TRUE(moved_texture);

    // Assignment deletes the target's old texture through its old backend. After that, the service
    // works through the other backend, whose log then records the moved texture's deletion.
    service_ = std::move(other);
    EXPECT_EQ(log_->deleted, std::vector<std::uint32_t>{old_texture.id});
    service_.release(*moved_texture);
    service_.end_frame();
    EXPECT_EQ(other_log->deleted, std::vector<std::uint32_t>{moved_texture->id});
}

TEST_F(TextureServiceTest, RefusesUploadsItCannotMake) {
    // Cases run in order of checks: no pixels, too few bytes for the size, then each side over the
    // 64 limit.
    log_->max_texture_size = 64;
    std::vector<std::uint8_t> wide(65u * 1u * 4u, 0);
    std::vector<std::uint8_t> tall(1u * 65u * 4u, 0);
    std::vector<std::uint8_t> short_data(3, 0);
    std::vector<std::uint8_t> fits(64u * 64u * 4u, 0);
    struct Case {
        TextureUpload upload;
        std::string message;
    };
    const std::vector<Case> cases{
        {{"empty", 0, 5, {}, false}, "Texture has no pixels"},
        {{"short", 1, 1, short_data, false}, "Texture pixels do not match its size"},
        {{"wide", 65, 1, wide, false}, "Texture of 65 x 1 pixels exceeds the graphics limit of 64 pixels a side"},
        {{"tall", 1, 65, tall, false}, "Texture of 1 x 65 pixels exceeds the graphics limit of 64 pixels a side"},
    };
    for (const auto& c : cases) {
        const auto texture = service_.upload(c.upload);
        ASSERT_FALSE(texture) << c.upload.debug_name;
        EXPECT_EQ(texture.error().message(), c.message);
    }
    // No refused upload reaches the backend.
    EXPECT_EQ(log_->created, 0u);
    EXPECT_EQ(service_.max_texture_size(), 64u);
    // A side of exactly 64 is allowed; the limit is inclusive.
    EXPECT_TRUE(service_.upload({"fits", 64, 64, fits, false}));
}

TEST_F(TextureServiceTest, BackendFailureIsReportedAndLeavesNothingToDelete) {
    log_->fail_next_create = true;
    std::vector<std::uint8_t> pixels(4, 0);
    const auto failed = service_.upload({"x", 1, 1, pixels, false});
    ASSERT_FALSE(failed);
    // The backend's message is passed through. Because the fake resets its flag, the next upload
    // succeeds.
    EXPECT_EQ(failed.error().message(), "Graphics memory is exhausted");
    const Texture next = upload();
    EXPECT_TRUE(next.valid());
}

}  // namespace
