#pragma once

#include <cstdint>

#include "base/error.hpp"
#include "model/image_clip.hpp"
#include "model/layer.hpp"

namespace app::canvas {

// Gives an image layer's cut-out the backing `backing`. A layer without a
// clip gets one first: its lasso within its crop (the whole crop without a
// lasso) on an image of `image_width` x `image_height`, with the default edge.
// An enabled backing on a cropped layer widens the crop, and the layer's
// rectangle with it, so that the halo is not cut off. Other kinds of layer,
// and the layer on an error, stay as they are.
[[nodiscard]] base::Result<void> set_clip_edge(model::Layer& layer, std::uint32_t image_width,
                                               std::uint32_t image_height, const model::BackingSettings& backing);

}  // namespace app::canvas
