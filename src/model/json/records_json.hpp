/*
 * Declares the read and write overload pair for each enumeration and record of the story, from
 * plain enumerations up to the whole Story. Each `read` fills a value that starts out holding its
 * defaults and returns false once the reader has refused the input. Each `write` appends one value
 * to the writer. The list, optional and shared-value templates of value_json.hpp call `read` and
 * `write` unqualified, so these overloads are found from there when those templates are
 * instantiated with a record type, such as a chapter's std::vector<Layer>.
 */
#pragma once

#include "model/asset.hpp"
#include "model/image_clip.hpp"
#include "model/json/reader.hpp"
#include "model/json/value_json.hpp"
#include "model/json/writer.hpp"
#include "model/layer.hpp"
#include "model/lettering.hpp"
#include "model/selection_mask.hpp"
#include "model/story.hpp"
#include "model/world.hpp"

// Stored forms of the story records, each by the table next to its definition.
namespace model::json {

// Enumerations without data.
[[nodiscard]] bool read(Reader& reader, AssetKind& out);
[[nodiscard]] bool read(Reader& reader, Gender& out);
[[nodiscard]] bool read(Reader& reader, LetteringFont& out);
[[nodiscard]] bool read(Reader& reader, BubbleShape& out);
[[nodiscard]] bool read(Reader& reader, TextAlign& out);
[[nodiscard]] bool read(Reader& reader, EdgePattern& out);
[[nodiscard]] bool read(Reader& reader, EdgeContour& out);
// Writes return nothing: the Writer keeps only the first failure and hands it out from take().
void write(Writer& writer, AssetKind value);
void write(Writer& writer, Gender value);
void write(Writer& writer, LetteringFont value);
void write(Writer& writer, BubbleShape value);
void write(Writer& writer, TextAlign value);
void write(Writer& writer, EdgePattern value);
void write(Writer& writer, EdgeContour value);

// Lettering.
[[nodiscard]] bool read(Reader& reader, BubbleTail& out);
[[nodiscard]] bool read(Reader& reader, TextStyle& out);
[[nodiscard]] bool read(Reader& reader, BubblePreset& out);
void write(Writer& writer, const BubbleTail& tail);
void write(Writer& writer, const TextStyle& style);
void write(Writer& writer, const BubblePreset& preset);

// Cut-outs.
[[nodiscard]] bool read(Reader& reader, SelectionMask& out);
[[nodiscard]] bool read(Reader& reader, BackingSettings& out);
[[nodiscard]] bool read(Reader& reader, EdgeSettings& out);
[[nodiscard]] bool read(Reader& reader, ImageClip& out);
// Per encode_story's contract, this is the one write that can fail. A mask that cannot be
// compressed is reported through Writer::fail, so take() returns that error instead of the text.
void write(Writer& writer, const SelectionMask& mask);
void write(Writer& writer, const BackingSettings& backing);
void write(Writer& writer, const EdgeSettings& edge);
void write(Writer& writer, const ImageClip& clip);

// Layers.
[[nodiscard]] bool read(Reader& reader, Glint& out);
[[nodiscard]] bool read(Reader& reader, Motion& out);
[[nodiscard]] bool read(Reader& reader, Wind& out);
[[nodiscard]] bool read(Reader& reader, LayerEffect& out);
// LayerKind is the variant of Effect, Image, Stroke, Text and Shape, in that index order, and
// LayerEffect likewise covers Glint, Motion and Wind.
[[nodiscard]] bool read(Reader& reader, LayerKind& out);
[[nodiscard]] bool read(Reader& reader, Layer& out);
void write(Writer& writer, const Glint& glint);
void write(Writer& writer, const Motion& motion);
void write(Writer& writer, const Wind& wind);
void write(Writer& writer, const LayerEffect& effect);
void write(Writer& writer, const LayerKind& kind);
void write(Writer& writer, const Layer& layer);

// Assets and character sheets.
[[nodiscard]] bool read(Reader& reader, CharacterOutfit& out);
[[nodiscard]] bool read(Reader& reader, CharacterSwatch& out);
[[nodiscard]] bool read(Reader& reader, CharacterReference& out);
[[nodiscard]] bool read(Reader& reader, CharacterProfile& out);
[[nodiscard]] bool read(Reader& reader, Asset& out);
void write(Writer& writer, const CharacterOutfit& outfit);
void write(Writer& writer, const CharacterSwatch& swatch);
void write(Writer& writer, const CharacterReference& reference);
void write(Writer& writer, const CharacterProfile& profile);
void write(Writer& writer, const Asset& asset);

// World building.
[[nodiscard]] bool read(Reader& reader, LocationProfile& out);
// Defined in world_json.cpp by tables. LocationProfile and ChronologyEntry have every field
// defaulted, so an empty object reads as their defaults.
[[nodiscard]] bool read(Reader& reader, BackgroundLocation& out);
[[nodiscard]] bool read(Reader& reader, WorldGroup& out);
[[nodiscard]] bool read(Reader& reader, ChronologyEntry& out);
void write(Writer& writer, const LocationProfile& profile);
void write(Writer& writer, const BackgroundLocation& location);
void write(Writer& writer, const WorldGroup& group);
void write(Writer& writer, const ChronologyEntry& entry);

// The story and its chapters.
[[nodiscard]] bool read(Reader& reader, Panel& out);
// Defined in story_json.cpp by tables. A chapter's panels and layers go through the list template,
// which calls the Panel and Layer overloads here for each element.
[[nodiscard]] bool read(Reader& reader, Chapter& out);
[[nodiscard]] bool read(Reader& reader, Story& out);
void write(Writer& writer, const Panel& panel);
void write(Writer& writer, const Chapter& chapter);
void write(Writer& writer, const Story& story);

}  // namespace model::json
