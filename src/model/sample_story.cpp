/*
 * Builds the fixed demonstration story on top of new_story: it renames the chapter, fills the
 * three starter beats with script text, appends shape, stroke and text layers, adds two library
 * assets and derives two extra bubble presets. Every id comes from next_sample_id in call order,
 * so running add_layers, then add_assets, then the preset copies fixes each id. Text layers are
 * created plain and styled from a preset only after all layers exist. Any failing step aborts the
 * process through broken_sample.
 */
#include "model/sample_story.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include <fmt/core.h>

#include "bubbles/preset_application.hpp"
#include "model/ids.hpp"
#include "model/new_story.hpp"

namespace model {

namespace {

// Passed to new_story for preset scaling and also used by style_text to centre text horizontally.
constexpr std::uint32_t sample_width = 1600;
constexpr std::uint32_t sample_canvas_height = 9600;
// Replaces the chapter height that new_story set from sample_canvas_height.
constexpr std::uint32_t sample_chapter_height = 5800;

// Reached only when the hard-coded content fails a step, so the process stops instead of returning
// a partial story.
[[noreturn]] void broken_sample() {
    std::fputs("valid demo lettering\n", stderr);
    std::abort();
}

// Wraps allocate_id so that callers get a plain id and a failure ends in broken_sample.
std::uint64_t next_sample_id(Story& story) {
    const base::Result<std::uint64_t> id = allocate_id(story);
    // The sample's ids end near 60, far from the end of the id space.
    if (!id) broken_sample();
    return *id;
}

struct Rect {
    float x;
    float y;
    float width;
    float height;
};

// Copied in order over the first three panels made by new_story.
struct BeatText {
    const char* title;
    const char* script;
    const char* notes;
    const char* prompt;
};

constexpr std::array<BeatText, 3> beat_texts{{
    {"01 · A city holding its breath",
     "WIDE SHOT. Rain hangs over the city. The station is almost empty. One last train is about to leave.",
     "Let the opening breathe. Keep the palette muted teal with one warm light.",
     "Vertical webtoon establishing shot, rainy train station at blue hour, atmospheric teal, warm amber window "
     "light, clean expressive linework, no text."},
    {"02 · The letter",
     "CLOSE-UP. Mira finds an envelope tucked into her coat. On the front: ‘If you miss the last train, find me.’",
     "Keep the envelope readable. Use the character sheet to match Mira’s coat.",
     "Close-up of a young woman’s hand holding a cream envelope, rain-speckled dark coat, soft cinematic light, "
     "webtoon illustration, no lettering."},
    {"03 · One more stop",
     "MIRA: ‘Then I guess I’m walking.’ She turns away from the platform. Across the street, a café light "
     "flickers on.",
     "Leave a generous gutter before the reveal. A small smile is enough.",
     "Young woman in a dark coat turning toward a tiny warmly lit café in a rainy city, expressive webtoon "
     "composition, teal and amber palette, no text."},
}};

// A skyline block; its height is not stored but runs from top down to street_line.
struct Building {
    float x;
    float top;
    float width;
};

constexpr std::array<Building, 5> buildings{{
    {160.0f, 610.0f, 170.0f},
    {380.0f, 450.0f, 220.0f},
    {640.0f, 700.0f, 260.0f},
    {980.0f, 500.0f, 180.0f},
    {1230.0f, 740.0f, 170.0f},
}};
// Common bottom edge for every building: building 1 with top 610 becomes 1150 − 610 = 540 tall.
constexpr float street_line = 1150.0f;
// Number of rain strokes; each one takes its own layer id.
constexpr int rain_drops = 24;

// Appends layers with consecutive ids.
class LayerBuilder {
public:
    // Keeps a reference, so the story must outlive the builder; every layer goes into the story's
    // first chapter.
    explicit LayerBuilder(Story& story) : story_(story) {}

    void shape(std::string name, Rect rect, Rgba color) { add(std::move(name), rect, Shape{color}); }

    void stroke(std::string name, Rect rect, std::vector<Point> points, Rgba color, float size) {
        Stroke stroke;
        stroke.points = std::move(points);
        stroke.color = color;
        stroke.size = size;
        add(std::move(name), rect, std::move(stroke));
    }

