/*
 * Lays out the stored form of layers. The effect and kind variants are each stored as an object
 * with one key naming the alternative and the alternative's data as its value. Reading asks
 * begin_data_variant for the alternative's index, emplaces that alternative, fills it from its
 * table or its read overload, then closes the object. Writing mirrors this by keying the object
 * with the variant's current index and visiting the held data. Both directions use the name arrays
 * below, whose order must match the variants' alternative order.
 */
#include <array>
#include <string_view>
#include <type_traits>
#include <variant>

#include "model/json/record_reader.hpp"
#include "model/json/record_table.hpp"
#include "model/json/records_json.hpp"

namespace model::json {

namespace {

// Glint, motion and wind tables use only defaulted entries.
constexpr auto glint_table =
    make_table("struct Glint", "", defaulted("angle", &Glint::angle), defaulted("color", &Glint::color),
               defaulted("glow", &Glint::glow), defaulted("rays", &Glint::rays));

constexpr auto motion_table = make_table(
    "struct Motion", "", defaulted("source_layer", &Motion::source_layer), defaulted("angle", &Motion::angle),
    defaulted("length", &Motion::length), defaulted("density", &Motion::density), defaulted("color", &Motion::color),
    defaulted("thickness", &Motion::thickness), defaulted("smear_threshold", &Motion::smear_threshold));

constexpr auto wind_table =
    make_table("struct Wind", "", defaulted("angle", &Wind::angle), defaulted("curve", &Wind::curve),
               defaulted("density", &Wind::density), defaulted("length", &Wind::length),
               defaulted("color", &Wind::color), defaulted("thickness", &Wind::thickness));

// A stored clip of null reads as no clip.
bool read_optional_clip(Reader& reader, std::shared_ptr<const ImageClip>& out) {
    // A 'n' at the next character is taken as the start of a JSON null. The clip is reset so no
    // earlier clip survives in the output.
    if (reader.peek() == 'n') {
        out.reset();
        return reader.read_null();
    }
    // Any other value goes to the read overload for the shared clip pointer.
    return read(reader, out);
}

constexpr auto effect_table = make_table("struct variant LayerKind::Effect",
                                         "struct variant LayerKind::Effect with 1 element",
                                         field("effect", &Effect::effect));

// Clip and source_rect are wrapped in left_out_when_unset, while the label still counts all four
// entries. The clip reads through read_optional_clip and passes nullptr as its writer codec.
constexpr auto image_table = make_table(
    "struct variant LayerKind::Image", "struct variant LayerKind::Image with 4 elements",
    field("asset_id", &Image::asset_id), field("mask", &Image::mask),
    left_out_when_unset(with_codec(defaulted("clip", &Image::clip), read_optional_clip, nullptr)),
    left_out_when_unset(defaulted("source_rect", &Image::source_rect)));

constexpr auto stroke_table =
    make_table("struct variant LayerKind::Stroke", "struct variant LayerKind::Stroke with 3 elements",
               field("points", &Stroke::points), field("color", &Stroke::color), field("size", &Stroke::size));

constexpr auto text_table = make_table(
    "struct variant LayerKind::Text", "struct variant LayerKind::Text with 5 elements", field("text", &Text::text),
    field("color", &Text::color), field("size", &Text::size), field("bubble", &Text::bubble),
    defaulted("style", &Text::style));

constexpr auto shape_table = make_table("struct variant LayerKind::Shape",
                                        "struct variant LayerKind::Shape with 1 element",
                                        field("color", &Shape::color));

// The kind entry is last and holds the variant object read and written further down.
constexpr auto layer_table = make_table(
    "struct Layer", "struct Layer with 10 elements", field("id", &Layer::id), field("name", &Layer::name),
    field("visible", &Layer::visible), field("locked", &Layer::locked), field("opacity", &Layer::opacity),
    field("x", &Layer::x), field("y", &Layer::y), field("width", &Layer::width), field("height", &Layer::height),
    field("kind", &Layer::kind));

// Variant names in variant-index order.
constexpr std::array<std::string_view, 3> effect_names{"Glint", "Motion", "Wind"};
// Index i names variant alternative i, e.g. index 3 is Text. The read switches and the write keys
// both rely on this order.
constexpr std::array<std::string_view, 5> kind_names{"Effect", "Image", "Stroke", "Text", "Shape"};

// Reads the variant's data into a fresh alternative of the given index.
template <std::size_t Index, typename Variant, typename ReadData>
bool read_alternative(Variant& out, ReadData&& read_data) {
    // emplace destroys whatever out held and yields the fresh alternative, so a failed read leaves
    // a partly filled value of the named alternative.
    return read_data(out.template emplace<Index>());
}

}  // namespace

bool read(Reader& reader, Glint& out) { return read_table(reader, glint_table, out); }
bool read(Reader& reader, Motion& out) { return read_table(reader, motion_table, out); }
bool read(Reader& reader, Wind& out) { return read_table(reader, wind_table, out); }

void write(Writer& writer, const Glint& glint) { write_table(writer, glint_table, glint); }
void write(Writer& writer, const Motion& motion) { write_table(writer, motion_table, motion); }
void write(Writer& writer, const Wind& wind) { write_table(writer, wind_table, wind); }

bool read(Reader& reader, LayerEffect& out) {
    std::size_t index = 0;
    // The index returned selects an effect name, so it falls in 0..2 and the default case handles
    // Wind.
    if (!begin_data_variant(reader, effect_names, "newtype variant", index)) return false;
    const auto read_data = [&](auto& data) { return read(reader, data); };
    bool ok = false;
    switch (index) {
    case 0: ok = read_alternative<0>(out, read_data); break;
    case 1: ok = read_alternative<1>(out, read_data); break;
    default: ok = read_alternative<2>(out, read_data); break;
    }
    // The closing of the one-key object is checked only after the data read succeeded.
    return ok && reader.end_variant_object();
}

void write(Writer& writer, const LayerEffect& effect) {
    writer.begin_object();
    // The key comes from the held alternative's index, the same order used by read.
    writer.key(effect_names[effect.index()]);
    std::visit([&](const auto& data) { write(writer, data); }, effect);
    writer.end_object();
}

bool read(Reader& reader, LayerKind& out) {
    std::size_t index = 0;
    if (!begin_data_variant(reader, kind_names, "struct variant", index)) return false;
    bool ok = false;
    switch (index) {
    // Each alternative goes through its own table rather than a read overload for its type.
    case 0: ok = read_alternative<0>(out, [&](Effect& data) { return read_table(reader, effect_table, data); }); break;
    case 1: ok = read_alternative<1>(out, [&](Image& data) { return read_table(reader, image_table, data); }); break;
    case 2: ok = read_alternative<2>(out, [&](Stroke& data) { return read_table(reader, stroke_table, data); }); break;
    case 3: ok = read_alternative<3>(out, [&](Text& data) { return read_table(reader, text_table, data); }); break;
    // Index 4, the last kind name, is Shape.
    default: ok = read_alternative<4>(out, [&](Shape& data) { return read_table(reader, shape_table, data); }); break;
    }
    return ok && reader.end_variant_object();
}

void write(Writer& writer, const LayerKind& kind) {
    writer.begin_object();
    writer.key(kind_names[kind.index()]);
    std::visit(
        [&](const auto& data) {
            using Data = std::decay_t<decltype(data)>;
            // The if constexpr chain picks each alternative's table at compile time, and the final
            // else handles Shape.
            if constexpr (std::is_same_v<Data, Effect>) write_table(writer, effect_table, data);
            else if constexpr (std::is_same_v<Data, Image>) write_table(writer, image_table, data);
            else if constexpr (std::is_same_v<Data, Stroke>) write_table(writer, stroke_table, data);
            else if constexpr (std::is_same_v<Data, Text>) write_table(writer, text_table, data);
            else write_table(writer, shape_table, data);
        },
        kind);
    writer.end_object();
}

// Ten required fields, ending with the kind variant.
bool read(Reader& reader, Layer& out) { return read_table(reader, layer_table, out); }
void write(Writer& writer, const Layer& layer) { write_table(writer, layer_table, layer); }

}  // namespace model::json
