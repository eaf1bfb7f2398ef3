/*
 * Builds the motion smear of an image layer on a worker. The source bytes are decoded and reduced
 * to what the layer shows. That image is scaled down to at most max_smear_source_side on its
 * longer side and smeared with a radius taken from that working size, then encoded as PNG. The
 * reply places the smear in chapter pixels by converting working-image pixels through the layer's
 * own scale, offset outward by the radius.
 */
#include "app/healing_ui/smear_job.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "base/saturating_cast.hpp"
#include "clipping/apply_image_clip.hpp"
#include "compositor/decode_image.hpp"
#include "compositor/encode_image.hpp"
#include "compositor/polygon_coverage.hpp"
#include "compositor/resize_image.hpp"
#include "healing/smear.hpp"

namespace app::healing_ui {

namespace {

// Turns a fractional pixel position into an index no greater than size, so crop edges never pass
// the image.
std::uint32_t pixel_edge(double position, std::uint32_t size) {
    return std::min(base::saturating_cast<std::uint32_t>(position), size);
}

// The source as the layer shows it: lasso, clip, then crop.
base::Result<compositor::RgbaBitmap> shown_image(const SmearJob& job) {
    if (!job.image) return base::fail("Cannot decode image");
    auto decoded = compositor::decode_image(*job.image);
    if (!decoded) return std::unexpected(decoded.error());
    compositor::RgbaBitmap image = compositor::masked_by_polygon(*decoded, job.lasso);
    if (job.clip) {
        if (auto clipped = clipping::apply_image_clip(image, *job.clip); !clipped) {
            return std::unexpected(clipped.error());
        }
    }
    if (job.crop) image = crop_pixels(image, *job.crop);
    return image;
}

}  // namespace

// Example: width 100, crop.x 0.123 and crop.width 0.5 give x0 = floor(12.3) = 12 and x1 =
// ceil(62.3) = 63, a part 51 pixels wide. Rounding outward keeps pixels that are only partly
// covered.
compositor::RgbaBitmap crop_pixels(const compositor::RgbaBitmap& image, const model::SourceRect& crop) {
    const double w = image.width;
    const double h = image.height;
    const std::uint32_t x0 = pixel_edge(std::floor(crop.x * w), image.width);
    const std::uint32_t y0 = pixel_edge(std::floor(crop.y * h), image.height);
    // Keeping x1 and y1 at least x0 and y0 stops the unsigned subtraction below from wrapping.
    const std::uint32_t x1 = std::max(pixel_edge(std::ceil((crop.x + crop.width) * w), image.width), x0);
    const std::uint32_t y1 = std::max(pixel_edge(std::ceil((crop.y + crop.height) * h), image.height), y0);
    compositor::RgbaBitmap part = compositor::RgbaBitmap::zeroed(x1 - x0, y1 - y0);
    const std::size_t row_bytes = static_cast<std::size_t>(part.width) * 4;
    // A zero-width part skips the copies; each row copies one contiguous run of RGBA bytes
    // starting at column x0.
    for (std::uint32_t y = 0; y < part.height && row_bytes != 0; ++y) {
        std::memcpy(part.pixels.data() + part.byte_index(0, y), image.pixels.data() + image.byte_index(x0, y0 + y),
                    row_bytes);
    }
    return part;
}

compositor::RgbaBitmap smear_working_image(const compositor::RgbaBitmap& image) {
    const std::uint32_t longer = std::max(image.width, image.height);
    if (longer <= max_smear_source_side) return image;
    // Example: 2800 x 1000 gives scale 0.5 and a 1400 x 500 working image. A side that rounds to
    // zero, such as 4 at scale 0.1, is kept at 1.
    const double scale = static_cast<double>(max_smear_source_side) / longer;
    const auto side = [&](std::uint32_t size) {
        return std::max(static_cast<std::uint32_t>(std::round(size * scale)), 1u);
    };
    // The triangle filter weights colour by alpha: the same as resizing premultiplied pixels.
    return compositor::resize_triangle(image, side(image.width), side(image.height));
}

std::uint32_t smear_radius(std::uint32_t width, std::uint32_t height, float length) {
    // Example: a 1400 x 900 image with length 1 reaches round(1400 x 0.15) = 210 pixels, which is
    // then capped at healing::max_smear_length.
    const double reach = std::round(static_cast<double>(std::max(width, height)) * 0.15 * length);
    // Also catches a length that is not a number.
    if (!(reach >= 1.0)) return 1;
    return static_cast<std::uint32_t>(std::min(reach, static_cast<double>(healing::max_smear_length)));
}

story_file::BackgroundMessage run_smear_job(const SmearJob& job) {
    auto shown = shown_image(job);
    if (!shown) return std::unexpected(shown.error());
    // An empty crop leaves nothing to scale back onto the layer.
    if (shown->empty()) return base::fail("The source image shows no pixels");
    const compositor::RgbaBitmap image = smear_working_image(*shown);
    const std::uint32_t radius = smear_radius(image.width, image.height, job.length);
    const auto smear = healing::generate_smear(image, radius, job.angle, job.threshold);
    if (!smear) return std::unexpected(smear.error());
    auto png = compositor::encode_png(*smear);
    if (!png) return std::unexpected(png.error());

    // sx and sy are chapter pixels per working-image pixel, so the radius and the smear size map
    // back onto the layer whatever scaling smear_working_image applied.
    const float sx = job.rect.width / static_cast<float>(image.width);
    const float sy = job.rect.height / static_cast<float>(image.height);
    const auto reach = static_cast<float>(radius);
    // Example: a layer 700 wide from a working image 1400 wide gives sx 0.5, so a 210-pixel radius
    // moves the left edge 105 chapter pixels out.
    return ImageReady{
        .source_layer = job.source_layer,
        .png = std::make_shared<const std::vector<std::uint8_t>>(std::move(*png)),
        .name = "Motion smear",
        .story_generation = job.story_generation,
        .edit_generation = job.edit_generation,
        .chapter_id = job.chapter_id,
        .width = smear->width,
        .height = smear->height,
        .rect = {job.rect.x - sx * reach, job.rect.y - sy * reach, static_cast<float>(smear->width) * sx,
                 static_cast<float>(smear->height) * sy},
        .opacity = job.opacity,
    };
}

}  // namespace app::healing_ui
