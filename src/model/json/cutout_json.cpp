/*
 * Lays out the stored form of image cut-outs: selection masks, edge settings with their nested
 * backing halo, and the clip that joins a mask to its edge. Each type's read and write use one
 * shared table. The mask's bits go through the packed byte codec instead of being written as raw
 * words.
 */
#include "model/json/mask_bits.hpp"
#include "model/json/record_table.hpp"
#include "model/json/records_json.hpp"

namespace model::json {

namespace {

// Adapts the vector member to write_mask_bits, which takes a span, so the codec's parameter type
// matches SelectionMask::bits.
void write_bits(Writer& writer, const std::vector<std::uint64_t>& words) { write_mask_bits(writer, words); }

// Width and height are stored as plain numbers next to the packed bits. Whether the word count
// fits them is left to validation.
constexpr auto mask_table = make_table(
    "struct SelectionMask", "struct SelectionMask with 3 elements", field("width", &SelectionMask::width),
    field("height", &SelectionMask::height),
    with_codec(field("bits", &SelectionMask::bits), read_mask_bits, write_bits));

// Every backing entry is defaulted; the table is nested inside edge_table under "backing".
constexpr auto backing_table = make_table(
    "struct BackingSettings", "", defaulted("enabled", &BackingSettings::enabled),
    defaulted("color", &BackingSettings::color), defaulted("reach", &BackingSettings::reach),
    defaulted("softness", &BackingSettings::softness), defaulted("gaps", &BackingSettings::gaps));

// All six entries are defaulted, including the nested backing object.
constexpr auto edge_table = make_table(
    "struct EdgeSettings", "", defaulted("pattern", &EdgeSettings::pattern), defaulted("width", &EdgeSettings::width),
    defaulted("contour", &EdgeSettings::contour), defaulted("dot_scale", &EdgeSettings::dot_scale),
    defaulted("background", &EdgeSettings::background), defaulted("backing", &EdgeSettings::backing));

// Both entries are plain fields here, unlike the defaulted entries of the two tables above.
constexpr auto clip_table = make_table("struct ImageClip", "struct ImageClip with 2 elements",
                                       field("selection", &ImageClip::selection), field("edge", &ImageClip::edge));

}  // namespace

bool read(Reader& reader, SelectionMask& out) { return read_table(reader, mask_table, out); }
bool read(Reader& reader, BackingSettings& out) { return read_table(reader, backing_table, out); }
bool read(Reader& reader, EdgeSettings& out) { return read_table(reader, edge_table, out); }
bool read(Reader& reader, ImageClip& out) { return read_table(reader, clip_table, out); }

void write(Writer& writer, const SelectionMask& mask) { write_table(writer, mask_table, mask); }
void write(Writer& writer, const BackingSettings& backing) { write_table(writer, backing_table, backing); }
void write(Writer& writer, const EdgeSettings& edge) { write_table(writer, edge_table, edge); }
void write(Writer& writer, const ImageClip& clip) { write_table(writer, clip_table, clip); }

}  // namespace model::json
