/*
 * Gives preview keys a total order so they can serve as keys of std::map and std::set. Fields are
 * compared in a fixed order, and floats are compared by their bit patterns. The key builders fill
 * only the fields their kind uses and leave the rest at their defaults. Text keys fold every field
 * that shapes the picture into one byte string built by FieldWriter, so a change to any of those
 * fields gives a different key.
 */
#include "app/previews/preview_key.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>
#include <variant>

namespace app::previews {

namespace {

// Comparing bit patterns gives a strict order even for NaN, which ordinary float comparison does
// not.
std::uint32_t bits(float value) { return std::bit_cast<std::uint32_t>(value); }

std::strong_ordering compare_points(std::span<const model::Point> a, std::span<const model::Point> b) {
    // A list that is a prefix of another sorts first.
    return std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end(),
                                                  [](const model::Point& p, const model::Point& q) {
                                                      if (const auto x = bits(p.x) <=> bits(q.x); x != 0) return x;
                                                      return bits(p.y) <=> bits(q.y);
                                                  });
}

// Appends the bytes of plain values; floats go in as their bit patterns.
class FieldWriter {
public:
    template <typename T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T>
    void put(T value) {
        char raw[sizeof(T)];
        // The value's raw representation is copied, in host byte order. Bools and enums take their
        // native sizes.
        std::memcpy(raw, &value, sizeof(T));
        out.append(raw, sizeof(T));
    }
    void put(const model::Rgba& colour) {
        put(colour.r);
        put(colour.g);
        put(colour.b);
        put(colour.a);
    }
    void put(const model::Point& point) {
        put(point.x);
        put(point.y);
    }
    void put(const model::BubbleTail& tail) {
        put(tail.enabled);
        put(tail.tip);
        put(tail.width);
        put(tail.bend);
    }
    void put(const model::ClusterNeighbour& neighbour) {
        put(neighbour.dx);
        put(neighbour.dy);
        put(neighbour.width);
        put(neighbour.height);
        put(neighbour.shape);
        put(neighbour.before);
    }
    template <typename T>
    void put_list(const std::vector<T>& items) {
        // Lists carry their length first, so [a][b,c] and [a,b][c] cannot produce the same bytes.
        put(static_cast<std::uint64_t>(items.size()));
        for (const T& item : items) put(item);
    }

    std::string out;
};

std::string text_fields_of(const model::Layer& layer) {
    const auto* text = std::get_if<model::Text>(&layer.kind);
    // A non-text layer gives an empty string. A text layer always writes at least its 8-byte
    // length, so its string is never empty and never matches that one.
    if (!text) return {};
    FieldWriter writer;
    // The text's length goes before its bytes, so text contents cannot run into the fields that
    // follow.
    writer.put(static_cast<std::uint64_t>(text->text.size()));
    writer.out += text->text;
    writer.put(text->color);
    writer.put(text->size);
    writer.put(text->bubble);
    const model::TextStyle& style = text->style;
    writer.put(style.font);
    writer.put(style.uppercase);
    writer.put(style.modern_layout);
    writer.put(style.shape);
    writer.put(style.fill);
    writer.put(style.outline);
    writer.put(style.outline_width);
    writer.put(style.padding);
    writer.put(style.line_spacing);
    writer.put(style.align);
    writer.put(style.tail);
    writer.put_list(style.extra_tails);
    writer.put_list(style.neighbours);
    writer.put(layer.width);
    writer.put(layer.height);
    writer.put(layer.opacity);
    return std::move(writer.out);
}

}  // namespace

std::strong_ordering operator<=>(const PreviewKey& a, const PreviewKey& b) {
    // The generation compares first, so keys from different generations are never equal.
    if (const auto c = a.generation <=> b.generation; c != 0) return c;
    if (const auto c = a.kind <=> b.kind; c != 0) return c;
    if (const auto c = a.asset_id <=> b.asset_id; c != 0) return c;
    if (const auto c = a.image <=> b.image; c != 0) return c;
    if (const auto c = a.clip <=> b.clip; c != 0) return c;
    if (const auto c = a.max_edge <=> b.max_edge; c != 0) return c;
    if (const auto c = a.source <=> b.source; c != 0) return c;
    if (const auto c = compare_points(a.clip_polygon, b.clip_polygon); c != 0) return c;
    if (const auto c = a.text_fields <=> b.text_fields; c != 0) return c;
    return bits(a.scale) <=> bits(b.scale);
}

PreviewKey image_key(std::uint64_t generation, std::uint64_t asset_id,
                     const std::shared_ptr<const std::vector<std::uint8_t>>& bytes,
                     std::span<const model::Point> clip_polygon, std::uint32_t max_edge) {
    // This fills generation, kind and asset_id; the other fields keep their defaults, so fields
    // that belong to other kinds compare equal.
    PreviewKey key{generation, PreviewKind::Image, asset_id};
    key.image = SharedIdentity(bytes);
    key.clip_polygon.assign(clip_polygon.begin(), clip_polygon.end());
    key.max_edge = max_edge;
    return key;
}

PreviewKey detail_key(std::uint64_t generation, std::uint64_t asset_id,
                      const std::shared_ptr<const std::vector<std::uint8_t>>& bytes, SourceRect source,
                      std::uint32_t max_edge) {
    PreviewKey key{generation, PreviewKind::Detail, asset_id};
    key.image = SharedIdentity(bytes);
    key.source = source;
    key.max_edge = max_edge;
    return key;
}

PreviewKey clipped_detail_key(std::uint64_t generation, std::uint64_t asset_id,
                              const std::shared_ptr<const std::vector<std::uint8_t>>& bytes,
                              const std::shared_ptr<const model::ImageClip>& clip, std::optional<SourceRect> source,
                              std::uint32_t max_edge) {
    PreviewKey key{generation, PreviewKind::ClippedDetail, asset_id};
    key.image = SharedIdentity(bytes);
    // This is the identity of the clip's allocation, so a clip with equal contents in a new
    // allocation gives a new key.
    key.clip = SharedIdentity(clip);
    key.source = source;
    key.max_edge = max_edge;
    return key;
}

PreviewKey text_key(std::uint64_t generation, const model::Layer& layer, float scale) {
    // asset_id stays 0 and the image identity stays empty, matching key_asset_id's answer of none
    // for Text.
    PreviewKey key{generation, PreviewKind::Text};
    key.text_fields = text_fields_of(layer);
    key.scale = scale;
    return key;
}

}  // namespace app::previews
