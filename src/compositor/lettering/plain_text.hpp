#pragma once

#include <cstdint>

#include "base/error.hpp"
#include "compositor/lettering/glyph_raster.hpp"
#include "compositor/rgba_bitmap.hpp"
#include "model/layer.hpp"
#include "model/values.hpp"

namespace compositor::lettering {

// Letters a text layer of the legacy style the fixed plain way, straight onto
// the band bitmap: Karla parsed for this call, left-aligned, lines 1.2 x size
// apart, the text as stored and, for a bubble, a white rounded box with a dark
// rim and 12 pixels of padding. "Cannot load bundled font" when Karla does not parse.
[[nodiscard]] base::Result<void> render_plain_text(RgbaBitmap& bitmap, std::uint32_t top, float scale,
                                                   const model::Layer& layer);

// Blends `colour` into the bitmap pixels a glyph raster covers (raster placed
// in output pixels with the band top not subtracted), at the absolute running
// coverage times `opacity`, only in columns [cx0, cx1) and output rows [cy0, cy1).
void blend_legacy_glyph_coverage(RgbaBitmap& bitmap, const GlyphRaster& raster, float cx0, float cx1, float cy0,
                                 float cy1, std::uint32_t top, model::Rgba colour, float opacity);

}  // namespace compositor::lettering
