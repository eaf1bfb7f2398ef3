#include "app/previews/paint_layer.hpp"

#include <algorithm>
#include <cmath>
#include <variant>

#include "app/fonts/ui_fonts.hpp"
#include "app/gfx/premultiplied.hpp"
#include "app/previews/nearest_previews.hpp"
#include "app/previews/prepare_preview.hpp"
#include "app/previews/request_previews.hpp"
#include "compositor/decode_image.hpp"
#include "compositor/image_format.hpp"
#include "compositor/lettering/bubble_outline.hpp"
#include "effects/effect_strokes.hpp"
#include "geometry/rect.hpp"
#include "platform/application_hooks.hpp"

namespace app::previews {

namespace {

constexpr std::string_view image_placeholder = "Image preview…";
constexpr std::string_view text_placeholder = "Text preview…";
// Caps the remembered header sizes; image_size clears the whole map when it reaches this many.
constexpr std::size_t max_image_sizes = 128;

struct Box {
    ImVec2 min;
    ImVec2 max;

    [[nodiscard]] float width() const { return max.x - min.x; }
    [[nodiscard]] float height() const { return max.y - min.y; }
    // Rejects boxes with NaN or infinite corners, and empty boxes, before they reach a preview
    // request.
    [[nodiscard]] bool drawable() const {
        return std::isfinite(min.x) && std::isfinite(min.y) && std::isfinite(max.x) && std::isfinite(max.y) &&
               width() > 0.0f && height() > 0.0f;
    }
};

// What one frame of painting needs besides the layer.
struct Painting {
    PreviewState& previews;
    const platform::GuiContext& gui;
    ImDrawList& painter;
    // origin is the screen point of the chapter's top-left corner, zoom is points per chapter
    // pixel, and pixels_per_point turns points into physical pixels for preview sizing.
    ImVec2 origin;
    float zoom = 1.0f;
    float pixels_per_point = 1.0f;

