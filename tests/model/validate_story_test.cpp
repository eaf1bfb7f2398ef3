/*
 * Drives model::validate_story through a table of single changes to the archive fixture. Each
 * change is paired with the one error message it must produce, or with an empty string for a pass.
 * A second test sets three faults at once to show that the checks run in a fixed order and only
 * the first failure is reported.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "../story_file/archive_fixture.hpp"
#include "model/validate_story.hpp"

namespace {

using Fixture = test_archive::StoryWithImages;

// Appends a 1000 x 200 layer of the given kind to the first chapter, taking its id from
// allocate_id so that next_id stays ahead. The returned reference points into the layers vector,
// so callers use it right away, before another add could move it.
model::Layer& add_layer(Fixture& f, model::LayerKind kind) {
    model::Layer layer;
    layer.id = *model::allocate_id(f.story);
    layer.name = "Layer";
    layer.width = 1000;
    layer.height = 200;
    layer.kind = std::move(kind);
    return f.story.chapters[0].layers.emplace_back(std::move(layer));
}

// Builds an image kind on the fixture's first asset, which has image bytes, so the layer passes
// unless a case changes it.
model::Image image_of(const Fixture& f) {
    model::Image image;
    image.asset_id = f.story.assets[0].id;
    return image;
}

model::Text text_of(float size) {
    model::Text text;
    text.text = "Hi";
    text.size = size;
    return text;
}

// Returns an empty string on success and the error message otherwise, so a single comparison
// covers both outcomes.
std::string validate(const Fixture& f) {
    auto result = model::validate_story(f.story, f.images);
    return result ? "" : result.error().message();
}

TEST(ValidateStory, ChecksAndTheirMessages) {
    struct Case {
        const char* what;
        std::function<void(Fixture&)> change;
        std::string message;  // empty: passes
    };
    // The next_id rows show that the counter must be strictly greater than the largest id: equal
    // fails, one more passes, and the top of the uint64 range fails even though it exceeds every
    // id. Ids must be unique across records of every kind, and 0 counts as missing.
    const std::vector<Case> cases = {
        {"the fixture", [](Fixture&) {}, ""},
        {"version", [](Fixture& f) { f.story.version = 8; }, "Unsupported .inkv version 8"},
        {"no chapter", [](Fixture& f) { f.story.chapters.clear(); }, "A story must contain at least one chapter"},
        {"title too long", [](Fixture& f) { f.story.title.assign(4097, 't'); }, "Story metadata is too large"},
        {"next_id equals the largest id",
         [](Fixture& f) { f.story.next_id = model::max_story_id(f.story); }, "Story ID counter is invalid"},
        {"next_id one past the largest id",
         [](Fixture& f) { f.story.next_id = model::max_story_id(f.story) + 1; }, ""},
        {"next_id at the top of the range",
         [](Fixture& f) { f.story.next_id = std::numeric_limits<std::uint64_t>::max(); },
         "Story ID counter is invalid"},
        {"a layer sharing a beat's id",
         [](Fixture& f) {
             // allocate_id has already advanced next_id, so the repeated beat id is the only fault
             // here.
             add_layer(f, model::Shape{}).id = f.story.chapters[0].panels[0].id;
         },
         "Story contains a missing or duplicate ID"},
        {"id 0", [](Fixture& f) { add_layer(f, model::Shape{}).id = 0; }, "Story contains a missing or duplicate ID"},
        {"a layer name of 4097 bytes",
         [](Fixture& f) { add_layer(f, model::Shape{}).name.assign(4097, 'n'); }, "Invalid layer dimensions"},
        {"opacity above 1", [](Fixture& f) { add_layer(f, model::Shape{}).opacity = 1.5f; }, "Invalid layer opacity"},
        {"a crop within the tolerance",
         [](Fixture& f) {
             auto image = image_of(f);
             // The first and third values sum to 1.000009 here, which is accepted, and to 1.0001
             // in the next case, which is rejected, so the crop check allows a small overshoot
             // past 1.
             image.source_rect = model::SourceRect{0.5f, 0.0f, 0.500009f, 1.0f};
             add_layer(f, image);
         },
         ""},
        {"a crop past the tolerance",
         [](Fixture& f) {
             auto image = image_of(f);
             image.source_rect = model::SourceRect{0.5f, 0.0f, 0.5001f, 1.0f};
             add_layer(f, image);
         },
         "Invalid image snippet crop"},
        {"a lasso of two points",
         [](Fixture& f) {
             auto image = image_of(f);
             // Two points enclose no area; the three-point lasso below passes.
             image.mask = {{0, 0}, {1, 1}};
             add_layer(f, image);
         },
         "Invalid lasso polygon"},
        {"a lasso coordinate of -0.0",
         [](Fixture& f) {
             auto image = image_of(f);
             // -0.0 compares equal to 0, so it lies in range.
             image.mask = {{-0.0f, 0}, {1, 0}, {1, 1}};
             add_layer(f, image);
         },
         ""},
        {"a lasso coordinate past 1",
         [](Fixture& f) {
             auto image = image_of(f);
             // Unlike the crop check, the lasso range has no tolerance: the smallest float above 1
             // already fails.
             image.mask = {{0, 0}, {1.0000001f, 0}, {1, 1}};
             add_layer(f, image);
         },
         "Lasso coordinates must be normalized"},
        {"an image layer without its image",
         [](Fixture& f) {
             auto image = image_of(f);
             // The second asset has no bytes in the fixture's image map.
             image.asset_id = f.story.assets[1].id;
             add_layer(f, image);
         },
         "Image layer references a missing image asset"},
        {"an Image asset of 0 x 0 without bytes",
         [](Fixture& f) { f.story.assets[1].kind = model::AssetKind::Image; }, "Story is missing the image for Street"},
        {"bytes whose header disagrees with the sheet",
         [](Fixture& f) { std::swap(f.story.assets[0].width, f.story.assets[0].height); },
         "Image dimensions do not match its sheet: Sky"},
        {"a GIF",
         [](Fixture& f) {
             const std::string gif = "GIF89a\x08\x00\x04\x00";
             // Only the bytes change while the asset stays as it was, so the format is judged from
             // the bytes.
             f.images[f.story.assets[0].id] =
                 std::make_shared<const std::vector<std::uint8_t>>(gif.begin(), gif.end());
         },
         "Unsupported image format for Sky"},
        {"bytes without an asset",
         [](Fixture& f) { f.images[f.story.next_id + 5] = f.images.begin()->second; },
         "Image bytes have no matching asset sheet"},
        {"a character reference to an image without size",
         [](Fixture& f) {
             // The second asset becomes a Character so that its references are checked; a
             // reference on a Background fails with a different message, as a later row shows.
             f.story.assets[1].kind = model::AssetKind::Character;
             model::Asset empty_image;  // 0 x 0, no bytes: not a usable reference
             empty_image.id = *model::allocate_id(f.story);
             empty_image.name = "Empty";
             f.story.assets.push_back(empty_image);
             f.story.assets[1].character.references.push_back({empty_image.id, "", ""});
         },
         "Character reference image is missing"},
        {"a character referring to itself",
         [](Fixture& f) {
             f.story.assets[1].kind = model::AssetKind::Character;
             // A character may not list itself as its own reference.
             f.story.assets[1].character.references.push_back({f.story.assets[1].id, "", ""});
         },
         "Invalid or duplicate character reference"},
        {"a reference on a Background asset",
         [](Fixture& f) { f.story.assets[1].character.references.push_back({f.story.assets[0].id, "", ""}); },
         "Invalid or duplicate character reference"},
        {"a preset with an extra tail",
         [](Fixture& f) { f.story.bubble_presets[0].style.extra_tails.push_back({}); },
         "A bubble preset cannot link to another preset or own extra speaker targets"},
        {"a text layer with eight extra tails",
         [](Fixture& f) {
             auto text = text_of(30);
             // Eight extra tails plus the main tail make nine pointers, which is rejected.
             text.style.extra_tails.resize(8);
             add_layer(f, text);
         },
         "A bubble has too many pointers"},
        {"a tail tip far outside the layer",
         [](Fixture& f) {
             auto text = text_of(30);
             // The tip is a fraction of the layer box, so 20000 puts it far outside the layer.
             text.style.tail.tip = {20'000.0f, 1.0f};
             add_layer(f, text);
         },
         "Invalid bubble pointer"},
        {"a text layer linked to a missing preset",
         [](Fixture& f) {
             auto text = text_of(30);
             text.style.preset_id = 999'999;
             add_layer(f, text);
         },
         "Text layer references a missing bubble preset"},
        {"a text size of 0", [](Fixture& f) { add_layer(f, text_of(0)); }, "Invalid text layer"},
        {"a brush size below 0.1",
         [](Fixture& f) {
             model::Stroke stroke;
             stroke.points = {{0, 0}};
             // 0.05 lies below the 0.1 minimum that the row's name states.
             stroke.size = 0.05f;
             add_layer(f, stroke);
         },
         "Invalid brush size"},
        {"a background listed twice in one location",
         [](Fixture& f) {
             model::BackgroundLocation location;
             location.id = *model::allocate_id(f.story);
             location.name = "Town";
             location.asset_ids = {f.story.assets[1].id, f.story.assets[1].id};
             f.story.locations.push_back(location);
         },
         "A background belongs to more than one location"},
        {"more timeline entries than chapters",
         [](Fixture& f) {
             const auto id = f.story.chapters[0].id;
             // With one chapter, two entries fail the count check rather than the duplicate check.
             f.story.timeline = {{id, "", ""}, {id, "", ""}};
         },
         "Too many timeline entries"},
        {"a timeline entry repeating a chapter",
         [](Fixture& f) {
             f.story.chapters.push_back(f.story.chapters[0]);
             auto& copy = f.story.chapters.back();
             copy.id = *model::allocate_id(f.story);
             // The copy gets a fresh id and loses its beats, whose ids would otherwise repeat. The
             // count check then passes with two chapters, and the repeated chapter id is what
             // fails.
             copy.panels.clear();
             const auto id = f.story.chapters[0].id;
             f.story.timeline = {{id, "", ""}, {id, "", ""}};
         },
         "Timeline contains a missing or duplicate chapter"},
        {"a blank group name",
         [](Fixture& f) {
             model::WorldGroup group;
             group.id = *model::allocate_id(f.story);
             // A name made only of whitespace counts as blank.
             group.name = " \t";
             f.story.groups.push_back(group);
         },
         "Invalid group details"},
    };
    for (const Case& c : cases) {
        Fixture fixture = test_archive::story_with_images();
        c.change(fixture);
        // The row's description is printed on failure to show which row broke.
        EXPECT_EQ(validate(fixture), c.message) << c.what;
    }
}

TEST(ValidateStory, StopsAtTheFirstFailureInItsFixedOrder) {
    Fixture fixture = test_archive::story_with_images();
    fixture.story.title.assign(4097, 't');        // step 4
    fixture.story.next_id = 1;                    // step 11
    add_layer(fixture, text_of(0));               // step 10
    // Only the metadata size check is reported, although the ID counter and the text layer are
    // invalid too.
    EXPECT_EQ(validate(fixture), "Story metadata is too large");
}

}  // namespace
