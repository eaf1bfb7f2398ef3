// The preview service as the frame update runs it: governor, intake and the
// failure texts moving to the status line.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include "app/app_driver.hpp"
#include "app/gfx/fake_texture_backend.hpp"
#include "app/previews/preview_state.hpp"

namespace {

using namespace std::chrono_literals;
using app::previews::PreviewKey;
using app::previews::PreviewKind;
using app::previews::PreviewReply;

class PreviewFrame : public ::testing::Test {
protected:
    void SetUp() override {
        state_ = driver_.plain_state();
        // Turning the start screen off lets the frame update reach the preview intake; the texture
        // service is swapped for one over the fake backend, so each texture the intake makes or
        // deletes is counted in log_.
        state_->start_screen = false;
        state_->textures =
            std::make_unique<app::gfx::TextureService>(std::make_unique<test_support::FakeTextureBackend>(log_));
        // The sending end stays with the test as replies_, and the receiving end becomes the
        // state's reply queue, so a test plays the worker by sending replies before a frame runs.
        auto [in, out] = base::channel<PreviewReply>();
        replies_.emplace(std::move(in));
        state_->previews.preview_replies.emplace(std::move(out));
    }

    // Marks the key pending before sending, since the intake drops replies whose key is not
    // pending. The key uses generation 0 to match a fresh state. The reply carries no bytes.
    void fail(std::uint64_t asset, std::string text) {
        const PreviewKey key{0, PreviewKind::Image, asset};
        state_->previews.pending.insert(key);
        ASSERT_TRUE(replies_->try_send({key, std::unexpected(std::move(text)), nullptr}));
    }

    test_support::AppDriver driver_;
    std::shared_ptr<test_support::FakeTextureLog> log_ = std::make_shared<test_support::FakeTextureLog>();
    std::unique_ptr<app::AppState> state_;
    std::optional<base::Sender<PreviewReply>> replies_;
};

// Three failures wait before the first frame. Each frame moves one text to the status line, oldest
// first, so after three frames the error list is empty. Each failure still leaves its own cache
// entry, so there are three.
TEST_F(PreviewFrame, FailureTextsReachTheStatusLineOneAFrameOldestFirst) {
    for (std::uint64_t asset = 1; asset <= 3; ++asset) fail(asset, "Broken " + std::to_string(asset));
    std::vector<std::string> shown;
    for (int frame = 0; frame < 3; ++frame) {
        driver_.frame(*state_);
        shown.push_back(state_->status);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Could not prepare an image preview: Broken 1",
                                               "Could not prepare an image preview: Broken 2",
                                               "Could not prepare an image preview: Broken 3"}));
    EXPECT_TRUE(state_->previews.errors.empty());
    EXPECT_EQ(state_->previews.cache.entries.size(), 3u);
}

// Two replies each past a frame's upload budget: the second waits, and the
// frame asks for the next one to take it.
TEST_F(PreviewFrame, RepliesLeftByTheUploadBudgetGetTheNextFrame) {
    // Each 2048 x 2048 bitmap has a mip chain of 22,369,620 bytes, which is past one frame's
    // upload budget. The first frame still takes the first reply and holds the second.
    for (std::uint64_t asset = 1; asset <= 2; ++asset) {
        const PreviewKey key{0, PreviewKind::Image, asset};
        state_->previews.pending.insert(key);
        ASSERT_TRUE(replies_->try_send({key, compositor::RgbaBitmap::zeroed(2048, 2048), nullptr}));
    }
    driver_.frame(*state_);
    EXPECT_EQ(log_->created, 1u);
    // A repaint due at once (0 ms) is how the frame asks for the next one to take the held reply.
    EXPECT_EQ(driver_.repaint_in(), 0ms);

    // Taking the due repaint at the driver's current time consumes the request, standing in for
    // the platform running the next frame.
    ASSERT_TRUE(driver_.gui.repaint->take_due(driver_.time->monotonic));
    driver_.frame(*state_);
    EXPECT_EQ(log_->created, 2u);
    EXPECT_TRUE(state_->previews.pending.empty());
}

// Two frames each following a 0.06 s frame are enough to lower Full to Reduced. With the quality
// lowered, the frame must schedule another repaint within 800 ms, so the governor gets frames to
// raise it again without any input.
TEST_F(PreviewFrame, SlowFramesLowerTheQualityAndKeepFramesComing) {
    driver_.previous_frame_seconds = 0.06f;
    driver_.frames(*state_, 2);
    EXPECT_EQ(state_->previews.quality, app::previews::PreviewQuality::Reduced);
    const auto next = driver_.repaint_in();
    ASSERT_TRUE(next);
    EXPECT_LE(*next, 800ms);
}

}  // namespace