    // Example: x = 10 at zoom 2 from origin 100 maps to 120.
    [[nodiscard]] ImVec2 at(float x, float y) const { return {origin.x + x * zoom, origin.y + y * zoom}; }
    [[nodiscard]] Box clip() const { return {painter.GetClipRectMin(), painter.GetClipRectMax()}; }
};

// ImGui blends straight alpha: undo the premultiplication at the draw call.
ImU32 straight(PremultipliedRgba colour) {
    // A fully transparent colour stays zero, which avoids dividing by zero below and lets callers
    // test for an invisible colour.
    if (colour.a == 0) return 0;
    const auto channel = [&](std::uint8_t value) {
        // Example: premultiplied red 64 at alpha 128 becomes round(64 × 255 / 128) = 128; the min
        // guards against a channel above alpha.
        return static_cast<ImU32>(std::min(255L, std::lround(value * 255.0 / colour.a)));
    };
    return IM_COL32(channel(colour.r), channel(colour.g), channel(colour.b), colour.a);
}

// Inclusive comparisons: boxes that only share an edge still count, so a zero-width layer can
// reach its painter.
bool touches(const Box& a, const Box& b) {
    return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.y <= b.max.y && a.max.y >= b.min.y;
}

// Strict comparisons: only an intersection of positive area counts; used before a preview is
// requested.
bool overlaps(const Box& a, const Box& b) {
    return a.min.x < b.max.x && a.max.x > b.min.x && a.min.y < b.max.y && a.max.y > b.min.y;
}

Box layer_box(const Painting& p, const model::Layer& layer) {
    geometry::Rect rect{layer.x, layer.y, layer.width, layer.height};
    if (std::holds_alternative<model::Text>(layer.kind)) {
        // Text is bounded by its lettering bubble rather than by the layer rectangle.
        rect = compositor::lettering::bubble_bounds(layer);
    } else if (const auto* stroke = std::get_if<model::Stroke>(&layer.kind)) {
        // Stroke points are relative to the layer, and the box grows by half the stroke size on
        // each side: points spanning 0..100 with size 10 give x from −5 and width 110.
        if (const auto bounds = geometry::points_bounds(stroke->points)) {
            const float half = stroke->size * 0.5f;
            rect = {layer.x + bounds->min_x - half, layer.y + bounds->min_y - half,
                    bounds->max_x - bounds->min_x + stroke->size, bounds->max_y - bounds->min_y + stroke->size};
        }
    }
    return {p.at(rect.x, rect.y), p.at(rect.x + rect.width, rect.y + rect.height)};
}

void paint_placeholder(const Painting& p, const Box& box, std::string_view label) {
    p.painter.AddRectFilled(box.min, box.max, IM_COL32(0, 0, 0, 10));
    // The outline is inset half a point so that a one-point line lands inside the box.
    p.painter.AddRect({box.min.x + 0.5f, box.min.y + 0.5f}, {box.max.x - 0.5f, box.max.y - 0.5f}, IM_COL32(0, 0, 0, 35),
                      0.0f, 0, 1.0f);
    const Box clip = p.clip();
    const Box shown{{std::max(box.min.x, clip.min.x), std::max(box.min.y, clip.min.y)},
                    {std::min(box.max.x, clip.max.x), std::min(box.max.y, clip.max.y)}};
    // The label shows only when the visible part of the box, after clipping, is more than 110 by
    // 30 points.
    if (shown.width() > 110.0f && shown.height() > 30.0f) {
        p.painter.AddText(fonts::ui_font(12.0f), 12.0f, {shown.min.x + 8.0f, shown.min.y + 8.0f},
                          IM_COL32(108, 120, 128, 255), label.data(), label.data() + label.size());
    }
}

// Previews are premultiplied, so a grey tint of the opacity fades the whole picture.
void paint_picture(const Painting& p, const gfx::Texture& texture, const Box& box, float opacity) {
    // Opacity 0.5 gives v = 128 on all four channels, scaling colour and alpha alike; opacity
    // above 1 counts as 1.
    const auto v = static_cast<ImU32>(std::clamp(std::lround(std::min(opacity, 1.0f) * 255.0f), 0L, 255L));
    gfx::add_premultiplied_image(p.painter, texture.imgui_id(), box.min, box.max, {0.0f, 0.0f}, {1.0f, 1.0f},
                                 IM_COL32(v, v, v, v));
}

void paint_polyline(const Painting& p, const model::Layer& layer, std::span<const model::Point> points,
                    model::Rgba colour, float width) {
    const ImU32 drawn = straight(premultiplied_layer_colour(colour, layer.opacity));
    const float screen_width = p.zoom * width;
    // Nothing is drawn for no points, an invisible colour, or a zero, negative or NaN screen
    // width.
    if (points.empty() || drawn == 0 || !(screen_width > 0.0f)) return;
    ImVector<ImVec2> screen;
    screen.reserve(static_cast<int>(points.size()));
    for (const model::Point& point : points) screen.push_back(p.at(layer.x + point.x, layer.y + point.y));
    // A single point has no segment for AddPolyline, so it becomes a dot as wide as the stroke.
    if (screen.Size == 1) {
        p.painter.AddCircleFilled(screen[0], screen_width * 0.5f, drawn);
        return;
    }
    p.painter.AddPolyline(screen.Data, screen.Size, drawn, ImDrawFlags_None, screen_width);
}

void paint_text(const Painting& p, const model::Layer& layer, const Box& box) {
    // The text is requested at the physical-pixel scale, zoom × pixels_per_point.
    const auto preview = text_preview(p.previews, p.gui, layer, p.zoom * p.pixels_per_point);
    if (!preview) {
        paint_placeholder(p, box, text_placeholder);
        return;
    }
    // One texture pixel on one physical pixel when the scales agree.
    const float ppp = p.pixels_per_point;
    // Snapping the corner to the physical pixel grid keeps the text from blurring across pixels.
    const ImVec2 min{std::round(box.min.x * ppp) / ppp, std::round(box.min.y * ppp) / ppp};
    // k converts texture pixels to points: the box width over the bounds width at the preview's
    // own scale.
    float k = box.width() / preview->bounds_width / preview->scale;
    // When k is within 0.0001 of one texture pixel per physical pixel, it is set exactly; at ppp
    // 2, 0.50003 becomes 0.5.
    if (std::abs(ppp * k - 1.0f) < 0.0001f) k = 1.0f / ppp;
    const ImVec2 max{min.x + static_cast<float>(preview->texture.width) * k,
                     min.y + static_cast<float>(preview->texture.height) * k};
    gfx::add_premultiplied_image(p.painter, preview->texture.imgui_id(), min, max);
}

// The pixel size from the image header, remembered per shared bytes.
std::optional<compositor::ImageSize> image_size(PreviewState& previews, std::uint64_t asset_id,
                                                const ::story_file::ImageBytes& bytes) {
    // Keyed by asset id and the bytes' address, so new bytes for the same asset miss and are read
    // afresh.
    const ImageSizeKey key{asset_id, bytes.get()};
    if (const auto known = previews.image_sizes.find(key); known != previews.image_sizes.end()) {
        return compositor::ImageSize{known->second.width, known->second.height};
    }
    const auto format = compositor::guess_image_format(*bytes);
    if (!format) return std::nullopt;
    const auto size = compositor::read_image_size(*bytes, *format);
    // Zero sides, and sizes past the compositor's side and pixel limits, are refused; the product
    // is taken in 64 bits so it cannot overflow.
    if (!size || size->width == 0 || size->height == 0 || size->width > compositor::max_image_side ||
        size->height > compositor::max_image_side ||
        std::uint64_t{size->width} * size->height > compositor::max_image_pixels) {
        return std::nullopt;
    }
    // At the cap the whole map is dropped rather than one entry evicted.
    if (previews.image_sizes.size() >= max_image_sizes) previews.image_sizes.clear();
    previews.image_sizes.emplace(key, ImageSize{bytes, size->width, size->height});
    return *size;
}

std::uint32_t saturate(double value) {
    // Zero, negative and NaN give 0; values at or past the 32-bit limit give its maximum; others
    // are truncated.
    if (!(value > 0.0)) return 0;
    return value >= 4294967295.0 ? 4294967295u : static_cast<std::uint32_t>(value);
}

// The first cached picture of exactly this crop, at any size.
std::optional<gfx::Texture> any_cached_crop(PreviewCache& cache, const PreviewKey& wanted) {
    // The size level is ignored, so any resolution of the same crop can serve while the exact one
    // is prepared; the first met wins.
    for (const auto& [key, entry] : cache.entries) {
        if (entry.texture && key.generation == wanted.generation && key.kind == wanted.kind &&
            key.asset_id == wanted.asset_id && key.image == wanted.image && key.clip == wanted.clip &&
            key.source == wanted.source) {
            return cache.get(key)->texture;
        }
    }
    return std::nullopt;
}

std::optional<gfx::Texture> cropped_picture(const Painting& p, const model::Image& image,
                                            const ::story_file::ImageBytes& bytes, compositor::ImageSize size,
                                            const Box& box) {
    const model::SourceRect& crop = *image.source_rect;
    // Crop fractions become whole pixels rounded outwards: x 0.25 and width 0.5 on a 1000-pixel
    // image give 250..750, with the end capped at the image size.
    const std::uint32_t x0 = saturate(std::floor(double{crop.x} * size.width));
    const std::uint32_t y0 = saturate(std::floor(double{crop.y} * size.height));
    const std::uint32_t x1 = std::min(saturate(std::ceil((double{crop.x} + crop.width) * size.width)), size.width);
    const std::uint32_t y1 = std::min(saturate(std::ceil((double{crop.y} + crop.height) * size.height)), size.height);
    // Empty crops, and boxes that are undrawable or outside the clip, request nothing.
    if (x0 >= x1 || y0 >= y1 || !box.drawable() || !overlaps(box, p.clip())) return std::nullopt;

    PreviewState& previews = p.previews;
    const SourceRect source{x0, y0, x1 - x0, y1 - y0};
    const float shown = p.pixels_per_point * std::max(box.width(), box.height());
    // The level comes from the longer displayed side in physical pixels, scaled by the quality
    // setting.
    const std::uint32_t level = size_level(shown * quality_factor(previews.quality), previews.quality);
    const std::uint64_t generation = previews.preview_generation->load();
    const PreviewKey key = image.clip ? clipped_detail_key(generation, image.asset_id, bytes, image.clip, source, level)
                                      : detail_key(generation, image.asset_id, bytes, source, level);
    const auto exact = cached_or_requested(previews, p.gui, key, [&]() -> PreviewWork {
        // The work item mirrors the key: a clipped crop carries the clip as well as the source
        // rectangle.
        if (image.clip) return ClippedDetailWork{bytes, image.clip, source, level};
        return DetailWork{bytes, source, level};
    });
    return exact ? exact : any_cached_crop(previews.cache, key);
}

std::optional<gfx::Texture> clipped_picture(const Painting& p, const model::Image& image,
                                            const ::story_file::ImageBytes& bytes, const Box& box) {
    if (!box.drawable() || !overlaps(box, p.clip())) return std::nullopt;
    PreviewState& previews = p.previews;
    const float shown = p.pixels_per_point * std::max(box.width(), box.height());
    const std::uint32_t level = size_level(shown * quality_factor(previews.quality), previews.quality);
    const std::uint64_t generation = previews.preview_generation->load();
    // No source rectangle: this is the whole image cut out by the clip.
    const PreviewKey key = clipped_detail_key(generation, image.asset_id, bytes, image.clip, std::nullopt, level);
    if (const auto exact = cached_or_requested(previews, p.gui, key, [&]() -> PreviewWork {
            return ClippedDetailWork{bytes, image.clip, std::nullopt, level};
        })) {
        return exact;
    }
    // Otherwise the nearest whole clipped preview of the same image and clip stands in, chosen by
    // level.
    const auto nearest = nearest_cached_clip_preview(previews.cache, generation, image.asset_id, SharedIdentity(bytes),
                                                     SharedIdentity(image.clip), level);
    if (!nearest) return std::nullopt;
    return previews.cache.get(*nearest)->texture;
}

void paint_image(const Painting& p, const model::Layer& layer, const model::Image& image,
                 const ::story_file::ImageStore& images, const Box& box) {
    const auto stored = images.find(image.asset_id);
    const ::story_file::ImageBytes bytes = stored == images.end() ? nullptr : stored->second;
    // Missing bytes and unreadable headers both end in the placeholder.
    const auto size = bytes ? image_size(p.previews, image.asset_id, bytes) : std::nullopt;
    if (!size) {
        paint_placeholder(p, box, image_placeholder);
        return;
    }
    const float shown = p.pixels_per_point * std::max(box.width(), box.height());
    std::optional<gfx::Texture> picture;
    // A crop wins over a clip, and a clip over the lasso polygon.
    if (image.source_rect) {
        picture = cropped_picture(p, image, bytes, *size, box);
    } else if (image.clip) {
        picture = clipped_picture(p, image, bytes, box);
    } else if (!image.mask.empty()) {
        // Masked images ask for an exact edge: the displayed size rounded up and held to 1..2048.
        const auto edge = static_cast<std::uint32_t>(std::clamp(std::ceil(shown), 1.0f, 2048.0f));
        picture = image_preview(p.previews, p.gui, image.asset_id, bytes, image.mask, edge);
    } else {
        picture = image_preview_for_view(p.previews, p.gui, image.asset_id, bytes, shown);
    }
    if (picture)
        paint_picture(p, *picture, box, layer.opacity);
    else
        paint_placeholder(p, box, image_placeholder);
}

}  // namespace

PremultipliedRgba premultiplied_layer_colour(model::Rgba colour, float opacity) {
    // Example: alpha 128 at opacity 0.5 gives f ≈ 0.251, so red 200 becomes 50 and alpha becomes
    // 64.
    float f = colour.a / 255.0f * opacity;
    // A NaN factor, such as from NaN opacity, gives fully transparent.
    f = std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f);
    const auto scaled = [f](std::uint8_t value) {
        return static_cast<std::uint8_t>(std::clamp(std::round(value * f), 0.0f, 255.0f));
    };
    return {scaled(colour.r), scaled(colour.g), scaled(colour.b), scaled(255)};
}

