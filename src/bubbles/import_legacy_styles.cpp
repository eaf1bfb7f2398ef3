/*
 * Links every unlinked text layer of an older story to a bubble preset, creating presets as
 * needed. The first pass builds a new preset list and a list of layer-to-preset links using a
 * private id counter, and returns on any error before the story is touched. The second pass stores
 * the presets, the counter and the links. Presets are matched by look, so layers that letter text
 * the same way share one imported preset.
 */
#include "bubbles/import_legacy_styles.hpp"

#include <limits>
#include <utility>
#include <vector>

#include "base/utf8.hpp"
#include "bubbles/builtin_presets.hpp"
#include "bubbles/preset_look.hpp"

namespace bubbles {

namespace {

// Hands out ids from a copy of the story's counter, so that a failure part
// way leaves the story's own counter untouched.
class IdCounter {
public:
    explicit IdCounter(std::uint64_t next) : next_(next) {}

    // Refuses 0 and the two largest values; for example, next_ = max − 2 is handed out and leaves
    // max − 1 as the next value.
    base::Result<std::uint64_t> take() {
        // The following next_id must stay below the largest value.
        if (next_ < 1 || next_ >= std::numeric_limits<std::uint64_t>::max() - 1) {
            return base::fail("Story ID space exhausted");
        }
        return next_++;
    }
    [[nodiscard]] std::uint64_t next() const { return next_; }

private:
    std::uint64_t next_;
};

// Returns a prefix of at most count characters, counted by decoded UTF-8 sequence, so the cut
// falls after a whole sequence. Invalid bytes advance by the decoder's reported length.
std::string first_characters(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t taken = 0; taken < count && end < text.size(); ++taken) {
        end += base::decode_utf8_at(text, end).length;
    }
    return std::string(text.substr(0, end));
}

// Links are recorded during the scan and applied afterwards, so no layer changes unless every
// needed preset was built.
struct Link {
    std::size_t chapter;
    std::size_t layer;
    std::uint64_t preset_id;
};

}  // namespace

base::Result<void> import_legacy_styles(model::Story& story) {
    IdCounter ids(story.next_id);
    std::vector<model::BubblePreset> presets = story.bubble_presets;
    // The built-in presets, unscaled and in builtin_preset_order, are added only to a story that
    // has no presets.
    if (presets.empty()) {
        for (const std::size_t index : builtin_preset_order) {
            auto id = ids.take();
            if (!id) return std::unexpected(std::move(id).error());
            presets.push_back(builtin_style(*id, index));
        }
    }

    std::vector<Link> links;
    for (std::size_t c = 0; c < story.chapters.size(); ++c) {
        const auto& layers = story.chapters[c].layers;
        for (std::size_t l = 0; l < layers.size(); ++l) {
            const auto* text = std::get_if<model::Text>(&layers[l].kind);
            // Layers that are already linked keep their preset.
            if (text == nullptr || text->style.preset_id) continue;
            // The dereference holds because the layer was just checked to be text. Id and name are
            // placeholders here because only the look is compared.
            const model::BubblePreset look = *preset_from_text_layer(0, "", layers[l]);
            const model::BubblePreset* match = nullptr;
            // The first equal look wins, including presets imported earlier in this same scan.
            for (const model::BubblePreset& preset : presets) {
                if (preset_looks_equal(preset, look)) {
                    match = &preset;
                    break;
                }
            }
            if (match == nullptr) {
                // The preset cap is checked only when a new preset is needed.
                if (presets.size() >= max_bubble_presets) return base::fail("Story has too many bubble presets");
                auto id = ids.take();
                if (!id) return std::unexpected(std::move(id).error());
                presets.push_back(*preset_from_text_layer(
                    *id, "Imported · " + first_characters(layers[l].name, imported_name_characters), layers[l]));
                // Points into presets just after push_back, and is read at once, before any later
                // push could reallocate the vector.
                match = &presets.back();
            }
            links.push_back({c, l, match->id});
        }
    }

    story.bubble_presets = std::move(presets);
    // Ids taken from the copied counter are committed only here, together with the presets.
    story.next_id = ids.next();
    for (const Link& link : links) {
        std::get<model::Text>(story.chapters[link.chapter].layers[link.layer].kind).style.preset_id = link.preset_id;
    }
    return {};
}

}  // namespace bubbles
