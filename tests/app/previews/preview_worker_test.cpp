/*
 * Tests run_preview_worker. The worker takes requests from one channel and compares each key's
 * generation with a shared atomic generation. It answers current requests with a bitmap shrunk to
 * the requested edge, or with an error text, and asks each request's scheduler for one repaint.
 * Most tests queue all requests and close the queue, so the worker returns on the test's thread.
 * Others use bounded channels and a separate thread to check blocking, reply order, and ending
 * once the replies have no reader. CountingRepaint turns each repaint request into a count.
 */
#include "app/previews/preview_worker.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "app/previews/preview_test_support.hpp"
#include "base/channel.hpp"

namespace {

using app::previews::ImageWork;
using app::previews::PreviewReply;
using app::previews::PreviewRequest;
using app::previews::run_preview_worker;
using test_support::CountingRepaint;
using test_support::png_of;

// The worker fed from a queue that is closed once the requests are in, so
// it returns after the last one; the replies are what it sent.
class PreviewWorkerTest : public ::testing::Test {
protected:
    // The key and the work share the same bytes and edge. The repaint scheduler is the counting
    // one, so each test can read how many repaints were asked for.
    PreviewRequest request(std::uint64_t key_generation, ::story_file::ImageBytes bytes, std::uint32_t edge = 64) {
        return {app::previews::image_key(key_generation, 7, bytes, {}, edge), ImageWork{{}, bytes, edge},
                repaint_.scheduler};
    }

    // Moving request_in into a block-local object destroys the sender at the block's end, which
    // closes the queue. The worker then runs here until the queue is drained, and the replies are
    // read back without waiting.
    std::vector<PreviewReply> run(std::vector<PreviewRequest> requests) {
        auto [request_in, request_out] = base::channel<PreviewRequest>();
        auto [reply_in, reply_out] = base::channel<PreviewReply>();
        for (auto& r : requests) EXPECT_TRUE(request_in.try_send(std::move(r)));
        { auto closed = std::move(request_in); }
        run_preview_worker(std::move(request_out), std::move(reply_in), generation_);
        std::vector<PreviewReply> replies;
        while (auto reply = reply_out.try_recv()) replies.push_back(std::move(*reply));
        return replies;
    }

    // Starts at 3, so requests keyed with generation 3 are current and any other generation is
    // stale.
    std::shared_ptr<std::atomic<std::uint64_t>> generation_ = std::make_shared<std::atomic<std::uint64_t>>(3);
    CountingRepaint repaint_;
    ::story_file::ImageBytes bytes_ = png_of(300, 150, {10, 200, 30, 255});
};

// 300 x 150 at edge 100 keeps its aspect: the longer side becomes 100 and the height becomes 50.
// The reply carries the request's own bytes and key.
TEST_F(PreviewWorkerTest, AnswersCurrentRequestsWithPixelsAndTheirBytes) {
    const auto replies = run({request(3, bytes_, 100)});
    ASSERT_EQ(replies.size(), 1u);
    ASSERT_TRUE(replies[0].outcome);
    EXPECT_EQ(replies[0].outcome->width, 100u);
    EXPECT_EQ(replies[0].outcome->height, 50u);
    EXPECT_EQ(replies[0].bytes, bytes_);
    EXPECT_EQ(replies[0].key, app::previews::image_key(3, 7, bytes_, {}, 100));
    EXPECT_EQ(repaint_.requests->load(), 1);
}

// Generations 2 and 1 are stale, so they are dropped without a reply. All three requests still
// make one repaint each, giving three.
TEST_F(PreviewWorkerTest, DropsStaleRequestsWithOneRepaintEach) {
    const auto replies = run({request(2, bytes_), request(3, bytes_), request(1, bytes_)});
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].key.generation, 3u);
    EXPECT_EQ(repaint_.requests->load(), 3);
}

// Sixty-four bytes of 7 do not decode as an image. The reply holds a non-empty error, and the next
// request is still answered.
TEST_F(PreviewWorkerTest, FailureBecomesAnErrorReplyAndTheWorkerGoesOn) {
    const auto garbage = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>(64, 7));
    const auto replies = run({request(3, garbage), request(3, bytes_)});
    ASSERT_EQ(replies.size(), 2u);
    ASSERT_FALSE(replies[0].outcome);
    EXPECT_FALSE(replies[0].outcome.error().empty());
    EXPECT_TRUE(replies[1].outcome);
}

