/*
 * Tests image_preview and size_level. A cache miss sends one request to the bounded queue and
 * marks its key pending. The requested edge is clamped and then capped by the current quality.
 * Nothing is sent while seven keys are pending or the queue is full. A closed queue leaves failure
 * entries and at most eight error texts. The fixture reads the request queue itself in place of a
 * worker.
 */
#include "app/previews/request_previews.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "app/previews/preview_test_support.hpp"
#include "platform/application_hooks.hpp"

namespace {

using app::previews::image_key;
using app::previews::image_preview;
using app::previews::ImageWork;
using app::previews::PreviewQuality;
using app::previews::PreviewRequest;
using app::previews::size_level;

// A preview state whose request queue the test reads instead of a worker.
class RequestPreviewsTest : public ::testing::Test {
protected:
    // The queue's capacity is the real request_queue_capacity. The GUI's repaint scheduler is the
    // counting one, so each request is expected to carry it.
    RequestPreviewsTest() {
        auto [in, out] = base::bounded_channel<PreviewRequest>(app::previews::request_queue_capacity);
        previews_.preview_requests.emplace(std::move(in));
        requests_.emplace(std::move(out));
        gui_.repaint = repaint_.scheduler;
    }

    std::vector<PreviewRequest> taken() {
        std::vector<PreviewRequest> all;
        while (auto request = requests_->try_recv()) all.push_back(std::move(*request));
        return all;
    }

    app::previews::PreviewState previews_;
    std::optional<base::Receiver<PreviewRequest>> requests_;
    test_support::CountingRepaint repaint_;
    platform::GuiContext gui_;
    ::story_file::ImageBytes bytes_ =
        std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2});
};

// The second call finds the key already pending and sends nothing more. Both calls return false
// because no texture exists yet. Generation 0 is the fresh state's generation.
TEST_F(RequestPreviewsTest, AMissAsksOnceAndStaysPendingUntilAnswered) {
    EXPECT_FALSE(image_preview(previews_, gui_, 3, bytes_, {}, 900));
    EXPECT_FALSE(image_preview(previews_, gui_, 3, bytes_, {}, 900));
    const auto sent = taken();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].key, image_key(0, 3, bytes_, {}, 900));
    EXPECT_EQ(std::get<ImageWork>(sent[0].work).bytes, bytes_);
    EXPECT_EQ(sent[0].repaint, repaint_.scheduler);
    EXPECT_TRUE(previews_.pending.contains(sent[0].key));
}

// At Full, 0 is raised to 1 and 9000 is lowered to 2048. Reduced caps 2048 at 1536, and Low caps
// 1000 at 768. An edge of 500 is under Low's cap and is sent as it is.
TEST_F(RequestPreviewsTest, EdgesAreClampedAndCappedByTheQuality) {
    struct Case {
        PreviewQuality quality;
        std::uint32_t asked, sent;
    };
    for (const Case c : {Case{PreviewQuality::Full, 0, 1}, Case{PreviewQuality::Full, 9000, 2048},
                         Case{PreviewQuality::Reduced, 2048, 1536}, Case{PreviewQuality::Low, 1000, 768},
                         Case{PreviewQuality::Low, 500, 500}}) {
        previews_.pending.clear();
        previews_.quality = c.quality;
        static_cast<void>(image_preview(previews_, gui_, 3, bytes_, {}, c.asked));
        const auto sent = taken();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].key.max_edge, c.sent) << c.asked;
    }
}

// Seven pending keys, even for another asset, stop a request for asset 3. After clearing, four
// distinct keys fit in the queue. The fifth is neither sent nor marked pending.
TEST_F(RequestPreviewsTest, SevenPendingKeysOrAFullQueueSendNothing) {
    for (std::uint32_t edge = 1; edge <= 7; ++edge) previews_.pending.insert(image_key(0, 9, bytes_, {}, edge));
    static_cast<void>(image_preview(previews_, gui_, 3, bytes_, {}, 64));
    EXPECT_TRUE(taken().empty());

    previews_.pending.clear();
    for (std::uint32_t edge = 1; edge <= 5; ++edge)
        static_cast<void>(image_preview(previews_, gui_, 3, bytes_, {}, edge));
    EXPECT_EQ(previews_.pending.size(), 4u) << "the fifth did not fit and is not pending";
    EXPECT_FALSE(previews_.pending.contains(image_key(0, 3, bytes_, {}, 5)));
}

// With the receiver gone, every send fails. Each of the ten keys gets a cache entry without a
// texture instead of staying pending. Only eight texts are kept, starting with the worker-stopped
// message.
TEST_F(RequestPreviewsTest, AGoneWorkerLeavesAFailureEntryAndOneText) {
    requests_.reset();
    for (std::uint32_t edge = 1; edge <= 10; ++edge)
        static_cast<void>(image_preview(previews_, gui_, 3, bytes_, {}, edge));
    EXPECT_TRUE(previews_.pending.empty());
    EXPECT_EQ(previews_.cache.entries.size(), 10u);
    EXPECT_FALSE(previews_.cache.get(image_key(0, 3, bytes_, {}, 1))->texture);
    ASSERT_EQ(previews_.errors.size(), 8u);
    EXPECT_EQ(previews_.errors.front(), "The image preview worker stopped unexpectedly.");
    // A failure entry answers: nothing is asked again.
    EXPECT_FALSE(image_preview(previews_, gui_, 3, bytes_, {}, 1));
    EXPECT_EQ(previews_.cache.entries.size(), 10u);
}

// The first level that covers the size wins: 900 and 1000 both give 1024, and 1 gets the smallest
// level, 384. The quality caps the result: 5000 at Full gives 2048, and 1600 gives 1536 at Reduced
// and 768 at Low.
TEST(SizeLevel, PicksTheFirstLevelThatCoversTheSizeWithinTheQuality) {
    EXPECT_EQ(size_level(900.0f, PreviewQuality::Full), 1024u);
    EXPECT_EQ(size_level(1000.0f, PreviewQuality::Full), 1024u);
    EXPECT_EQ(size_level(1.0f, PreviewQuality::Full), 384u);
    EXPECT_EQ(size_level(5000.0f, PreviewQuality::Full), 2048u);
    EXPECT_EQ(size_level(1600.0f, PreviewQuality::Reduced), 1536u);
    EXPECT_EQ(size_level(1600.0f, PreviewQuality::Low), 768u);
}

}  // namespace
