/*
 * Gives the four world-building records their stored forms, one table each. The read and write
 * overloads declared in records_json.hpp forward to read_table and write_table. Most fields are
 * defaulted, so sparse documents still read. Only location and group ids and names, and a group's
 * colour, are required.
 */
#include "model/json/record_table.hpp"
#include "model/json/records_json.hpp"

namespace model::json {

namespace {

// Every field is defaulted, so the array text is empty, and an empty object yields a default
// profile.
constexpr auto location_profile_table = make_table(
    "struct LocationProfile", "", defaulted("description", &LocationProfile::description),
    defaulted("atmosphere", &LocationProfile::atmosphere), defaulted("lighting", &LocationProfile::lighting),
    defaulted("consistency", &LocationProfile::consistency), defaulted("notes", &LocationProfile::notes),
    defaulted("prompt", &LocationProfile::prompt), defaulted("avoid", &LocationProfile::avoid));

// id and name must be present. asset_ids and profile keep their defaults when missing.
constexpr auto location_table = make_table(
    "struct BackgroundLocation", "struct BackgroundLocation with 4 elements", field("id", &BackgroundLocation::id),
    field("name", &BackgroundLocation::name), defaulted("asset_ids", &BackgroundLocation::asset_ids),
    defaulted("profile", &BackgroundLocation::profile));

// Three of the seven keys are required: id, name and color. The id lists may all be missing.
constexpr auto group_table = make_table(
    "struct WorldGroup", "struct WorldGroup with 7 elements", field("id", &WorldGroup::id),
    field("name", &WorldGroup::name), defaulted("description", &WorldGroup::description),
    field("color", &WorldGroup::color), defaulted("reference_ids", &WorldGroup::reference_ids),
    defaulted("character_ids", &WorldGroup::character_ids), defaulted("location_ids", &WorldGroup::location_ids));

// All three fields are defaulted, so an entry may name no chapter, time or summary.
constexpr auto chronology_table =
    make_table("struct ChronologyEntry", "", defaulted("chapter_id", &ChronologyEntry::chapter_id),
               defaulted("when", &ChronologyEntry::when), defaulted("summary", &ChronologyEntry::summary));

}  // namespace

bool read(Reader& reader, LocationProfile& out) { return read_table(reader, location_profile_table, out); }
bool read(Reader& reader, BackgroundLocation& out) { return read_table(reader, location_table, out); }
bool read(Reader& reader, WorldGroup& out) { return read_table(reader, group_table, out); }
// These reads use read_table's default UnknownKeys::Skip, so extra keys in world records are
// passed over.
bool read(Reader& reader, ChronologyEntry& out) { return read_table(reader, chronology_table, out); }

void write(Writer& writer, const LocationProfile& profile) { write_table(writer, location_profile_table, profile); }
void write(Writer& writer, const BackgroundLocation& location) { write_table(writer, location_table, location); }
void write(Writer& writer, const WorldGroup& group) { write_table(writer, group_table, group); }
void write(Writer& writer, const ChronologyEntry& entry) { write_table(writer, chronology_table, entry); }

}  // namespace model::json
