/*
 * Draws one asset card. Its layout is computed from the asset's size and name first, because that
 * sets the height to reserve. The card is then sensed as a single item, offered as a drag source
 * carrying the asset id, and animated with widget_motion. It is painted in place or, while
 * dragged, in a floating window at the pointer. asset_tile turns clicks into selection, a left
 * double click into placing the image, and a secondary click into the library image menu.
 */
#include "app/panels/asset_tile.hpp"

#include <fmt/format.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "app/app_state.hpp"
#include "app/canvas/place_asset_image.hpp"
#include "app/context_ui/context_menu.hpp"
#include "app/context_ui/library_image_menu.hpp"
#include "app/gfx/premultiplied.hpp"
#include "app/motion/label_text.hpp"
#include "app/motion/lerp_color.hpp"
#include "app/motion/look.hpp"
#include "app/motion/stroke_inside.hpp"
#include "app/motion/widget_motion.hpp"
#include "app/panels/secondary_click.hpp"
#include "app/previews/request_previews.hpp"
#include "locations/location_images.hpp"

namespace app::panels {

namespace {

using appearance::Color;

constexpr float card_margin = 10.0f;
constexpr float card_radius = 7.0f;
constexpr float max_thumbnail_height = 100.0f;
constexpr float thumbnail_gap = 4.0f;
constexpr Color card_fill{52, 55, 60, 255};
constexpr Color card_hover_fill{65, 69, 77, 255};

// Where the card's parts lie once its top-left corner is known.
struct CardLayout {
    ImVec2 size;
    ImVec2 thumbnail;
    motion::LaidOutText name;
};

CardLayout card_layout(const model::Asset& asset, float width) {
    // The inner width is floored at 1 so that a card narrower than its margins still lays out; a
    // width of 220 gives an inner width of 200.
    const float inner = std::max(width - 2.0f * card_margin, 1.0f);
    CardLayout layout;
    layout.thumbnail = asset_thumbnail_size(asset, inner);
    layout.name = motion::lay_out_text(asset.name, motion::text_points(motion::TextStyle::Body),
                                       motion::TextWrap::Truncate, inner);
    // Example height: a 200×100 thumbnail and an 18-point name give 10 + 100 + 4 + 18 + 10 = 142;
    // without a thumbnail the gap is dropped too, giving 10 + 18 + 10 = 38.
    const float gap = layout.thumbnail.y > 0.0f ? thumbnail_gap : 0.0f;
    layout.size = {width, 2.0f * card_margin + layout.thumbnail.y + gap + layout.name.size.y};
    return layout;
}

void paint_card(ImDrawList& draw_list, const ImRect& rect, const CardLayout& layout, const model::Asset& asset,
                AppState& state, platform::GuiContext& gui, const motion::WidgetMotion& m) {
    // The fill moves toward the hover fill by at most 60% and then toward the selection fill by at
    // most 65%, so part of the hover tint still shows on a selected card.
    const Color fill =
        motion::lerp_color(motion::lerp_color(card_fill, card_hover_fill, 0.6f * m.hover), motion::look::selection_fill,
                           0.65f * m.selection);
    // Hover adds a faint premultiplied white outline whose alpha is 20 × hover, so 20 at full
    // hover; selection then blends that outline into the accent.
    const auto glow = static_cast<std::uint8_t>(std::floor(std::clamp(20.0f * m.hover, 0.0f, 255.0f)));
    const Color stroke =
        motion::lerp_color(appearance::premultiply(255, 255, 255, glow), motion::look::accent, m.selection);
    draw_list.AddRectFilled(rect.Min, rect.Max, appearance::to_imgui_color(fill), card_radius);
    motion::stroke_inside(draw_list, rect, appearance::to_imgui_color(stroke), card_radius, 1.0f);

    const ImVec2 content{rect.Min.x + card_margin, rect.Min.y + card_margin};
    float name_top = content.y;
    if (layout.thumbnail.y > 0.0f) {
        const ImVec2 max{content.x + layout.thumbnail.x, content.y + layout.thumbnail.y};
        // The thumbnail is asked for only when its rectangle is on screen, so scrolling past a
        // long list does not request every preview.
        if (ImGui::IsRectVisible(content, max)) {
            // When no texture is available, the thumbnail's space stays empty and the name is
            // still placed below it.
            if (const auto texture = previews::asset_thumbnail(state, gui, asset.id)) {
                gfx::begin_premultiplied(draw_list);
                gfx::add_premultiplied_image(draw_list, texture->imgui_id(), content, max);
                gfx::end_premultiplied(draw_list);
            }
        }
        name_top = max.y + thumbnail_gap;
    }
    motion::paint_text(draw_list, {content.x, name_top}, layout.name, motion::look::text);
}

// The floating copy of a dragged card, centred on the pointer above everything.
void paint_dragged_card(const ImRect& rect, const CardLayout& layout, const model::Asset& asset, AppState& state,
                        platform::GuiContext& gui, const motion::WidgetMotion& m) {
    // NoInputs keeps the floating copy from being hovered, so targets under the pointer can still
    // receive the drop.
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_Tooltip | ImGuiWindowFlags_NoDecoration |
                                       ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings |
                                       ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav |
                                       ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_AlwaysAutoResize;
    ImGui::SetNextWindowPos(ImGui::GetMousePos(), ImGuiCond_Always, {0.5f, 0.5f});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    // The ## prefix hides the title, and the asset id makes the window name differ for each asset.
    const std::string name = fmt::format("##asset_drag_{}", asset.id);
    ImGui::Begin(name.c_str(), nullptr, flags);
    // The padding and border styles are read when the window begins, so they are popped straight
    // after Begin and do not reach later windows.
    ImGui::PopStyleVar(2);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    // Dummy reserves the card's size so that AlwaysAutoResize fits the window to exactly the card.
    ImGui::Dummy(rect.GetSize());
    paint_card(*ImGui::GetWindowDrawList(), ImRect(at, {at.x + rect.GetWidth(), at.y + rect.GetHeight()}), layout, asset, state, gui, m);
    ImGui::End();
}

}  // namespace

ImVec2 asset_thumbnail_size(const model::Asset& asset, float width) {
    // Example: a 400×200 image at width 200 gets scale min(200/400, 100/200) = 0.5, giving
    // 200×100; a 50×20 image gets min(4, 5) = 4, growing to 200×80.
    if (asset.width == 0 || asset.height == 0) return {0.0f, 0.0f};
    const float image_width = static_cast<float>(asset.width);
    const float image_height = static_cast<float>(asset.height);
    const float scale = std::min(std::max(width, 1.0f) / image_width, max_thumbnail_height / image_height);
    return {image_width * scale, image_height * scale};
}

void select_asset(AppState& state, const model::Asset& asset) {
    state.selected_asset = asset.id;
    state.selected_layer.reset();
    // open_location changes only for backgrounds; selecting any other kind of asset leaves the
    // open location as it was.
    if (asset.kind == model::AssetKind::Background) {
        state.open_location = locations::location_of_background(state.story, asset.id);
    }
}

motion::Response asset_tile_body(const model::Asset& asset, AppState& state, platform::GuiContext& gui,
                                 motion::MotionContext& motion, ImGuiID id) {
    const CardLayout layout = card_layout(asset, std::max(ImGui::GetContentRegionAvail().x, 1.0f));
    const motion::Response response = motion::sense_item(id, layout.size);
    if (response.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);

    bool dragged = false;
    // BeginDragDropSource applies to the last item, which is the card sense_item just added. Its
    // own preview tooltip is turned off because the card itself is painted at the pointer.
    if (response.visible && ImGui::BeginDragDropSource(ImGuiDragDropFlags_SourceNoPreviewTooltip)) {
        // The payload is the id's raw bytes; ImGui copies them, so the payload does not depend on
        // the asset reference after this call.
        ImGui::SetDragDropPayload(asset_payload_type, &asset.id, sizeof asset.id);
        ImGui::EndDragDropSource();
        dragged = true;
    }
    if (!response.visible && !dragged) return response;

    const motion::WidgetMotion m = motion::widget_motion(motion, response, state.selected_asset == asset.id);
    // While dragged, the card is painted only in the floating window, so its place in the list is
    // left blank.
    if (dragged) paint_dragged_card(response.rect, layout, asset, state, gui, m);
    else paint_card(*ImGui::GetWindowDrawList(), response.rect, layout, asset, state, gui, m);
    return response;
}

void asset_tile(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                const model::Asset& asset) {
    // The asset's key is hashed with the current region id, so the same asset shown in two
    // sections gets separate ids and separate animations.
    const ui_memory::Key key = ui_memory::key("asset", asset.id);
    const ImGuiID id = ImHashData(&key, sizeof key, motion::region_id());
    const motion::Response response = asset_tile_body(asset, state, gui, paint.motion, id);
    // A secondary click also selects, so the context menu opened below acts on the selected asset.
    if (response.clicked || secondary_clicked(response)) select_asset(state, asset);
    // The release of a double click is also a click: place after selecting,
    // so that the placed layer stays selected.
    if (response.clicked && ImGui::GetIO().MouseClickedLastCount[ImGuiMouseButton_Left] == 2) {
        place_asset_image(state, asset.id, std::nullopt);
    }
    context_ui::context_menu(state, paint, response,
                             [&] { context_ui::library_image_menu(state, paint, asset.id); });
}

}  // namespace app::panels
