/*
 * Parses a TrueType font once with FreeType and copies everything the lettering needs into plain
 * tables, so later queries never touch FreeType. parse_font_face checks the face, then fills the
 * character map, the per-glyph advances, outlines and control boxes, and the kerning pairs into
 * one Tables value, which is moved into an immutable FontFace. The library and face handles are
 * released when parsing returns, so the tables hold their own copies. After that, each FontFace
 * query is an index or a binary search into those vectors.
 */
#include "compositor/lettering/font_face.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <limits>

namespace compositor::lettering {

namespace {

// Characters below this are looked up in a direct table (Latin, Greek,
// Cyrillic and general punctuation, which is nearly all lettering); the rest
// by binary search.
constexpr char32_t direct_cmap_size = 0x2200;

}  // namespace

// Per-glyph vectors (advances, boxes) have one entry per glyph, and segment_starts has one more.
// Its last entry equals segments.size(), so glyph g's segments are always [starts[g], starts[g +
// 1]).
struct FontFace::Tables {
    std::vector<GlyphId> direct_cmap;                     // index: character
    std::vector<std::pair<char32_t, GlyphId>> sparse_cmap;  // sorted by character
    std::vector<float> advances;                          // index: glyph
    // Key example: glyphs 3 and 5 pack to 3 << 16 | 5 = 196613. Sorting by this key orders by
    // first glyph, then by second.
    std::vector<std::pair<std::uint32_t, float>> kerning;  // (first << 16 | second), sorted
    float ascent = 0.0f;
    float descent = 0.0f;
    std::vector<OutlineSegment> segments;
    std::vector<std::uint32_t> segment_starts;  // glyph g owns [starts[g], starts[g + 1])
    std::vector<GlyphBox> boxes;
};

FontFace::FontFace(Tables tables) : tables_(std::make_unique<const Tables>(std::move(tables))) {}

FontFace::~FontFace() = default;

GlyphId FontFace::glyph_id(char32_t character) const {
    // extract_cmap sizes direct_cmap to exactly direct_cmap_size entries, so this index is always
    // in range; characters the font does not map hold 0.
    if (character < direct_cmap_size) return tables_->direct_cmap[character];
    const auto& sparse = tables_->sparse_cmap;
    // Binary search on the character-sorted sparse table; a character that is absent, or past the
    // last entry, gives glyph 0.
    const auto found = std::lower_bound(sparse.begin(), sparse.end(), character,
                                        [](const auto& entry, char32_t c) { return entry.first < c; });
    return found != sparse.end() && found->first == character ? found->second : GlyphId{0};
}

float FontFace::advance(GlyphId glyph) const {
    // advances has num_glyphs entries, so ids from a different or larger face read 0 instead of
    // out of range.
    return glyph < tables_->advances.size() ? tables_->advances[glyph] : 0.0f;
}

float FontFace::kerning(GlyphId first, GlyphId second) const {
    const auto& pairs = tables_->kerning;
    if (pairs.empty()) return 0.0f;
    // Builds the same packed key that extract_kerning stored. The table is sorted and holds each
    // key once, so lower_bound finds the only possible match.
    const std::uint32_t key = (std::uint32_t{first} << 16) | second;
    const auto found = std::lower_bound(pairs.begin(), pairs.end(), key,
                                        [](const auto& entry, std::uint32_t k) { return entry.first < k; });
    return found != pairs.end() && found->first == key ? found->second : 0.0f;
}

float FontFace::ascent() const { return tables_->ascent; }

float FontFace::descent() const { return tables_->descent; }

float FontFace::scale_for(float size) const { return size / (tables_->ascent - tables_->descent); }

std::span<const OutlineSegment> FontFace::outline(GlyphId glyph) const {
    // boxes has one entry per glyph, so a glyph that passes this check can also read
    // segment_starts[glyph + 1], the sentinel or the next glyph's start.
    if (glyph >= tables_->boxes.size()) return {};
    const auto begin = tables_->segment_starts[glyph];
    const auto end = tables_->segment_starts[glyph + std::size_t{1}];
    return std::span<const OutlineSegment>(tables_->segments).subspan(begin, end - begin);
}

GlyphBox FontFace::outline_box(GlyphId glyph) const {
    return glyph < tables_->boxes.size() ? tables_->boxes[glyph] : GlyphBox{};
}

std::size_t FontFace::glyph_count() const { return tables_->advances.size(); }

bool FontFace::has_kerning() const { return !tables_->kerning.empty(); }

namespace {

// Releases the FreeType library when parsing ends, on success and on every failure path.
struct LibraryHandle {
    FT_Library library = nullptr;
    ~LibraryHandle() {
        if (library != nullptr) FT_Done_FreeType(library);
    }
};

struct FaceHandle {
    FT_Face face = nullptr;
    ~FaceHandle() {
        if (face != nullptr) FT_Done_Face(face);
    }
};

// Outlines are loaded with FT_LOAD_NO_SCALE, so these integer coordinates are already font units
// and are only converted to float.
FontPoint font_point(const FT_Vector* v) {
    return {static_cast<float>(v->x), static_cast<float>(v->y)};
}

// Collects the segments of one glyph while FreeType walks its contours.
struct OutlineSink {
    std::vector<OutlineSegment>* segments = nullptr;
    FontPoint pen;

