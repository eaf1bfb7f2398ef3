#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "app/gfx/texture_service.hpp"
#include "app/previews/preview_request.hpp"
#include "app/previews/preview_state.hpp"
#include "geometry/rect.hpp"
#include "model/layer.hpp"
#include "story_file/image_store.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::previews {

// The UI side of the preview service. Every look-up answers from the cache at
// once and never waits: a miss asks the worker (unless the key is pending or
// seven keys are) and answers nothing, or a stand-in where one is named.

// The largest image preview edge and the factor on the wanted size at a quality.
[[nodiscard]] std::uint32_t quality_max_edge(PreviewQuality quality);
[[nodiscard]] float quality_factor(PreviewQuality quality);
// The first of 384, 768, 1024, 1536, 2048 at least `pixels` (2048 when none
// is), lowered to the quality's largest edge.
[[nodiscard]] std::uint32_t size_level(float pixels, PreviewQuality quality);

// Offers the request to the worker without waiting, not even for the queue's
// lock. Taken: its key is pending until its reply is taken. Queue full or its
// lock held by the worker: dropped, asked for again on a later frame. Worker
// gone: a failure entry and "The image preview worker stopped unexpectedly."
// for the status line.
void send_preview_request(PreviewState& previews, PreviewRequest request);

// The cached texture for `key` (none for a failure entry). On a miss the work
// `make` builds is sent, unless the key is pending or seven keys are.
std::optional<gfx::Texture> cached_or_requested(PreviewState& previews, const platform::GuiContext& gui,
                                                const PreviewKey& key, const std::function<PreviewWork()>& make);

// A whole image at a largest edge (clamped to 1..2048, capped by the quality),
// cut to the lasso polygon when it has points.
[[nodiscard]] std::optional<gfx::Texture> image_preview(PreviewState& previews, const platform::GuiContext& gui,
                                                        std::uint64_t asset_id, const ::story_file::ImageBytes& bytes,
                                                        std::span<const model::Point> clip_polygon,
                                                        std::uint32_t max_edge);

// A whole image shown `shown_pixels` physical pixels on its longer side: the
// preview of its size level, or the nearest cached size while that is missing.
[[nodiscard]] std::optional<gfx::Texture> image_preview_for_view(PreviewState& previews,
                                                                 const platform::GuiContext& gui,
                                                                 std::uint64_t asset_id,
                                                                 const ::story_file::ImageBytes& bytes,
                                                                 float shown_pixels);

// A text layer's picture and the scale it was made at.
struct TextPreview {
    gfx::Texture texture;
    float scale = 0.0f;         // preview pixels per chapter pixel
    float bounds_width = 0.0f;  // chapter pixels of the bubble bounds
};

// The scale a text layer whose drawing covers `bounds` is previewed at when
// `scale` preview pixels per chapter pixel are wanted: lowered so the larger
// side stays within 2048.
[[nodiscard]] float text_preview_scale(const geometry::Rect& bounds, float scale);

// A text layer at text_preview_scale; the nearest cached scale while it is missing.
[[nodiscard]] std::optional<TextPreview> text_preview(PreviewState& previews, const platform::GuiContext& gui,
                                                      const model::Layer& layer, float scale);

// The asset's image at 384 pixels on its longer side; none while it is being
// prepared or when the asset has no image bytes.
[[nodiscard]] std::optional<gfx::Texture> asset_thumbnail(AppState& state, const platform::GuiContext& gui,
                                                          std::uint64_t asset_id);

}  // namespace app::previews
