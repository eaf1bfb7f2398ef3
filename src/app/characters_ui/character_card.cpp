/*
 * Builds the data shown on a character's gallery card and paints that card with ImGui's draw list.
 * character_card_info chooses the thumbnail, name, caption and colours from the story.
 * character_card then senses the card's area and uses its hover and scale motion. It paints the
 * body, a tinted picture box, the thumbnail or a fallback icon, the name, the caption and the
 * colour dots. fill_box_cut gives the uv rectangle that lets the thumbnail fill its box without
 * stretching.
 */
#include "app/characters_ui/character_card.hpp"

#include <imgui_internal.h>

#include <algorithm>

#include "app/app_state.hpp"
#include "app/gfx/premultiplied.hpp"
#include "app/icons/paint_icon.hpp"
#include "app/motion/label_text.hpp"
#include "app/motion/lerp_color.hpp"
#include "app/motion/look.hpp"
#include "app/motion/widget_motion.hpp"
#include "app/previews/request_previews.hpp"
#include "base/trim.hpp"

namespace app::characters_ui {

namespace {

using appearance::Color;

constexpr std::size_t max_card_colors = 5;
constexpr float card_radius = 12.0f;
constexpr Color body_fill{41, 43, 47, 255};
constexpr Color body_hover_fill{52, 55, 60, 255};
constexpr Color body_outline{53, 57, 64, 255};
constexpr Color box_fill{32, 33, 36, 255};
constexpr Color icon_color{111, 126, 146, 255};
constexpr float box_inset = 10.0f;
// Inside the 292-point card, the picture box spans y 10..218. The name, caption and dots below it
// are placed at 231, 257 and 264 from the card's top.
constexpr float box_height = 208.0f;
constexpr float box_radius = 8.0f;
constexpr float icon_size = 58.0f;
constexpr float text_left = 14.0f;
constexpr float text_room = 28.0f;
constexpr float name_top = 231.0f;
constexpr float name_points = 15.0f;
constexpr float caption_top = 257.0f;
constexpr float caption_points = 12.0f;
constexpr float dot_radius = 4.0f;
constexpr float dot_first = 18.0f;
constexpr float dot_step = 13.0f;
constexpr float dot_top = 264.0f;
// When a tall image is cropped, 12 % of the removed height comes off the top and the rest off the
// bottom.
constexpr float portrait_top_share = 0.12f;

// Palette colours are premultiplied before they are turned into ImGui colours.
Color swatch_color(model::Rgba color) { return appearance::premultiply(color.r, color.g, color.b, color.a); }

// Linear search by id. It returns nullptr when a reference names an asset that is not in the
// story.
const model::Asset* find_asset(const model::Story& story, std::uint64_t id) {
    const auto found = std::ranges::find(story.assets, id, &model::Asset::id);
    return found == story.assets.end() ? nullptr : &*found;
}

// A zero width or height counts as no image. This also keeps the aspect division in paint_picture
// from dividing by zero.
bool has_image(const model::Asset& asset) { return asset.width != 0 && asset.height != 0; }

void paint_picture(AppState& state, const platform::GuiContext& gui, ImDrawList& painter, const ImRect& box,
                   const CharacterCardInfo& info) {
    std::optional<gfx::Texture> texture;
    // With no thumbnail, or when asset_thumbnail returns no texture, the characters icon is drawn
    // at 58 points, centred in the box.
    if (info.thumbnail) texture = previews::asset_thumbnail(state, gui, info.thumbnail->asset_id);
    if (!texture) {
        const ImVec2 centre = box.GetCenter();
        const ImRect icon({centre.x - icon_size * 0.5f, centre.y - icon_size * 0.5f},
                          {centre.x + icon_size * 0.5f, centre.y + icon_size * 0.5f});
        icons::paint_icon(painter, icon, icons::Icon::Characters, icon_color);
        return;
    }
    // The height is nonzero here, because character_card_info sets a thumbnail only when has_image
    // holds.
    const float image_aspect =
        static_cast<float>(info.thumbnail->width) / static_cast<float>(info.thumbnail->height);
    const PictureCut cut = fill_box_cut(image_aspect, box.GetWidth() / box.GetHeight());
    gfx::begin_premultiplied(painter);
    // A white tint leaves the texture colours unchanged. The rounding matches the box fill painted
    // underneath.
    painter.AddImageRounded(texture->imgui_id(), box.Min, box.Max, cut.uv_min, cut.uv_max, IM_COL32_WHITE,
                            box_radius);
    gfx::end_premultiplied(painter);
}

void paint_line(ImDrawList& painter, ImVec2 at, std::string_view text, float points, float width, Color color) {
    // Truncate wrapping keeps the line on one row within `width`.
    const motion::LaidOutText line = motion::lay_out_text(text, points, motion::TextWrap::Truncate, width);
    motion::paint_text(painter, at, line, color);
}

}  // namespace

CharacterCardInfo character_card_info(const model::Story& story, const model::Asset& character) {
    CharacterCardInfo info;
    info.id = character.id;
    // The character's own image wins over any reference.
    if (has_image(character)) {
        info.thumbnail = CardThumbnail{character.id, character.width, character.height};
    } else if (!character.character.references.empty()) {
        // Only the first reference is tried, even if a later one has an image.
        const model::Asset* first = find_asset(story, character.character.references.front().asset_id);
        if (first != nullptr && has_image(*first)) info.thumbnail = CardThumbnail{first->id, first->width, first->height};
    }
    info.name = base::is_blank(character.name) ? "Unnamed" : character.name;
    const model::CharacterProfile& profile = character.character;
    // The role is used unless it is blank. Otherwise the tagline is used, even if it is blank too.
    info.caption = base::is_blank(profile.role) ? profile.tagline : profile.role;
    const std::size_t shown = std::min(profile.palette.size(), max_card_colors);
    for (std::size_t index = 0; index < shown; ++index) info.colors.push_back(profile.palette[index].color);
    return info;
}

PictureCut fill_box_cut(float image_aspect, float box_aspect) {
    // The image is wider than the box, so it keeps its full height and loses equal strips on both
    // sides. An image aspect of 2 in a box aspect of 1 gives half 0.25, so u runs 0.25..0.75.
    if (image_aspect > box_aspect) {
        const float half = box_aspect / (2.0f * image_aspect);
        return {{0.5f - half, 0.0f}, {0.5f + half, 1.0f}};
    }
    // The image is taller than the box, so it keeps its full width. An image aspect of 0.5 in a
    // box aspect of 1 shows half the height: top 0.06, so v runs 0.06..0.56.
    const float shown = image_aspect / box_aspect;
    const float top = (1.0f - shown) * portrait_top_share;
    return {{0.0f, top}, {1.0f, top + shown}};
}

motion::Response character_card(AppState& state, const platform::GuiContext& gui, motion::MotionContext& motion,
                                 const CharacterCardInfo& info, float width) {
    // Every card uses the same ID. It is told apart only by the record ID the caller pushes, as
    // character_list_card does.
    const motion::Response card = motion::sense_item(ImGui::GetID("character_card"), {width, character_card_height});
    // A clipped card skips painting but still returns its response.
    if (!card.visible) return card;
    const motion::WidgetMotion m = motion::widget_motion(motion, card, false);
    // Everything below is placed in the motion-scaled rectangle, so the whole card grows and
    // shrinks together.
    const ImRect rect = motion::scaled_rect(card.rect, m.scale);
    ImDrawList& painter = *ImGui::GetWindowDrawList();

    // Full hover moves the fill three quarters of the way toward the hover colour.
    const Color fill = motion::lerp_color(body_fill, body_hover_fill, 0.75f * m.hover);
    // A focused card gets the full accent outline. Otherwise hover moves the outline up to 45 %
    // toward the accent.
    const Color outline =
        card.focused ? motion::look::accent : motion::lerp_color(body_outline, motion::look::accent, 0.45f * m.hover);
    painter.AddRectFilled(rect.Min, rect.Max, appearance::to_imgui_color(fill), card_radius);
    painter.AddRect(rect.Min, rect.Max, appearance::to_imgui_color(outline), card_radius);

    const ImRect box({rect.Min.x + box_inset, rect.Min.y + box_inset},
                     {rect.Max.x - box_inset, rect.Min.y + box_inset + box_height});
    // The picture box is tinted 10 % toward the first palette colour, or toward the accent when
    // there are no colours.
    const Color tint = info.colors.empty() ? motion::look::accent : swatch_color(info.colors.front());
    painter.AddRectFilled(box.Min, box.Max, appearance::to_imgui_color(motion::lerp_color(box_fill, tint, 0.1f)),
                          box_radius);
    paint_picture(state, gui, painter, box, info);

    const float card_width = rect.GetWidth();
    paint_line(painter, {rect.Min.x + text_left, rect.Min.y + name_top}, info.name, name_points,
               card_width - text_room, motion::look::text);
    const std::size_t k = info.colors.size();
    // The dots reserve 13 points each plus 8. With 3 colours the caption loses 47 points of width,
    // and it never goes below 1 point.
    const float dots = k == 0 ? 0.0f : dot_step * static_cast<float>(k) + 8.0f;
    paint_line(painter, {rect.Min.x + text_left, rect.Min.y + caption_top}, info.caption, caption_points,
               std::max(card_width - text_room - dots, 1.0f), motion::look::muted_text);
    for (std::size_t i = 0; i < k; ++i) {
        // The dots run leftward from the right edge: the first centre is 18 points in, and each
        // next one is 13 further left.
        const ImVec2 centre{rect.Max.x - dot_first - dot_step * static_cast<float>(i), rect.Min.y + dot_top};
        painter.AddCircleFilled(centre, dot_radius, appearance::to_imgui_color(swatch_color(info.colors[i])));
    }
    return card;
}

}  // namespace app::characters_ui