    // Starting a contour emits no segment; it only moves the pen, so the contour's first segment
    // starts at this point. Returning 0 tells FreeType to keep decomposing.
    static int move_to(const FT_Vector* to, void* user) {
        static_cast<OutlineSink*>(user)->pen = font_point(to);
        return 0;
    }
    static int line_to(const FT_Vector* to, void* user) {
        auto* sink = static_cast<OutlineSink*>(user);
        sink->push({SegmentKind::Line, sink->pen, {}, {}, font_point(to)});
        return 0;
    }
    static int conic_to(const FT_Vector* control, const FT_Vector* to, void* user) {
        auto* sink = static_cast<OutlineSink*>(user);
        sink->push({SegmentKind::Quad, sink->pen, font_point(control), {}, font_point(to)});
        return 0;
    }
    static int cubic_to(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
        auto* sink = static_cast<OutlineSink*>(user);
        sink->push({SegmentKind::Cubic, sink->pen, font_point(control1), font_point(control2), font_point(to)});
        return 0;
    }
    // Moves the pen to the segment's end so the next callback's segment starts where this one
    // ended.
    void push(const OutlineSegment& segment) {
        segments->push_back(segment);
        pen = segment.to;
    }
};

// Includes control points, so a curve's box can be larger than the tight bounds of the drawn
// curve. An empty span returns an all-zero box, so the max/lowest seeds below never escape.
GlyphBox control_box(std::span<const OutlineSegment> segments) {
    if (segments.empty()) return {};
    GlyphBox box{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                 std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    const auto include = [&box](FontPoint p) {
        box.x_min = std::min(box.x_min, p.x);
        box.y_min = std::min(box.y_min, p.y);
        box.x_max = std::max(box.x_max, p.x);
        box.y_max = std::max(box.y_max, p.y);
    };
    for (const auto& segment : segments) {
        include(segment.from);
        include(segment.to);
        if (segment.kind != SegmentKind::Line) include(segment.control1);
        if (segment.kind == SegmentKind::Cubic) include(segment.control2);
    }
    return box;
}

// Fills advances, segment_starts and boxes in glyph order. The first unreadable glyph fails the
// whole parse, and the caller discards the partly filled tables.
base::Result<void> extract_glyphs(FT_Face face, FontFace::Tables& tables) {
    const auto count = static_cast<std::size_t>(face->num_glyphs);
    tables.advances.reserve(count);
    tables.boxes.reserve(count);
    tables.segment_starts.reserve(count + 1);
    FT_Outline_Funcs funcs{};
    funcs.move_to = &OutlineSink::move_to;
    funcs.line_to = &OutlineSink::line_to;
    funcs.conic_to = &OutlineSink::conic_to;
    funcs.cubic_to = &OutlineSink::cubic_to;
    // One sink serves every glyph and appends to the single shared segments vector; each glyph's
    // range is marked by the start index recorded before decomposition.
    OutlineSink sink{&tables.segments, {}};
    // Font units, unhinted, outline data only, with no face transform, so the stored geometry is
    // the raw design outline.
    constexpr FT_Int32 load_flags =
        FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM;
    for (std::size_t glyph = 0; glyph < count; ++glyph) {
        if (FT_Load_Glyph(face, static_cast<FT_UInt>(glyph), load_flags) != 0) {
            return base::fail("Font has a glyph that cannot be read");
        }
        const FT_GlyphSlot slot = face->glyph;
        if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return base::fail("Font has a glyph without an outline");
        tables.advances.push_back(static_cast<float>(slot->advance.x));
        const auto start = tables.segments.size();
        // Recorded before decomposing, so a glyph without contours gets an empty range (start
        // equals the next start).
        tables.segment_starts.push_back(static_cast<std::uint32_t>(start));
        if (FT_Outline_Decompose(&slot->outline, &funcs, &sink) != 0) {
            return base::fail("Font has a glyph outline that cannot be read");
        }
        // subspan(start) covers only the segments this glyph just appended.
        tables.boxes.push_back(control_box(std::span(tables.segments).subspan(start)));
    }
    // Sentinel entry that closes the last glyph's range.
    tables.segment_starts.push_back(static_cast<std::uint32_t>(tables.segments.size()));
    return {};
}

void extract_cmap(FT_Face face, FontFace::Tables& tables) {
    // Zero-fills the whole direct range first, so every character the loop does not visit maps to
    // glyph 0.
    tables.direct_cmap.assign(direct_cmap_size, GlyphId{0});
    FT_UInt glyph = 0;
    // FreeType reports glyph 0 when there are no more mapped characters, which ends the loop; an
    // empty charmap runs no iterations.
    for (FT_ULong c = FT_Get_First_Char(face, &glyph); glyph != 0; c = FT_Get_Next_Char(face, c, &glyph)) {
        // Glyph indices that do not fit the 16-bit GlyphId are skipped, so their characters keep
        // glyph 0.
        if (glyph > std::numeric_limits<GlyphId>::max()) continue;
        const auto id = static_cast<GlyphId>(glyph);
        if (c < direct_cmap_size) {
            tables.direct_cmap[c] = id;
        } else {
            tables.sparse_cmap.emplace_back(static_cast<char32_t>(c), id);
        }
    }
    // Sorted by character (then glyph) so glyph_id can binary-search the sparse table.
    std::sort(tables.sparse_cmap.begin(), tables.sparse_cmap.end());
}

// Big-endian 16-bit read; callers must keep at + 1 inside bytes.
std::uint16_t read_u16(std::span<const FT_Byte> bytes, std::size_t at) {
    return static_cast<std::uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

// The glyph pairs listed in the horizontal format-0 subtables of a legacy
// `kern` table (the only kind FreeType's kerning reads). Their amounts are
// then asked of FreeType itself, so overlapping subtables add up its way.
std::vector<std::uint32_t> kern_table_pairs(FT_Face face) {
    FT_ULong length = 0;
    // The first call passes no buffer and only asks for the table length. A missing table, or one
    // shorter than the 4-byte header, yields no pairs.
    if (FT_Load_Sfnt_Table(face, TTAG_kern, 0, nullptr, &length) != 0 || length < 4) return {};
    std::vector<FT_Byte> table(length);
    if (FT_Load_Sfnt_Table(face, TTAG_kern, 0, table.data(), &length) != 0) return {};
    const std::span<const FT_Byte> bytes(table);
    // Only a header whose first 16-bit field is 0 is read; any other value yields no pairs.
    if (read_u16(bytes, 0) != 0) return {};
    const std::size_t subtables = read_u16(bytes, 2);
    std::vector<std::uint32_t> pairs;
    std::size_t at = 4;
    // Each subtable header is 6 bytes (version, length, coverage); the scan stops once a header
    // would run past the table.
    for (std::size_t i = 0; i < subtables && at + 6 <= bytes.size(); ++i) {
        const std::size_t sub_length = read_u16(bytes, at + 2);
        const std::uint16_t coverage = read_u16(bytes, at + 4);
        // Advances by at least 6 bytes and never past the table end, so at always moves forward
        // and stays in bounds.
        const std::size_t sub_end = std::min(bytes.size(), at + std::max<std::size_t>(sub_length, 6));
        // Only subtables whose coverage high byte is 0 are read. The 14 bytes are the 6-byte
        // subtable header plus the 8-byte pair-count header, which must lie within the subtable.
        if ((coverage >> 8) == 0 && at + 14 <= sub_end) {
            const std::size_t count = read_u16(bytes, at + 6);
            // Pairs are 6 bytes each: left glyph, right glyph, value. Only the two glyphs are kept
            // here, and the loop is bounded by the table end rather than by sub_end.
            for (std::size_t p = 0, entry = at + 14; p < count && entry + 6 <= bytes.size(); ++p, entry += 6) {
                pairs.push_back((std::uint32_t{read_u16(bytes, entry)} << 16) | read_u16(bytes, entry + 2));
            }
        }
        at = sub_end;
        // A subtable that declares length 0 ends the scan after its header.
        if (sub_length == 0) break;
    }
    std::sort(pairs.begin(), pairs.end());
    // Duplicates from overlapping subtables are removed so each pair is asked of FreeType once and
    // the kerning table keeps unique keys.
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    return pairs;
}

void extract_kerning(FT_Face face, FontFace::Tables& tables) {
    // Faces FreeType reports as having no kerning get an empty table, so has_kerning() is false
    // and kerning() returns 0.
    if (!FT_HAS_KERNING(face)) return;
    for (const std::uint32_t key : kern_table_pairs(face)) {
        FT_Vector amount{};
        // Unscaled amounts are in font units like the other tables. Zero amounts are not stored,
        // so kerning() returns 0 for them by their absence; pairs arrive sorted, so tables.kerning
        // stays sorted for its binary search.
        if (FT_Get_Kerning(face, key >> 16, key & 0xFFFFu, FT_KERNING_UNSCALED, &amount) == 0 && amount.x != 0) {
            tables.kerning.emplace_back(key, static_cast<float>(amount.x));
        }
    }
}

}  // namespace

base::Result<SharedFontFace> parse_font_face(std::span<const unsigned char> bytes) {
    LibraryHandle library;
    if (FT_Init_FreeType(&library.library) != 0) return base::fail("Font library cannot start");
    // Declared after the library handle, so it is destroyed first; the face is released before the
    // library it belongs to.
    FaceHandle face;
    // Empty input is rejected before FreeType sees it. The face that reads the bytes is released
    // when this function returns, which is why the bytes need not outlive the call.
    if (bytes.empty() ||
        FT_New_Memory_Face(library.library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face.face) != 0) {
        return base::fail("Font file cannot be parsed");
    }
    // Bitmap-only faces and faces reporting no glyphs are rejected, so extract_glyphs always has a
    // glyph count of at least one.
    if (!FT_IS_SCALABLE(face.face) || face.face->num_glyphs <= 0) return base::fail("Font has no outlines");
    if (FT_Select_Charmap(face.face, FT_ENCODING_UNICODE) != 0) return base::fail("Font has no Unicode character map");
    FontFace::Tables tables;
    tables.ascent = static_cast<float>(face.face->ascender);
    tables.descent = static_cast<float>(face.face->descender);
    // Written as a negated comparison so a NaN extent also fails; scale_for relies on this being
    // positive.
    if (!(tables.ascent - tables.descent > 0.0f)) return base::fail("Font has no vertical extent");
    extract_cmap(face.face, tables);
    // The cmap runs first, but the glyph error stops the parse before kerning is read.
    if (auto glyphs = extract_glyphs(face.face, tables); !glyphs) return std::unexpected(glyphs.error());
    extract_kerning(face.face, tables);
    return std::make_shared<const FontFace>(std::move(tables));
}

}  // namespace compositor::lettering
