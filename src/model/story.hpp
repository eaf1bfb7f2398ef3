#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/asset.hpp"
#include "model/layer.hpp"
#include "model/lettering.hpp"
#include "model/world.hpp"

namespace model {

// The format version every story has in memory.
inline constexpr std::uint32_t story_version = 9;

// One script beat: a horizontal band of its chapter.
struct Panel {
    std::uint64_t id = 0;
    std::string title;
    float y = 0.0f;
    float height = 0.0f;
    std::string script;
    std::string notes;
    std::string prompt;

    friend bool operator==(const Panel&, const Panel&) = default;
};

// One tall canvas with its beats and its layers in drawing order.
struct Chapter {
    std::uint64_t id = 0;
    std::string name;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<Panel> panels;
    std::vector<Layer> layers;

    friend bool operator==(const Chapter&, const Chapter&) = default;
};

// The whole document. Copies are deep except for the shared, immutable
// ImageClip of image layers.
struct Story {
    std::uint32_t version = story_version;
    std::string title;
    std::string synopsis;
    std::string visual_style;
    std::uint64_t next_id = 1;
    std::vector<Chapter> chapters;
    std::vector<Asset> assets;
    std::vector<BackgroundLocation> locations;
    std::vector<WorldGroup> groups;
    std::vector<ChronologyEntry> timeline;
    std::vector<BubblePreset> bubble_presets;

    friend bool operator==(const Story&, const Story&) = default;
};

}  // namespace model
