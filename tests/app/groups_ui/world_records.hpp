/*
 * Builds model records with only the id, name and kind or colour set, leaving every other field at
 * its default. Tests use them to place groups, assets and locations by hand with ids they choose.
 */
#pragma once

// Small story records for the group screens' tests.

#include <cstdint>
#include <string>

#include "model/asset.hpp"
#include "model/world.hpp"

namespace test_support {

// The third argument is the colour, so a braced triple passed here sets the colour rather than any
// member list.
inline model::WorldGroup world_group(std::uint64_t id, std::string name, model::Rgb color = {114, 190, 182}) {
    model::WorldGroup group;
    group.id = id;
    group.name = std::move(name);
    group.color = color;
    return group;
}

inline model::Asset named_asset(std::uint64_t id, std::string name, model::AssetKind kind) {
    model::Asset asset;
    asset.id = id;
    asset.name = std::move(name);
    asset.kind = kind;
    return asset;
}

inline model::BackgroundLocation named_location(std::uint64_t id, std::string name) {
    model::BackgroundLocation location;
    location.id = id;
    location.name = std::move(name);
    return location;
}

}  // namespace test_support
