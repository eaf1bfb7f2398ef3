#include "app/previews/take_replies.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/gfx/fake_texture_backend.hpp"
#include "app/previews/invalidate_previews.hpp"
#include "app/previews/preview_state.hpp"
#include "app/previews/preview_test_support.hpp"

namespace {

using app::previews::mip_chain_bytes;
using app::previews::PreviewKey;
using app::previews::PreviewKind;
using app::previews::PreviewReply;
using app::previews::take_replies;
using compositor::RgbaBitmap;

// A preview state whose replies come from the test, and a texture service
// whose fake backend records what was made and deleted.
class TakeRepliesTest : public ::testing::Test {
protected:
    TakeRepliesTest() {
        auto [in, out] = base::channel<PreviewReply>();
        replies_.emplace(std::move(in));
        previews_.preview_replies.emplace(std::move(out));
    }

    PreviewKey pending_key(std::uint32_t edge) {
        PreviewKey key = app::previews::image_key(0, 5, bytes_, {}, edge);
        previews_.pending.insert(key);
        return key;
    }

    void reply(const PreviewKey& key, std::uint32_t width, std::uint32_t height) {
        ASSERT_TRUE(replies_->try_send({key, RgbaBitmap::zeroed(width, height), bytes_}));
    }

    void fail(const PreviewKey& key, std::string text) {
        ASSERT_TRUE(replies_->try_send({key, std::unexpected(std::move(text)), bytes_}));
    }

    std::shared_ptr<test_support::FakeTextureLog> log_ = std::make_shared<test_support::FakeTextureLog>();
    app::gfx::TextureService textures_{std::make_unique<test_support::FakeTextureBackend>(log_)};
    app::previews::PreviewState previews_;
    std::optional<base::Sender<PreviewReply>> replies_;
    ::story_file::ImageBytes bytes_ =
        std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3});
};

TEST(MipChainBytes, CountsEveryLevelDownToOnePixel) {
    EXPECT_EQ(mip_chain_bytes(1, 1), 4u);
    EXPECT_EQ(mip_chain_bytes(3, 3), 40u);  // 3x3 + 1x1
    EXPECT_EQ(mip_chain_bytes(4, 1), 28u);  // 4x1 + 2x1 + 1x1
    EXPECT_EQ(mip_chain_bytes(2048, 2048), 22'369'620u);
}

TEST_F(TakeRepliesTest, TurnsAPendingReplyIntoAMipmappedPreviewTexture) {
    const PreviewKey key = pending_key(64);
    reply(key, 3, 3);
    take_replies(previews_, textures_);

    EXPECT_TRUE(previews_.pending.empty());
    const auto* entry = previews_.cache.get(key);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->texture);
    EXPECT_EQ(entry->cost, 40u);
    EXPECT_EQ(entry->bytes, bytes_);
    EXPECT_EQ(previews_.cache.total_bytes, 40u);
    const auto& made = log_->live.at(entry->texture->id);
    EXPECT_EQ(made.debug_name, "inkvale-preview");
    EXPECT_TRUE(made.mipmaps);
    EXPECT_EQ(made.width, 3u);
}

TEST_F(TakeRepliesTest, TakesTwoRepliesAFrameAndAStaleOneCounts) {
    const PreviewKey a = pending_key(10);
    const PreviewKey b = pending_key(11);
    const PreviewKey c = pending_key(12);
    reply(a, 2, 2);
    reply(app::previews::image_key(9, 5, bytes_, {}, 10), 2, 2);  // another generation
    reply(b, 2, 2);
    reply(c, 2, 2);

    take_replies(previews_, textures_);
    EXPECT_EQ(previews_.cache.entries.size(), 1u);
    take_replies(previews_, textures_);
    EXPECT_EQ(previews_.cache.entries.size(), 3u);
    EXPECT_TRUE(previews_.pending.empty());
    EXPECT_EQ(log_->created, 3u);
}

