#pragma once

#include "compositor/rgba_bitmap.hpp"

namespace image_helpers {

// Premultiplies every pixel's colour by its alpha, in place: alpha 0 makes
// the pixel all zero, alpha 255 keeps it, any other alpha a turns each colour
// byte c into (c * a + 127) / 255.
void premultiply_alpha(compositor::RgbaBitmap& bitmap);

}  // namespace image_helpers
