/*
 * Lays out the stored form of assets and their character profiles as field tables. Each table
 * pairs keys with member pointers and is built once as a constexpr value. Each read and write
 * overload passes the same table to read_table or write_table, so key names and order are
 * identical in both directions. Entries built with field and with defaulted are mixed per table,
 * and a few entries swap in their own codec.
 */
#include "model/json/record_table.hpp"
#include "model/json/records_json.hpp"

namespace model::json {

namespace {

// Made only of defaulted entries, and its second label is empty, as in every other table here
// built only that way.
constexpr auto outfit_table =
    make_table("struct CharacterOutfit", "", defaulted("name", &CharacterOutfit::name),
               defaulted("description", &CharacterOutfit::description));

// The second label gives the same element count as the entries listed, here 2.
constexpr auto swatch_table =
    make_table("struct CharacterSwatch", "struct CharacterSwatch with 2 elements",
               field("name", &CharacterSwatch::name), field("color", &CharacterSwatch::color));

constexpr auto reference_table = make_table(
    "struct CharacterReference", "struct CharacterReference with 3 elements",
    field("asset_id", &CharacterReference::asset_id), field("label", &CharacterReference::label),
    field("notes", &CharacterReference::notes));

// The profile nests the outfits, palette and references lists read through the tables above.
constexpr auto profile_table = make_table(
    "struct CharacterProfile", "", defaulted("tagline", &CharacterProfile::tagline),
    defaulted("role", &CharacterProfile::role), defaulted("age", &CharacterProfile::age),
    defaulted("gender", &CharacterProfile::gender), defaulted("pronouns", &CharacterProfile::pronouns),
    defaulted("personality", &CharacterProfile::personality), defaulted("backstory", &CharacterProfile::backstory),
    defaulted("relationships", &CharacterProfile::relationships), defaulted("face", &CharacterProfile::face),
    defaulted("hair", &CharacterProfile::hair), defaulted("eyes", &CharacterProfile::eyes),
    defaulted("skin", &CharacterProfile::skin), defaulted("build", &CharacterProfile::build),
    defaulted("distinguishing_features", &CharacterProfile::distinguishing_features),
    defaulted("consistency", &CharacterProfile::consistency), defaulted("avoid", &CharacterProfile::avoid),
    defaulted("outfits", &CharacterProfile::outfits),
    with_codec(defaulted("active_outfit", &CharacterProfile::active_outfit), read_position, nullptr),
    defaulted("palette", &CharacterProfile::palette), defaulted("references", &CharacterProfile::references));

// The asset's kind is stored under its enum name. The character profile is the one defaulted entry
// among the eight listed.
constexpr auto asset_table = make_table(
    "struct Asset", "struct Asset with 8 elements", field("id", &Asset::id), field("name", &Asset::name),
    field("kind", &Asset::kind), field("notes", &Asset::notes), field("prompt", &Asset::prompt),
    field("width", &Asset::width), field("height", &Asset::height), defaulted("character", &Asset::character));

}  // namespace

// Thin wrappers that keep every record's key list in its single table.
bool read(Reader& reader, CharacterOutfit& out) { return read_table(reader, outfit_table, out); }
bool read(Reader& reader, CharacterSwatch& out) { return read_table(reader, swatch_table, out); }
bool read(Reader& reader, CharacterReference& out) { return read_table(reader, reference_table, out); }
bool read(Reader& reader, CharacterProfile& out) { return read_table(reader, profile_table, out); }
bool read(Reader& reader, Asset& out) { return read_table(reader, asset_table, out); }

void write(Writer& writer, const CharacterOutfit& outfit) { write_table(writer, outfit_table, outfit); }
void write(Writer& writer, const CharacterSwatch& swatch) { write_table(writer, swatch_table, swatch); }
void write(Writer& writer, const CharacterReference& reference) { write_table(writer, reference_table, reference); }
void write(Writer& writer, const CharacterProfile& profile) { write_table(writer, profile_table, profile); }
void write(Writer& writer, const Asset& asset) { write_table(writer, asset_table, asset); }

}  // namespace model::json