// The reply receiver is destroyed before the worker starts, so nothing it prepares can be
// delivered and no repaint is asked for.
TEST_F(PreviewWorkerTest, EndsWithoutRepaintWhenTheRepliesHaveNoReader) {
    auto [request_in, request_out] = base::bounded_channel<PreviewRequest>(4);
    auto [reply_in, reply_out] = base::bounded_channel<PreviewReply>(2);
    { auto gone = std::move(reply_out); }
    ASSERT_TRUE(request_in.try_send(request(3, bytes_)));
    ASSERT_TRUE(request_in.try_send(request(3, bytes_)));
    // Returns although the request queue stays open.
    run_preview_worker(std::move(request_out), std::move(reply_in), generation_);
    EXPECT_EQ(repaint_.requests->load(), 0);
}

// The reply queue holds only two of the three answers, so the worker thread waits until the test
// receives. The request queue is closed only after three replies arrive, letting the worker return
// before join.
TEST_F(PreviewWorkerTest, AnswersInOrderThroughTheTwoPlaceReplyQueue) {
    auto [request_in, request_out] = base::bounded_channel<PreviewRequest>(4);
    auto [reply_in, reply_out] = base::bounded_channel<PreviewReply>(2);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(request_in.try_send(request(3, bytes_, 16 + i)));
    std::thread worker(run_preview_worker, std::move(request_out), std::move(reply_in), generation_);
    std::vector<std::uint32_t> edges;
    while (edges.size() < 3) {
        if (auto reply = reply_out.recv()) edges.push_back(reply->key.max_edge);
    }
    { auto closed = std::move(request_in); }
    worker.join();
    EXPECT_EQ(edges, (std::vector<std::uint32_t>{16, 17, 18}));
}

// Requests of very different costs prepared at once still get their answers
// in the order they were taken, each with one repaint.
TEST_F(PreviewWorkerTest, AnswersInTheQueueOrderWhateverEachRequestCosts) {
    // Requests 0, 4 and 8 use the 1500 x 1000 picture. The edges 100 to 109 are all under 1500, so
    // it is shrunk, while the 4 x 4 picture already fits and keeps width 4. A width over 4
    // therefore identifies the large picture.
    const auto large = png_of(1500, 1000, {40, 90, 160, 255});
    const auto small = png_of(4, 4, {200, 20, 20, 255});
    std::vector<PreviewRequest> requests;
    std::vector<std::uint32_t> edges;
    for (std::uint32_t i = 0; i < 10; ++i) {
        edges.push_back(100 + i);
        requests.push_back(request(3, i % 4 == 0 ? large : small, edges.back()));
    }
    const auto replies = run(std::move(requests));
    std::vector<std::uint32_t> answered;
    for (const PreviewReply& reply : replies) {
        ASSERT_TRUE(reply.outcome);
        // Each answer is its own request's: the large picture shrunk, the small one as it is.
        EXPECT_EQ(reply.outcome->width > 4u, reply.bytes == large);
        answered.push_back(reply.key.max_edge);
    }
    EXPECT_EQ(answered, edges);
    EXPECT_EQ(repaint_.requests->load(), 10);
}

// The generation moves on with the first answer's repaint, while the later
// requests are under way or done: none of them is answered, each still ends
// in one repaint.
TEST_F(PreviewWorkerTest, DropsWorkWhoseGenerationPassedWhileItWasPrepared) {
    // Each repaint reads this clock, and the read sets the generation to 4. The first reply's
    // repaint makes every later request stale, whether it is still being prepared or already done.
    const auto repaints = std::make_shared<std::atomic<int>>(0);
    const auto moves_on = std::make_shared<platform::RepaintScheduler>(
        [repaints, generation = generation_] {
            repaints->fetch_add(1);
            generation->store(4);
            return platform::MonotonicTime{} + std::chrono::hours(1);
        },
        [] {});
    const auto large = png_of(1500, 1000, {40, 90, 160, 255});
    std::vector<PreviewRequest> requests;
    for (std::uint32_t i = 0; i < 6; ++i) {
        requests.push_back(request(3, i % 2 == 0 ? bytes_ : large, 50 + i));
        requests.back().repaint = moves_on;
    }
    const auto replies = run(std::move(requests));
    // Only the first request, edge 50, is answered. All six requests still repaint, giving six.
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].key.max_edge, 50u);
    EXPECT_EQ(repaints->load(), 6);
}

}  // namespace
