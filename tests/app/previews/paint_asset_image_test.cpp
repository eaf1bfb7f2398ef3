#include "app/previews/paint_asset_image.hpp"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cfloat>
#include <memory>
#include <utility>
#include <vector>

#include "app/app_driver.hpp"
#include "app/previews/preview_request.hpp"
#include "app/previews/preview_state.hpp"
#include "app/previews/preview_test_support.hpp"
#include "app/previews/request_previews.hpp"

namespace {

using app::previews::PreviewRequest;

// A tile painted into a draw list of its own; the preview requests it sends
// are read from the queue instead of a worker.
class AssetImageTile : public ::testing::Test {
protected:
    AssetImageTile() {
        state_ = driver_.plain_state();
        driver_.frame(*state_);  // sets up the context's tables for rounded shapes
        auto [in, out] = base::bounded_channel<PreviewRequest>(app::previews::request_queue_capacity);
        state_->previews.preview_requests.emplace(std::move(in));
        requests_.emplace(std::move(out));
        list_._ResetForNewFrame();
        list_.PushClipRect({0.0f, 0.0f}, {4096.0f, 4096.0f});
    }

    void add_asset(std::uint64_t id, std::uint32_t width, std::uint32_t height, bool with_bytes) {
        model::Asset asset;
        asset.id = id;
        asset.width = width;
        asset.height = height;
        state_->story.assets.push_back(asset);
        if (with_bytes) state_->image_store[id] = test_support::png_of(width, height, {1, 2, 3, 255});
    }

    std::vector<PreviewRequest> taken() {
        std::vector<PreviewRequest> all;
        while (auto request = requests_->try_recv()) all.push_back(std::move(*request));
        return all;
    }

    test_support::AppDriver driver_;
    std::unique_ptr<app::AppState> state_;
    std::optional<base::Receiver<PreviewRequest>> requests_;
    ImDrawList list_{ImGui::GetDrawListSharedData()};  // the driver's context: rounded corners need its tables
};

TEST_F(AssetImageTile, AMissingAssetShowsTheFillAndAnAssetWithoutPixelsTheImagesIcon) {
    app::previews::paint_asset_image(*state_, list_, driver_.gui, 42, {0, 0}, {112, 112}, false);
    EXPECT_GT(list_.VtxBuffer.Size, 0);
    const int fill_vertices = list_.VtxBuffer.Size;

    // No size, or a size without bytes: the muted icon, 32 points, at the tile's centre.
    add_asset(7, 0, 0, false);
    add_asset(8, 640, 480, false);
    for (const std::uint64_t id : {7u, 8u}) {
        SCOPED_TRACE(id);
        list_._ResetForNewFrame();
        list_.PushClipRect({0.0f, 0.0f}, {4096.0f, 4096.0f});
        app::previews::paint_asset_image(*state_, list_, driver_.gui, id, {0, 0}, {112, 112}, false);
        ASSERT_GT(list_.VtxBuffer.Size, fill_vertices);
        ImRect icon;
        icon.Min = {FLT_MAX, FLT_MAX};
        icon.Max = {-FLT_MAX, -FLT_MAX};
        for (int v = fill_vertices; v < list_.VtxBuffer.Size; ++v) {
            const ImDrawVert& vertex = list_.VtxBuffer[v];
            if ((vertex.col & IM_COL32_A_MASK) == 0) continue;  // the lines' soft edges
            EXPECT_EQ(vertex.col, IM_COL32(157, 163, 173, 255));
            icon.Add(vertex.pos);
        }
        EXPECT_NEAR(icon.GetCenter().x, 56.0f, 2.0f);
        EXPECT_NEAR(icon.GetCenter().y, 56.0f, 2.0f);
        EXPECT_LE(icon.GetWidth(), 34.0f);
    }
    EXPECT_TRUE(taken().empty());
}

TEST_F(AssetImageTile, ASmallImageIsEnlargedToTheInnerAreaAndRequestedAtThatSize) {
    // 1012 points less two 6-point margins: a 2 x 2 image is shown 1000 points wide.
    add_asset(7, 2, 2, true);
    app::previews::paint_asset_image(*state_, list_, driver_.gui, 7, {0, 0}, {1012, 1012}, false);
    const auto sent = taken();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].key.asset_id, 7u);
    EXPECT_EQ(sent[0].key.max_edge, app::previews::size_level(1000.0f * app::previews::quality_factor(state_->previews.quality),
                                                               state_->previews.quality));
}

}  // namespace