// A frame takes its first reply however large, and holds one that would pass
// its upload budget for the next frame; it says so, as that reply needs a frame.
// 2048 x 2048 is past the budget, 2 x 2 and 1024 x 1024 within it.
TEST_F(TakeRepliesTest, StopsAtTheFramesUploadBudgetAndSaysSo) {
    ASSERT_GT(mip_chain_bytes(2048, 2048), app::previews::upload_bytes_per_frame);
    ASSERT_LT(mip_chain_bytes(1024, 1024) + mip_chain_bytes(2, 2), app::previews::upload_bytes_per_frame);
    const std::uint32_t sides[] = {2048, 2048, 1024, 2, 2};
    for (std::uint32_t i = 0; i < std::size(sides); ++i) reply(pending_key(10 + i), sides[i], sides[i]);
    struct Frame {
        std::size_t created;  // textures made so far
        bool more;            // the budget stopped the intake
    };
    const Frame frames[] = {{1, true}, {2, true}, {4, false}, {5, false}, {5, false}};
    for (std::size_t frame = 0; frame < std::size(frames); ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(take_replies(previews_, textures_), frames[frame].more);
        EXPECT_EQ(log_->created, frames[frame].created);
    }
    EXPECT_TRUE(previews_.pending.empty());
}

TEST_F(TakeRepliesTest, AHeldReplyIsDroppedWhenThePreviewsAreInvalidated) {
    reply(pending_key(20), 2048, 2048);
    reply(pending_key(21), 1024, 1024);
    ASSERT_TRUE(take_replies(previews_, textures_));  // the second is held
    app::previews::invalidate_previews(previews_);
    EXPECT_FALSE(take_replies(previews_, textures_));
    EXPECT_EQ(log_->created, 1u);
    EXPECT_TRUE(previews_.cache.entries.empty());
}

TEST_F(TakeRepliesTest, DropsRepliesWhoseKeyIsNotPending) {
    reply(app::previews::image_key(0, 5, bytes_, {}, 10), 2, 2);
    take_replies(previews_, textures_);
    EXPECT_TRUE(previews_.cache.entries.empty());
    EXPECT_EQ(log_->created, 0u);
}

TEST_F(TakeRepliesTest, FailuresBecomeFailureEntriesAndAtMostEightTexts) {
    for (std::uint32_t i = 0; i < 9; ++i) fail(pending_key(100 + i), "Broken " + std::to_string(i));
    for (int frame = 0; frame < 5; ++frame) take_replies(previews_, textures_);

    ASSERT_EQ(previews_.errors.size(), 8u);
    EXPECT_EQ(previews_.errors.front(), "Could not prepare an image preview: Broken 0");
    EXPECT_EQ(previews_.errors.back(), "Could not prepare an image preview: Broken 7");
    EXPECT_EQ(previews_.cache.entries.size(), 9u);  // the ninth is cached all the same
    const auto* ninth = previews_.cache.get(app::previews::image_key(0, 5, bytes_, {}, 108));
    ASSERT_NE(ninth, nullptr);
    EXPECT_FALSE(ninth->texture);
    EXPECT_EQ(ninth->cost, 0u);
    EXPECT_EQ(log_->created, 0u);
}

TEST_F(TakeRepliesTest, AnUploadTheGraphicsRefusesIsAFailure) {
    const PreviewKey key = pending_key(64);
    log_->fail_next_create = true;
    reply(key, 4, 4);
    take_replies(previews_, textures_);
    ASSERT_EQ(previews_.errors.size(), 1u);
    EXPECT_TRUE(previews_.errors.front().starts_with("Could not prepare an image preview: "));
    ASSERT_NE(previews_.cache.get(key), nullptr);
    EXPECT_FALSE(previews_.cache.get(key)->texture);
}

