#pragma once

#include <cstdint>

#include "base/error.hpp"
#include "compositor/lettering/glyph_raster.hpp"
#include "compositor/rgba_bitmap.hpp"
#include "model/layer.hpp"
#include "model/values.hpp"

namespace compositor::lettering {

// Letters one text layer (bubble fill, outline merged with its cluster
// neighbours, wrapped text) onto a band bitmap whose first row is output row
// `top`, at `scale` output pixels per chapter pixel. Layers that are not text,
// have no positive size or no area draw nothing and succeed. The only error
// is the legacy path's "Cannot load bundled font".
[[nodiscard]] base::Result<void> render_text_layer(RgbaBitmap& bitmap, std::uint32_t top, float scale,
                                                   const model::Layer& layer);

// A text area in chapter pixels: glyph pixels colour only where the chapter
// position of their top-left corner lies in [left, right) x [top, bottom).
struct TextArea {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

// Blends `colour` into the pixels of `image` that the glyph raster covers,
// the absolute running coverage being the blend factor (not limited to 1).
// The raster and (image_x, image_y), the place of the image's first pixel,
// are in output pixels at `scale` with the band top not subtracted.
void blend_glyph_coverage(RgbaBitmap& image, std::int64_t image_x, std::int64_t image_y, const GlyphRaster& raster,
                          const TextArea& area, float scale, model::Rgba colour);

}  // namespace compositor::lettering
