#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/values.hpp"

namespace model {

struct LocationProfile {
    std::string description;
    std::string atmosphere;
    std::string lighting;
    std::string consistency;
    std::string notes;
    std::string prompt;
    std::string avoid;

    friend bool operator==(const LocationProfile&, const LocationProfile&) = default;
};

// A location grouping Background assets, in display order.
struct BackgroundLocation {
    std::uint64_t id = 0;
    std::string name;
    std::vector<std::uint64_t> asset_ids;
    LocationProfile profile;

    friend bool operator==(const BackgroundLocation&, const BackgroundLocation&) = default;
};

struct WorldGroup {
    std::uint64_t id = 0;
    std::string name;
    std::string description;
    Rgb color;
    std::vector<std::uint64_t> reference_ids;  // Image assets
    std::vector<std::uint64_t> character_ids;  // Character assets, membership order
    std::vector<std::uint64_t> location_ids;   // membership order

    friend bool operator==(const WorldGroup&, const WorldGroup&) = default;
};

// Places a chapter in story time; the timeline's list order is that time.
struct ChronologyEntry {
    std::uint64_t chapter_id = 0;
    std::string when;
    std::string summary;

    friend bool operator==(const ChronologyEntry&, const ChronologyEntry&) = default;
};

}  // namespace model