void paint_layer(PreviewState& previews, const ::story_file::ImageStore& images, const platform::GuiContext& gui,
                 ImDrawList& painter, const model::Layer& layer, ImVec2 origin, float zoom) {
    // Only the horizontal framebuffer scale is used for pixels per point.
    const Painting p{previews, gui, painter, origin, zoom, ImGui::GetIO().DisplayFramebufferScale.x};
    const Box box = layer_box(p, layer);
    // Zero, negative or NaN opacity skips the layer, as does a box that does not touch the clip.
    if (!(layer.opacity > 0.0f) || !touches(box, p.clip())) return;

    std::visit(
        [&](const auto& kind) {
            using Kind = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<Kind, model::Effect>) {
                // Effect strokes are drawn with the same layer offset and opacity as stroke
                // layers.
                for (const auto& stroke : effects::effect_strokes(kind.effect, layer.width, layer.height)) {
                    paint_polyline(p, layer, stroke.points, stroke.color, stroke.width);
                }
            } else if constexpr (std::is_same_v<Kind, model::Stroke>) {
                paint_polyline(p, layer, kind.points, kind.color, kind.size);
            } else if constexpr (std::is_same_v<Kind, model::Shape>) {
                painter.AddRectFilled(box.min, box.max,
                                      straight(premultiplied_layer_colour(kind.color, layer.opacity)));
            } else if constexpr (std::is_same_v<Kind, model::Text>) {
                paint_text(p, layer, box);
            } else {
                paint_image(p, layer, kind, images, box);
            }
        },
        layer.kind);
}

}  // namespace app::previews
