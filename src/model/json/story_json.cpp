/*
 * Gives Panel, Chapter and Story their stored forms by one constant table each, so each read and
 * each write of these records goes through read_table and write_table with the same keys in the
 * same order. It also wraps the Story pair as encode_story and decode_story for whole documents.
 */
#include "model/json/story_json.hpp"

#include "model/json/record_reader.hpp"
#include "model/json/record_table.hpp"
#include "model/json/records_json.hpp"

namespace model {

namespace json {

namespace {

// All seven Panel keys are required, matching the seven elements named in the array text.
constexpr auto panel_table = make_table(
    "struct Panel", "struct Panel with 7 elements", field("id", &Panel::id), field("title", &Panel::title),
    field("y", &Panel::y), field("height", &Panel::height), field("script", &Panel::script),
    field("notes", &Panel::notes), field("prompt", &Panel::prompt));

constexpr auto chapter_table = make_table(
    "struct Chapter", "struct Chapter with 6 elements", field("id", &Chapter::id), field("name", &Chapter::name),
    field("width", &Chapter::width), field("height", &Chapter::height), field("panels", &Chapter::panels),
    field("layers", &Chapter::layers));

// Six keys are required. visual_style, locations, groups, timeline and bubble_presets keep the
// Story's defaults when missing, so a document without them still reads.
constexpr auto story_table = make_table(
    "struct Story", "struct Story with 11 elements", field("version", &Story::version),
    field("title", &Story::title), field("synopsis", &Story::synopsis),
    defaulted("visual_style", &Story::visual_style), field("next_id", &Story::next_id),
    field("chapters", &Story::chapters), field("assets", &Story::assets), defaulted("locations", &Story::locations),
    defaulted("groups", &Story::groups), defaulted("timeline", &Story::timeline),
    defaulted("bubble_presets", &Story::bubble_presets));

}  // namespace

bool read(Reader& reader, Panel& out) { return read_table(reader, panel_table, out); }
bool read(Reader& reader, Chapter& out) { return read_table(reader, chapter_table, out); }
// All three rely on read_table's default UnknownKeys::Skip, which is where decode_story's skipping
// of unknown keys comes from.
bool read(Reader& reader, Story& out) { return read_table(reader, story_table, out); }

void write(Writer& writer, const Panel& panel) { write_table(writer, panel_table, panel); }
void write(Writer& writer, const Chapter& chapter) { write_table(writer, chapter_table, chapter); }
void write(Writer& writer, const Story& story) { write_table(writer, story_table, story); }

}  // namespace json

base::Result<std::string> encode_story(const Story& story) {
    json::Writer writer;
    json::write(writer, story);
    // take yields the first failure recorded while writing instead of the text, so a failed mask
    // compression surfaces here.
    return writer.take();
}

base::Result<Story> decode_story(std::string_view text) {
    // The lambda only selects the Story overload of `read` for decode_document.
    return json::decode_document<Story>(
        text, [](json::Reader& reader, Story& story) { return json::read(reader, story); });
}

}  // namespace model