// The intake runs before the frame draws anything, so a texture the cache
// lets go of is deleted before the upload that replaces it: the textures held
// never pass the cache's budget.
TEST_F(TakeRepliesTest, AReplyEvictsBeforeItsUpload) {
    previews_.cache.byte_budget = 2 * mip_chain_bytes(2, 2);
    const PreviewKey first = pending_key(1);
    reply(first, 2, 2);
    reply(pending_key(2), 2, 2);
    take_replies(previews_, textures_);
    const std::uint32_t evicted = previews_.cache.entries.at(first).texture->id;  // read without a use

    reply(pending_key(3), 2, 2);
    reply(pending_key(4), 2, 2);
    take_replies(previews_, textures_);
    EXPECT_EQ(previews_.cache.get(first), nullptr);
    EXPECT_EQ(log_->deleted.size(), 2u);
    EXPECT_EQ(log_->deleted.front(), evicted);
    EXPECT_EQ(log_->created, 4u);
    EXPECT_EQ(log_->most_live, 2u);
    EXPECT_EQ(previews_.cache.total_bytes, 2 * mip_chain_bytes(2, 2));
}

TEST_F(TakeRepliesTest, InvalidationDrainsEverythingAndRetiresItsTextures) {
    const PreviewKey shown = pending_key(1);
    reply(shown, 2, 2);
    take_replies(previews_, textures_);
    const PreviewKey waiting = pending_key(2);
    reply(waiting, 2, 2);
    previews_.errors.push_back("Could not prepare an image preview: old");

    app::previews::invalidate_previews(previews_);
    EXPECT_EQ(previews_.preview_generation->load(), 1u);
    EXPECT_TRUE(previews_.cache.entries.empty());
    EXPECT_EQ(previews_.cache.total_bytes, 0u);
    EXPECT_TRUE(previews_.pending.empty());
    EXPECT_TRUE(previews_.errors.empty());
    EXPECT_TRUE(previews_.image_sizes.empty());
    EXPECT_EQ(previews_.preview_replies->try_recv().error(), base::RecvError::Empty);

    // The texture drawn this frame goes with the next frame's intake.
    EXPECT_TRUE(log_->deleted.empty());
    take_replies(previews_, textures_);
    EXPECT_EQ(log_->deleted.size(), 1u);
    EXPECT_TRUE(log_->live.empty());
}

// Freeing megabytes of a worker's pixels could stall a frame: every reply the
// intake is done with, uploaded, dropped, held or drained, hands its pixels
// to the disposal thread's channel.
TEST_F(TakeRepliesTest, HandsEveryRepliesPixelsToTheDisposalThread) {
    auto [spent_in, spent_out] = base::channel<std::vector<std::uint8_t>>();
    previews_.spent_pixels.emplace(std::move(spent_in));
    const auto spent_sizes = [&spent_out] {
        std::vector<std::size_t> sizes;
        while (auto pixels = spent_out.try_recv()) sizes.push_back(pixels->size());
        return sizes;
    };
    reply(pending_key(1), 2, 2);                                  // uploaded
    reply(app::previews::image_key(9, 5, bytes_, {}, 1), 3, 3);   // of another generation
    reply(app::previews::image_key(0, 5, bytes_, {}, 99), 4, 4);  // not pending
    fail(pending_key(2), "Broken");                               // no pixels
    take_replies(previews_, textures_);
    take_replies(previews_, textures_);
    EXPECT_EQ(spent_sizes(), (std::vector<std::size_t>{16, 36, 64}));

    reply(pending_key(3), 2048, 2048);
    reply(pending_key(4), 1024, 1024);  // held: past the frame's budget
    reply(pending_key(5), 5, 5);        // still queued
    ASSERT_TRUE(take_replies(previews_, textures_));
    app::previews::invalidate_previews(previews_);
    EXPECT_EQ(spent_sizes(), (std::vector<std::size_t>{2048 * 2048 * 4, 1024 * 1024 * 4, 100}));
}

}  // namespace