    // A text layer before styling: the preset gives its look later.
    void text(std::string name, Rect rect, std::string text) {
        Text kind;
        kind.text = std::move(text);
        add(std::move(name), rect, std::move(kind));
    }

private:
    // The id is taken at the moment of appending, so the sequence of calls in add_layers decides
    // both the ids and the drawing order, with later layers drawn over earlier ones.
    void add(std::string name, Rect rect, LayerKind kind) {
        Layer layer;
        layer.id = next_sample_id(story_);
        layer.name = std::move(name);
        layer.x = rect.x;
        layer.y = rect.y;
        layer.width = rect.width;
        layer.height = rect.height;
        layer.kind = std::move(kind);
        story_.chapters.front().layers.push_back(std::move(layer));
    }

    Story& story_;
};

// Lays out three scenes, one per beat: each scene starts with a 1400 × 1500 backdrop at x 100 and
// at the beat's y (200, 2000, 3900), so the backdrop covers the same band as its beat.
void add_layers(Story& story) {
    LayerBuilder add(story);
    // Shared layer rect for the full-scene strokes.
    const Rect scene_band{0.0f, 0.0f, 1400.0f, 1500.0f};

    add.shape("Blue hour", {100.0f, 200.0f, 1400.0f, 1500.0f}, {33, 61, 68, 255});
    add.shape("Distant skyline", {100.0f, 830.0f, 1400.0f, 870.0f}, {24, 44, 51, 255});
    // Each building adds a body and then a window offset by (35, 55): building 2 at x 380, top 450
    // gives a body 380, 450, 220 × 700 and a window at 415, 505.
    for (std::size_t i = 0; i < buildings.size(); ++i) {
        const Building& b = buildings[i];
        add.shape(fmt::format("Building {}", i + 1), {b.x, b.top, b.width, street_line - b.top}, {39, 72, 77, 255});
        add.shape(fmt::format("Window {}", i + 1), {b.x + 35.0f, b.top + 55.0f, 35.0f, 62.0f}, {226, 181, 112, 255});
    }
    add.shape("Platform", {100.0f, 1420.0f, 1400.0f, 280.0f}, {18, 33, 41, 255});
    add.stroke("Station light", scene_band, {{180.0f, 1250.0f}, {1420.0f, 1250.0f}}, {232, 183, 103, 255}, 10.0f);
    // Rain positions come from fixed steps wrapped by fmod, so every run scatters the drops the
    // same way without any randomness.
    for (int n = 1; n <= rain_drops; ++n) {
        const auto k = static_cast<float>(n - 1);
        const float x = 140.0f + std::fmod(139.0f * k, 1290.0f);
        // For drop 11, k = 10: 1390 mod 1290 = 100 gives x = 240, and 1730 mod 1120 = 610 gives y
        // = 870; each drop then slants 20 left and 100 down.
        const float y = 260.0f + std::fmod(173.0f * k, 1120.0f);
        add.stroke(fmt::format("Rain {}", n), scene_band, {{x, y}, {x - 20.0f, y + 100.0f}}, {122, 162, 169, 100},
                   3.0f);
    }
    // Created with a default text style; style_text later restyles it from the caption preset.
    add.text("Opening caption", {260.0f, 350.0f, 950.0f, 180.0f}, "The city always felt different\nafter the rain.");

    add.shape("Letter scene", {100.0f, 2000.0f, 1400.0f, 1500.0f}, {215, 210, 196, 255});
    add.shape("Coat", {400.0f, 2250.0f, 820.0f, 1250.0f}, {46, 62, 66, 255});
    add.shape("Envelope", {300.0f, 2570.0f, 990.0f, 500.0f}, {242, 229, 200, 255});
    // The fold uses an envelope-sized rect at the origin instead of scene_band.
    add.stroke("Envelope fold", {0.0f, 0.0f, 990.0f, 500.0f},
               {{310.0f, 2580.0f}, {795.0f, 2850.0f}, {1280.0f, 2580.0f}}, {190, 170, 135, 255}, 5.0f);
    add.text("Letter caption", {390.0f, 3140.0f, 840.0f, 200.0f}, "If you miss the last train,\nfind me.");

    add.shape("The café", {100.0f, 3900.0f, 1400.0f, 1500.0f}, {38, 66, 70, 255});
    add.shape("Café window", {540.0f, 4200.0f, 610.0f, 800.0f}, {224, 170, 93, 255});
    add.shape("Window frame", {810.0f, 4200.0f, 32.0f, 800.0f}, {58, 63, 57, 255});
    add.shape("Mira silhouette", {250.0f, 4590.0f, 240.0f, 810.0f}, {20, 38, 43, 255});
    add.text("Mira dialogue", {190.0f, 4020.0f, 930.0f, 190.0f}, "Then I guess I’m walking.");
}

// Runs after add_layers, so both asset ids come after every layer id.
void add_assets(Story& story) {
    Asset mira;
    mira.id = next_sample_id(story);
    mira.name = "Mira";
    mira.kind = AssetKind::Character;
    mira.notes =
        "Observant, quietly stubborn. Short dark hair, oversized charcoal coat, canvas shoulder bag. Keep her "
        "silhouette consistent.";
    mira.prompt =
        "Character reference sheet, young adult woman, short dark hair, oversized charcoal raincoat, canvas bag, "
        "front side and back views, clean webtoon linework, neutral background.";
    story.assets.push_back(std::move(mira));

    Asset station;
    station.id = next_sample_id(story);
    station.name = "Rainy station";
    station.kind = AssetKind::Background;
    station.notes =
        "A nearly empty station at blue hour. Muted teal structures, warm platform lights, reflective pavement.";
    station.prompt =
        "Rainy city train station background, blue hour, teal shadows, warm amber station lights, atmospheric "
        "webtoon style, no characters, no text.";
    story.assets.push_back(std::move(station));
}

// Restyles a text layer from its preset and centres it on the chapter.
Layer& style_text(Story& story, std::string_view layer_name, const BubblePreset& preset) {
    for (Layer& layer : story.chapters.front().layers) {
        if (layer.name != layer_name) continue;
        if (!bubbles::text_layer_from_preset(layer, preset)) broken_sample();
        layer.x = (static_cast<float>(sample_width) - layer.width) * 0.5f;
        return layer;
    }
    broken_sample();
}

}  // namespace

Story sample_story() {
    // new_story has already used ids for the chapter, the beats and the built-in presets, so
    // sample ids continue after those.
    Story story = new_story("After the rain", sample_width, sample_canvas_height);
    story.synopsis = "A quiet city. An unexpected letter. A new beginning.";
    story.visual_style =
        "Rainy urban mystery. Clean expressive webtoon linework, restrained adult proportions, muted teal shadows "
        "and warm amber lights. Keep the charcoal coat and cream envelope consistent. No lettering or watermarks.";
    Chapter& chapter = story.chapters.front();
    chapter.name = "01 · The last train";
    chapter.height = sample_chapter_height;
    // Assumes new_story created at least three beats, since panels is indexed directly.
    for (std::size_t i = 0; i < beat_texts.size(); ++i) {
        Panel& beat = chapter.panels[i];
        beat.title = beat_texts[i].title;
        beat.script = beat_texts[i].script;
        beat.notes = beat_texts[i].notes;
        beat.prompt = beat_texts[i].prompt;
    }

    add_layers(story);
    add_assets(story);

    // new_story adds "Webtoon Classic", "Mature" and "Casual" in that order.
    const BubblePreset webtoon_classic = story.bubble_presets[0];
    // Caption and letter begin as copies of the second built-in preset, and each gets its own id
    // after the asset ids.
    BubblePreset caption = story.bubble_presets[1];
    caption.id = next_sample_id(story);
    caption.name = "Caption";
    caption.color = {243, 236, 218, 255};
    // No bubble and no tail, so this preset gives bare captions.
    caption.bubble = false;
    caption.style.tail.enabled = false;
    caption.style.max_width = 1120.0f;

    BubblePreset letter = story.bubble_presets[1];
    letter.id = next_sample_id(story);
    letter.name = "Letter";
    letter.style.shape = BubbleShape::Narration;
    letter.style.max_width = 1150.0f;
    letter.style.fill = {242, 229, 200, 255};
    letter.style.tail.enabled = false;

    // The two derived presets are added to the story only at the end, after all three text layers
    // have been styled.
    style_text(story, "Opening caption", caption);
    style_text(story, "Letter caption", letter);
    Layer& dialogue = style_text(story, "Mira dialogue", webtoon_classic);
    auto& tail = std::get<Text>(dialogue.kind).style.tail;
    // The tip is stored relative to the layer rect and aims at chapter point (370, 4620), near the
    // top of the Mira silhouette. If y stays at 4020 and the height at 190, the y fraction is 600
    // / 190 ≈ 3.16, which puts the tip well below the bubble.
    tail.tip = {(370.0f - dialogue.x) / dialogue.width, (4620.0f - dialogue.y) / dialogue.height};

    story.bubble_presets.push_back(std::move(caption));
    story.bubble_presets.push_back(std::move(letter));
    return story;
}

}  // namespace model
