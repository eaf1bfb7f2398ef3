/*
 * Lays out the stored form of lettering: bubble tails, text styles and bubble presets. Each type's
 * read and write share one table so keys match in both directions. Tail and style tables use only
 * defaulted entries, while the preset table uses required fields.
 */
#include "model/json/record_table.hpp"
#include "model/json/records_json.hpp"

namespace model::json {

namespace {

// Holds the main tail; extra_tails in the style table holds any further tails.
constexpr auto tail_table = make_table(
    "struct BubbleTail", "", defaulted("enabled", &BubbleTail::enabled), defaulted("tip", &BubbleTail::tip),
    defaulted("width", &BubbleTail::width), defaulted("bend", &BubbleTail::bend));

// The in-memory neighbour list is not part of the stored form.
constexpr auto style_table = make_table(
    "struct TextStyle", "", defaulted("preset_id", &TextStyle::preset_id),
    defaulted("cluster_id", &TextStyle::cluster_id), defaulted("font", &TextStyle::font),
    defaulted("uppercase", &TextStyle::uppercase), defaulted("auto_fit", &TextStyle::auto_fit),
    defaulted("max_width", &TextStyle::max_width), defaulted("modern_layout", &TextStyle::modern_layout),
    defaulted("shape", &TextStyle::shape), defaulted("fill", &TextStyle::fill),
    defaulted("outline", &TextStyle::outline), defaulted("outline_width", &TextStyle::outline_width),
    defaulted("padding", &TextStyle::padding), defaulted("line_spacing", &TextStyle::line_spacing),
    defaulted("align", &TextStyle::align), defaulted("tail", &TextStyle::tail),
    defaulted("extra_tails", &TextStyle::extra_tails));

// All seven entries are required fields, the count the second label gives. The style entry holds
// the nested TextStyle object.
constexpr auto preset_table = make_table(
    "struct BubblePreset", "struct BubblePreset with 7 elements", field("id", &BubblePreset::id),
    field("name", &BubblePreset::name), field("style", &BubblePreset::style), field("color", &BubblePreset::color),
    field("size", &BubblePreset::size), field("bubble", &BubblePreset::bubble),
    field("opacity", &BubblePreset::opacity));

}  // namespace

// Each overload delegates to its table, the same one its write counterpart uses.
bool read(Reader& reader, BubbleTail& out) { return read_table(reader, tail_table, out); }
bool read(Reader& reader, TextStyle& out) { return read_table(reader, style_table, out); }
bool read(Reader& reader, BubblePreset& out) { return read_table(reader, preset_table, out); }

void write(Writer& writer, const BubbleTail& tail) { write_table(writer, tail_table, tail); }
void write(Writer& writer, const TextStyle& style) { write_table(writer, style_table, style); }
void write(Writer& writer, const BubblePreset& preset) { write_table(writer, preset_table, preset); }

}  // namespace model::json
