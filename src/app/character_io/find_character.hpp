#pragma once

#include <algorithm>
#include <cstdint>

#include "model/story.hpp"

namespace app::character_io {

// The story's Character asset with the id; null when there is none (or the
// id names an asset of another kind).
template <typename Story>
requires std::same_as<std::remove_const_t<Story>, model::Story>
[[nodiscard]] auto* find_character(Story& story, std::uint64_t id) {
    const auto found = std::ranges::find_if(story.assets, [id](const model::Asset& asset) {
        return asset.id == id && asset.kind == model::AssetKind::Character;
    });
    return found == story.assets.end() ? nullptr : &*found;
}

}  // namespace app::character_io
