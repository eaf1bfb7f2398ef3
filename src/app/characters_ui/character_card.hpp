#pragma once

#include <imgui.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/motion/motion_context.hpp"
#include "app/motion/response.hpp"
#include "model/story.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::characters_ui {

inline constexpr float character_card_height = 292.0f;

// The image a card shows: an asset with its pixel size.
struct CardThumbnail {
    std::uint64_t asset_id = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    friend bool operator==(const CardThumbnail&, const CardThumbnail&) = default;
};

// What one gallery card shows.
struct CharacterCardInfo {
    std::uint64_t id = 0;
    std::optional<CardThumbnail> thumbnail;
    std::string name;
    std::string caption;
    std::vector<model::Rgba> colors;  // the first palette colours, at most 5

    friend bool operator==(const CharacterCardInfo&, const CharacterCardInfo&) = default;
};

// The card of a character: its own image, else its first reference's (only
// the first is tried); "Unnamed" for a blank name; the role, else the tagline.
[[nodiscard]] CharacterCardInfo character_card_info(const model::Story& story, const model::Asset& character);

// The texture rows or columns of an image shown filling a box: a wider image
// loses both sides, a taller one keeps its upper part (12 % of what is cut
// comes from the top). Returns the uv corners.
struct PictureCut {
    ImVec2 uv_min;
    ImVec2 uv_max;
};
[[nodiscard]] PictureCut fill_box_cut(float image_aspect, float box_aspect);

// One card, `width` x 292 points, at the layout cursor; a click selects.
motion::Response character_card(AppState& state, const platform::GuiContext& gui, motion::MotionContext& motion,
                                 const CharacterCardInfo& info, float width);

}  // namespace app::characters_ui
