#pragma once

#include <cstdint>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/asset.hpp"
#include "model/copies.hpp"
#include "model/world.hpp"

namespace app::library_search {

// Full Unicode lowercase of UTF-8 text (broken sequences come back as U+FFFD).
[[nodiscard]] std::string lowercase(std::string_view text);

// The text a character is found by: its name, tagline and role, lowercased.
[[nodiscard]] std::string character_search_text(const model::Asset& character);

// Whether `text` lowercased contains the already lowercased `needle`; an
// empty needle matches everything.
[[nodiscard]] bool contains_lowercased(std::string_view text, std::string_view lowercased_needle);

struct CharacterEntry {
    std::uint64_t id = 0;
    std::string name;

    friend bool operator==(const CharacterEntry&, const CharacterEntry&) = default;
};

// The Character assets whose name, tagline or role contains the lowercased
// search text, in story order, as (id, name). Lazy: nothing is copied until
// the range is walked.
[[nodiscard]] inline auto matching_characters(std::span<const model::Asset> assets, std::string lowercased_search) {
    return assets | std::views::filter([search = std::move(lowercased_search)](const model::Asset& asset) {
               return asset.kind == model::AssetKind::Character &&
                      (search.empty() || character_search_text(asset).find(search) != std::string::npos);
           }) |
           std::views::transform([](const model::Asset& asset) { return CharacterEntry{asset.id, asset.name}; });
}

// Copies of the assets of `kind` whose name contains the search text (any
// case), in story order. Notes, prompts and profiles are not searched.
[[nodiscard]] inline auto matching_assets(std::span<const model::Asset> assets, model::AssetKind kind,
                                          std::string_view search) {
    return assets | std::views::filter([kind, needle = lowercase(search)](const model::Asset& asset) {
               return asset.kind == kind && contains_lowercased(asset.name, needle);
           }) |
           std::views::transform([](const model::Asset& asset) { return model::clone_asset(asset); });
}

// Copies of the groups whose name contains the search text (any case), in
// story order; an empty search text matches every group.
[[nodiscard]] std::vector<model::WorldGroup> matching_groups(std::span<const model::WorldGroup> groups,
                                                             std::string_view search);

}  // namespace app::library_search
