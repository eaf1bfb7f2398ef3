/*
 * Checks a loaded Story together with its image bytes and returns the first failure found. It
 * first checks the version, counts and text sizes, and runs the separate location, group and
 * timeline checks. Then a single IdRegistry collects every id in a fixed order: presets,
 * locations, groups, assets, and each chapter with its beats and layers. A StoryIndex gives the
 * layer checks lookups of asset and preset ids. Finally next_id must be greater than every id that
 * was registered.
 */
#include "model/validate_story.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "base/trim.hpp"
#include "bubbles/import_legacy_styles.hpp"
#include "compositor/decode_image.hpp"
#include "compositor/image_format.hpp"
#include "cutout/validate_clip.hpp"
#include "effects/effect_is_valid.hpp"
#include "groups/validate_groups.hpp"
#include "locations/validate_locations.hpp"
#include "timeline/validate_timeline.hpp"

namespace model {

namespace {

constexpr std::size_t max_character_references = 24;
constexpr std::size_t max_character_outfits = 32;
constexpr std::size_t max_character_swatches = 16;
constexpr std::uint64_t max_story_image_bytes = 520'093'696;
constexpr std::uint32_t min_chapter_side = 64;
constexpr std::uint32_t max_chapter_width = 8192;
constexpr std::uint32_t max_chapter_height = 200'000;
constexpr std::size_t max_beats = 10'000;
constexpr std::size_t max_layers = 100'000;
// Bound on the absolute value of coordinates and sizes of beats, layers and stroke points.
constexpr float max_extent = 10'000'000.0f;
constexpr std::size_t max_lasso_points = 100'000;
constexpr std::size_t max_stroke_points = 1'000'000;
// Lets a normalized crop run slightly past 1: x 0.6 with width 0.400005 ends at 1.000005 and still
// passes.
constexpr float crop_tolerance = 1.00001f;
// A preset has no layer of its own, so its style is checked against this fixed 640 × 160 box.
constexpr float preset_check_width = 640.0f;
constexpr float preset_check_height = 160.0f;

using IdSet = std::unordered_set<std::uint64_t>;

// Both bounds are inclusive; NaN and infinity fail because of the isfinite test.
bool finite_in(float value, float low, float high) {
    return std::isfinite(value) && value >= low && value <= high;
}

bool within_extent(float value) { return std::isfinite(value) && std::fabs(value) <= max_extent; }

// Zero is excluded, so a layer or beat always has some area.
bool positive_extent(float value) { return std::isfinite(value) && value > 0.0f && value <= max_extent; }

// The story-wide id set: every id non-zero and registered once.
class IdRegistry {
public:
    // Zero and already-seen ids are rejected, so every id is unique across the whole story and not
    // only within its own category. largest_ feeds the final counter check: ids 5, 9 and 7 give 9.
    base::Result<void> add(std::uint64_t id) {
        if (id == 0 || !ids_.insert(id).second) return base::fail("Story contains a missing or duplicate ID");
        largest_ = std::max(largest_, id);
        return {};
    }
    [[nodiscard]] std::uint64_t largest() const { return largest_; }

private:
    IdSet ids_;
    std::uint64_t largest_ = 0;
};

// A preset must stand alone: it may not point to a preset or cluster and may not carry extra
// tails, though its main tail is allowed.
base::Result<void> validate_presets(const Story& story, IdRegistry& ids) {
    for (const BubblePreset& preset : story.bubble_presets) {
        if (auto ok = ids.add(preset.id); !ok) return ok;
        if (preset.name.size() > max_name_bytes || base::is_blank(preset.name)) {
            return base::fail("Invalid bubble preset name");
        }
        if (!finite_in(preset.size, 1.0f, 4096.0f)) return base::fail("Invalid bubble preset text size");
        if (!finite_in(preset.opacity, 0.0f, 1.0f)) return base::fail("Invalid bubble preset opacity");
        if (preset.style.preset_id || preset.style.cluster_id || !preset.style.extra_tails.empty()) {
            return base::fail("A bubble preset cannot link to another preset or own extra speaker targets");
        }
        if (auto ok = validate_text_style(preset.style, preset_check_width, preset_check_height); !ok) return ok;
    }
    return {};
}

// Runs for every asset kind; a non-character with any reference fails. Each reference must be
// distinct, must not point to the asset itself and must name an entry of usable_references.
base::Result<void> validate_character(const Asset& asset, const IdSet& usable_references) {
    const CharacterProfile& c = asset.character;
    for (const std::string* text : {&c.tagline, &c.role, &c.age, &c.pronouns, &c.personality, &c.backstory,
                                    &c.relationships, &c.face, &c.hair, &c.eyes, &c.skin, &c.build,
                                    &c.distinguishing_features, &c.consistency, &c.avoid}) {
        if (text->size() > max_text_bytes) return base::fail("Character details are too large");
    }
    if (c.references.size() > max_character_references || c.outfits.size() > max_character_outfits ||
        c.palette.size() > max_character_swatches) {
        return base::fail("Character has too many references, outfits or colors");
    }
    // Indexes outfits, so a set index fails when outfits is empty.
    if (c.active_outfit && *c.active_outfit >= c.outfits.size()) {
        return base::fail("Character's selected outfit is missing");
    }
    for (const CharacterOutfit& outfit : c.outfits) {
        if (outfit.name.size() > max_name_bytes || outfit.description.size() > max_text_bytes) {
            return base::fail("Character outfit text is too large");
        }
    }
    for (const CharacterSwatch& swatch : c.palette) {
        if (swatch.name.size() > max_name_bytes) return base::fail("Character palette name is too large");
    }
    IdSet referenced;
    for (const CharacterReference& reference : c.references) {
        if (asset.kind != AssetKind::Character || reference.asset_id == asset.id ||
            !referenced.insert(reference.asset_id).second) {
            return base::fail("Invalid or duplicate character reference");
        }
        if (reference.label.size() > max_name_bytes || reference.notes.size() > max_text_bytes) {
            return base::fail("Character reference text is too large");
        }
        if (!usable_references.contains(reference.asset_id)) return base::fail("Character reference image is missing");
    }
    return {};
}

// Accepts two cases. A nonzero width means a sized image: both sides must be within the image
// limits and the bytes must exist. A zero width requires a zero height, and then missing bytes are
// allowed except for Image assets. total_bytes is shared across calls so that the story-wide cap
// covers all images together.
base::Result<void> validate_image(const Asset& asset, const story_file::ImageStore& images,
                                  std::uint64_t& total_bytes) {
    const auto found = images.find(asset.id);
    // An entry with a null pointer counts the same as having no entry.
    const bool has_bytes = found != images.end() && found->second != nullptr;
    if (asset.width != 0) {
        if (asset.width > compositor::max_image_side || asset.height < 1 || asset.height > compositor::max_image_side ||
            std::uint64_t{asset.width} * asset.height > compositor::max_image_pixels) {
            return base::fail("Invalid image dimensions for " + asset.name);
        }
        if (!has_bytes) return base::fail("Story is missing the image for " + asset.name);
    } else {
        if (asset.height != 0) return base::fail("Invalid image dimensions for " + asset.name);
        if (!has_bytes) {
            if (asset.kind == AssetKind::Image) return base::fail("Story is missing the image for " + asset.name);
            return {};
        }
    }
    // Only reached when has_bytes is true, so found is a real entry with non-null data.
    const std::vector<std::uint8_t>& bytes = *found->second;
    if (bytes.empty() || bytes.size() > compositor::max_image_bytes) {
        return base::fail("Image is empty or larger than 64 MiB: " + asset.name);
    }
    total_bytes += bytes.size();
    if (total_bytes > max_story_image_bytes) return base::fail("Story image data exceeds its memory limit");
    const auto format = compositor::guess_image_format(bytes);
    if (!format) return base::fail("Unsupported image format for " + asset.name);
    // Reads only the size from the detected format, and that size must match the stored width and
    // height exactly.
    auto size = compositor::read_image_size(bytes, *format);
    if (!size) return std::unexpected(std::move(size).error().context("Invalid image data for " + asset.name));
    if (size->width != asset.width || size->height != asset.height) {
        return base::fail("Image dimensions do not match its sheet: " + asset.name);
    }
    return {};
}

// The first pass collects usable reference targets before any character is checked, so a character
// may reference an image asset that comes later in the list.
base::Result<void> validate_assets(const Story& story, const story_file::ImageStore& images, IdRegistry& ids) {
    IdSet usable_references;
    for (const Asset& asset : story.assets) {
        if (asset.kind == AssetKind::Image && asset.width != 0 && asset.height != 0 && images.contains(asset.id)) {
            usable_references.insert(asset.id);
        }
    }
    std::uint64_t total_bytes = 0;
    for (const Asset& asset : story.assets) {
        if (auto ok = ids.add(asset.id); !ok) return ok;
        if (asset.name.size() > max_name_bytes || asset.notes.size() > max_text_bytes ||
            asset.prompt.size() > max_text_bytes) {
            return base::fail("Asset metadata is too large");
        }
        if (auto ok = validate_character(asset, usable_references); !ok) return ok;
        if (auto ok = validate_image(asset, images, total_bytes); !ok) return ok;
    }
    IdSet asset_ids;
    for (const Asset& asset : story.assets) asset_ids.insert(asset.id);
    // The reverse direction: any image entry without an asset of the same id fails.
    for (const auto& [id, bytes] : images) {
        if (!asset_ids.contains(id)) return base::fail("Image bytes have no matching asset sheet");
    }
    return {};
}

// The crop is normalized: it starts at 0 or more, has a positive size and ends within the unit
// square plus crop_tolerance.
bool crop_is_valid(const SourceRect& crop) {
    return std::isfinite(crop.x) && std::isfinite(crop.y) && std::isfinite(crop.width) &&
           std::isfinite(crop.height) && crop.x >= 0.0f && crop.y >= 0.0f && crop.width > 0.0f &&
           crop.height > 0.0f && crop.x + crop.width <= crop_tolerance && crop.y + crop.height <= crop_tolerance;
}

// Lookups built once in validate_story and shared by every layer check.
struct StoryIndex {
    const Story& story;
    const story_file::ImageStore& images;
    IdSet asset_ids;
    IdSet preset_ids;
};

// A clip needs its asset found by id, because the clip is checked against that asset's size; a
// clip and a lasso mask may not both be present. A non-empty lasso needs 3 to max_lasso_points
// points, each inside 0..1.
base::Result<void> validate_image_layer(const Image& image, const StoryIndex& index) {
    if (image.source_rect && !crop_is_valid(*image.source_rect)) return base::fail("Invalid image snippet crop");
    if (image.clip) {
        const auto& assets = index.story.assets;
        const auto asset = std::find_if(assets.begin(), assets.end(),
                                        [&](const Asset& a) { return a.id == image.asset_id; });
        if (asset == assets.end()) return base::fail("Missing selection asset");
        if (auto ok = cutout::validate_clip(*image.clip, asset->width, asset->height); !ok) return ok;
        if (!image.mask.empty()) {
            return base::fail("An image cannot contain both legacy and patterned selections");
        }
    }
    if (!index.asset_ids.contains(image.asset_id) || !index.images.contains(image.asset_id)) {
        return base::fail("Image layer references a missing image asset");
    }
    if (!image.mask.empty() && (image.mask.size() < 3 || image.mask.size() > max_lasso_points)) {
        return base::fail("Invalid lasso polygon");
    }
    for (const Point& point : image.mask) {
        if (!finite_in(point.x, 0.0f, 1.0f) || !finite_in(point.y, 0.0f, 1.0f)) {
            return base::fail("Lasso coordinates must be normalized");
        }
    }
    return {};
}

// Only effect, image, stroke and text layers have kind-specific checks; any other kind passes
// here.
base::Result<void> validate_layer_kind(const Layer& layer, const StoryIndex& index) {
    if (const auto* effect = std::get_if<Effect>(&layer.kind)) {
        if (!effects::effect_is_valid(effect->effect)) return base::fail("Invalid effect parameters");
    } else if (const auto* image = std::get_if<Image>(&layer.kind)) {
        return validate_image_layer(*image, index);
    } else if (const auto* stroke = std::get_if<Stroke>(&layer.kind)) {
        const bool points_valid =
            stroke->points.size() <= max_stroke_points &&
            std::all_of(stroke->points.begin(), stroke->points.end(),
                        [](const Point& p) { return within_extent(p.x) && within_extent(p.y); });
        if (!points_valid) return base::fail("Invalid brush stroke");
        if (!finite_in(stroke->size, 0.1f, 4096.0f)) return base::fail("Invalid brush size");
    } else if (const auto* text = std::get_if<Text>(&layer.kind)) {
        if (text->text.size() > max_text_bytes || !finite_in(text->size, 1.0f, 4096.0f)) {
            return base::fail("Invalid text layer");
        }
        if (text->style.preset_id && !index.preset_ids.contains(*text->style.preset_id)) {
            return base::fail("Text layer references a missing bubble preset");
        }
        // Unlike presets, a layer's style is checked against the layer's own size.
        return validate_text_style(text->style, layer.width, layer.height);
    }
    return {};
}

// Ids go into the registry in the order chapter, beats, layers, so an id reused anywhere earlier
// in the story fails here.
base::Result<void> validate_chapter(const Chapter& chapter, const StoryIndex& index, IdRegistry& ids) {
    if (auto ok = ids.add(chapter.id); !ok) return ok;
    if (chapter.width < min_chapter_side || chapter.width > max_chapter_width || chapter.height < min_chapter_side ||
        chapter.height > max_chapter_height) {
        return base::fail("Chapter canvas dimensions are outside supported limits");
    }
    if (chapter.name.size() > max_name_bytes || chapter.panels.size() > max_beats ||
        chapter.layers.size() > max_layers) {
        return base::fail("Chapter is too large");
    }
    for (const Panel& beat : chapter.panels) {
        if (auto ok = ids.add(beat.id); !ok) return ok;
        if (!within_extent(beat.y) || !positive_extent(beat.height)) {
            return base::fail("Invalid script beat dimensions");
        }
        if (beat.title.size() > max_name_bytes || beat.script.size() > max_text_bytes ||
            beat.notes.size() > max_text_bytes || beat.prompt.size() > max_text_bytes) {
            return base::fail("Script beat text is too large");
        }
    }
    for (const Layer& layer : chapter.layers) {
        if (auto ok = ids.add(layer.id); !ok) return ok;
        if (layer.name.size() > max_name_bytes || !within_extent(layer.x) || !within_extent(layer.y) ||
            !positive_extent(layer.width) || !positive_extent(layer.height)) {
            return base::fail("Invalid layer dimensions");
        }
        if (!finite_in(layer.opacity, 0.0f, 1.0f)) return base::fail("Invalid layer opacity");
        if (auto ok = validate_layer_kind(layer, index); !ok) return ok;
    }
    return {};
}

}  // namespace

base::Result<void> validate_story(const Story& story, const story_file::ImageStore& images) {
    // Only the current in-memory version is accepted; no other version gets through.
    if (story.version != story_version) return base::fail("Unsupported .inkv version " + std::to_string(story.version));
    if (story.chapters.empty()) return base::fail("A story must contain at least one chapter");
    if (story.assets.size() > max_assets || story.chapters.size() > max_chapters ||
        story.bubble_presets.size() > bubbles::max_bubble_presets) {
        return base::fail("Story has too many assets or chapters");
    }
    if (story.title.size() > max_name_bytes || story.synopsis.size() > max_text_bytes ||
        story.visual_style.size() > max_text_bytes) {
        return base::fail("Story metadata is too large");
    }
    // These three checks run before any id is registered.
    if (auto ok = locations::validate_locations(story); !ok) return ok;
    if (auto ok = groups::validate_groups(story); !ok) return ok;
    if (auto ok = timeline::validate_timeline(story); !ok) return ok;

    // Presets register first, so a location that reuses a preset id is the one reported as the
    // duplicate.
    IdRegistry ids;
    if (auto ok = validate_presets(story, ids); !ok) return ok;
    for (const BackgroundLocation& location : story.locations) {
        if (auto ok = ids.add(location.id); !ok) return ok;
    }
    for (const WorldGroup& group : story.groups) {
        if (auto ok = ids.add(group.id); !ok) return ok;
    }
    if (auto ok = validate_assets(story, images, ids); !ok) return ok;

    // asset_ids includes every asset whatever its image state; the image layer check also requires
    // an entry in images.
    StoryIndex index{story, images, {}, {}};
    for (const Asset& asset : story.assets) index.asset_ids.insert(asset.id);
    for (const BubblePreset& preset : story.bubble_presets) index.preset_ids.insert(preset.id);
    for (const Chapter& chapter : story.chapters) {
        if (auto ok = validate_chapter(chapter, index, ids); !ok) return ok;
    }
    // The counter must be larger than the largest id and must not be the largest uint64 value:
    // with a largest id of 60, next_id 60 fails and 61 passes.
    if (story.next_id == std::numeric_limits<std::uint64_t>::max() || story.next_id <= ids.largest()) {
        return base::fail("Story ID counter is invalid");
    }
    return {};
}

}  // namespace model
