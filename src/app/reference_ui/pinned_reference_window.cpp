/*
 * Draws the pinned-reference window body: a toolbar that steps through a list of image ids, the
 * image's name, and an image area that pans, zooms, mirrors and accepts library assets dropped on
 * it. pinned_reference_window calls the toolbar, which ends in reference_header. That button and
 * pinned_reference_context_menu both open the same reference_menu. All view state lives in the
 * caller's PinnedReference, which these functions change in place. Closing and drops are not acted
 * on here but reported through the `close` and `dropped` out-parameters. The area's input runs
 * before paint_image, so this frame's pan and zoom show in this frame's drawing.
 */
#include "app/reference_ui/pinned_reference_window.hpp"

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <string>

#include "app/app_state.hpp"
#include "app/clipboard/copy_image.hpp"
#include "app/context_ui/context_menu.hpp"
#include "app/context_ui/menu_item.hpp"
#include "app/context_ui/sheet_menu.hpp"
#include "app/gfx/premultiplied.hpp"
#include "app/icons/paint_icon.hpp"
#include "app/motion/label_text.hpp"
#include "app/motion/lerp_color.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"
#include "app/motion/stroke_inside.hpp"
#include "app/motion/widget_motion.hpp"
#include "app/panels/asset_tile.hpp"
#include "app/previews/request_previews.hpp"
#include "app/reference_ui/fit_reference_view.hpp"
#include "app/reference_ui/reference_images.hpp"
#include "app/ui/centre_line.hpp"
#include "app/ui/text_labels.hpp"
#include "app/ui_memory/ui_memory.hpp"
#include "platform/application_hooks.hpp"

namespace app::reference_ui {

namespace {

namespace look = motion::look;
using appearance::Color;

// Side of the square "Reference actions" button; the toolbar also centres its row on this height.
constexpr float header_size = 30.0f;
constexpr float header_radius = 7.0f;
constexpr float header_icon_inset = 5.0f;
// Text size of the "2/3" position label.
constexpr float position_points = 12.0f;
// Floor for the image area's height when the window has little room left below the toolbar.
constexpr float min_area_height = 120.0f;
// Height reserved for the toolbar and name rows; it is subtracted from max_height to cap the area.
constexpr float rows_above_area = 60.0f;
// Points of zoom per wheel line passed to zoom_reference_at.
constexpr float wheel_points_per_line = 50.0f;
constexpr Color area_fill{32, 33, 36, 255};
// The muted text colour at 45 % opacity.
const Color disabled_icon = appearance::premultiply(157, 163, 173, 115);

// Linear search of the story's assets by id; null when the asset is gone, which callers treat as
// "nothing to draw or zoom".
const model::Asset* find_asset(const AppState& state, std::uint64_t asset_id) {
    const auto& assets = state.story.assets;
    const auto found = std::ranges::find(assets, asset_id, &model::Asset::id);
    return found == assets.end() ? nullptr : &*found;
}

// Tooltip for the last item, shown even when that item is disabled, so the greyed step buttons
// still explain themselves.
void hover_text(const char* text) {
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) ImGui::SetTooltip("%s", text);
}

// A menu entry that shows whether its setting is on.
bool toggle_item(motion::MotionContext& context, const char* label, bool on) {
    // Full-width, left-aligned button whose selected look shows the setting; a click also closes
    // the enclosing popup.
    motion::MotionButton button = motion::motion_button(label);
    button.min_size = {ImGui::GetContentRegionAvail().x, 0.0f};
    button.selected = on;
    ImGui::PushStyleVar(ImGuiStyleVar_ButtonTextAlign, {0.0f, 0.5f});
    const bool clicked = motion::show(button, context).clicked;
    ImGui::PopStyleVar();
    if (clicked) ImGui::CloseCurrentPopup();
    return clicked;
}

// Place of the pinned asset in the list, or 0 when it is not there.
std::size_t current_index(const PinnedReference& pin, const std::vector<std::uint64_t>& images) {
    const auto found = std::ranges::find(images, pin.asset_id);
    return found == images.end() ? 0 : static_cast<std::size_t>(found - images.begin());
}

// Fills the area, fits the image into it and draws it clipped to the area; without an asset or a
// ready texture a centred 32-point placeholder icon is drawn instead.
void paint_image(AppState& state, platform::GuiContext& gui, PinnedReference& pin, const ImRect& area) {
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    painter.PushClipRect(area.Min, area.Max, true);
    painter.AddRectFilled(area.Min, area.Max, appearance::to_imgui_color(area_fill), 3.0f);
    const model::Asset* asset = find_asset(state, pin.asset_id);
    std::optional<gfx::Texture> texture;
    ImRect shown = area;
    if (asset != nullptr) {
        shown = fit_reference_view(pin, area, static_cast<float>(asset->width), static_cast<float>(asset->height));
        // The preview is requested at the shown size in device pixels: a 400 x 300 point view at a
        // framebuffer scale of 2 asks for 800.
        const float pixels = std::max(shown.GetWidth(), shown.GetHeight()) * ImGui::GetIO().DisplayFramebufferScale.x;
        texture = previews::image_preview_for_view(state.previews, gui, pin.asset_id, pin.image.lock(), pixels);
    }
    if (texture && texture->valid()) {
        // Mirroring swaps the horizontal texture coordinates, so no second texture is needed.
        const ImVec2 uv_min = pin.flipped ? ImVec2{1.0f, 0.0f} : ImVec2{0.0f, 0.0f};
        const ImVec2 uv_max = pin.flipped ? ImVec2{0.0f, 1.0f} : ImVec2{1.0f, 1.0f};
        gfx::begin_premultiplied(painter);
        gfx::add_premultiplied_image(painter, texture->imgui_id(), shown.Min, shown.Max, uv_min, uv_max);
        gfx::end_premultiplied(painter);
    } else {
        // Still being prepared.
        const ImVec2 centre = area.GetCenter();
        icons::paint_icon(painter, {{centre.x - 16.0f, centre.y - 16.0f}, {centre.x + 16.0f, centre.y + 16.0f}},
                          icons::Icon::Images, look::muted_text);
    }
    painter.PopClipRect();
}

// Pan by dragging, zoom by the wheel about the pointer, reset by a double
// click or by F while the area has the keyboard focus.
void image_area_input(AppState& state, PinnedReference& pin, const motion::Response& area) {
    ImGuiContext& g = *ImGui::GetCurrentContext();
    ImGuiIO& io = g.IO;
    const model::Asset* asset = find_asset(state, pin.asset_id);
    // Activation gives the area keyboard focus, which the F shortcut below depends on.
    if (ImGui::IsItemActivated()) ImGui::SetFocusID(area.id, ImGui::GetCurrentWindow());
    if (area.hovered && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) reset_reference_view(pin);
    if (area.held) {
        // Dragging pans by the raw mouse movement in points.
        pin.pan[0] += io.MouseDelta.x;
        pin.pan[1] += io.MouseDelta.y;
        ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeAll);
    } else if (area.hovered) {
        ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    }
    if (area.hovered) {
        const float wheel = io.MouseWheel * wheel_points_per_line;
        // The wheel is consumed here so no later code in this frame reads the same motion.
        io.MouseWheel = 0.0f;
        io.MouseWheelH = 0.0f;
        // Zooming needs the image size, so a missing asset leaves the view as it is.
        if (wheel != 0.0f && ImGui::IsMousePosValid() && asset != nullptr) {
            zoom_reference_at(pin, area.rect, static_cast<float>(asset->width), static_cast<float>(asset->height),
                              io.MousePos, wheel);
        }
    }
    // F only counts while this area in this window holds the navigation focus, and only without
    // modifier keys.
    const bool focused = g.NavId == area.id && g.NavWindow == ImGui::GetCurrentWindow();
    if (focused && !io.KeyCtrl && !io.KeyShift && !io.KeyAlt && !io.KeySuper &&
        ImGui::IsKeyPressed(GLFW_KEY_F, false)) {
        io.KeysDownDuration[GLFW_KEY_F] = FLT_MIN;  // held, no longer just pressed
        reset_reference_view(pin);
    }
}

// Returns the id of an asset dropped on the last item; payloads of any other size are ignored, and
// memcpy reads the id without relying on the payload's alignment.
std::optional<std::uint64_t> dropped_asset() {
    std::optional<std::uint64_t> dropped;
    if (!ImGui::BeginDragDropTarget()) return dropped;
    const ImGuiPayload* payload = ImGui::AcceptDragDropPayload(panels::asset_payload_type);
    if (payload != nullptr && payload->DataSize == sizeof(std::uint64_t)) {
        std::uint64_t asset_id = 0;
        std::memcpy(&asset_id, payload->Data, sizeof asset_id);
        dropped = asset_id;
    }
    ImGui::EndDragDropTarget();
    return dropped;
}

}  // namespace

void pinned_reference_window(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                             PinnedReference& pin, const std::vector<std::uint64_t>& images, float max_height,
                             bool& close, std::optional<std::uint64_t>& dropped) {
    pinned_reference_toolbar(state, paint, pin, images, close);
    const model::Asset* asset = find_asset(state, pin.asset_id);
    ui::label(asset != nullptr ? std::string_view(asset->name) : std::string_view(), 12.0f, look::muted_text);

    // The area fills the free height, at least 120 points, at most max_height less 60: with 500
    // free and max_height 400 it is 340, with 80 free it is 120, with max_height 100 it is 40.
    const ImVec2 room = ImGui::GetContentRegionAvail();
    const ImVec2 size{std::max(room.x, 1.0f),
                      std::max(std::min(std::max(room.y, min_area_height), max_height - rows_above_area), 1.0f)};
    const motion::Response area = motion::sense_item(ImGui::GetID("reference_image"), size);
    // The window's context menu serves the image too; the blank-area menu stays away.
    context_ui::register_context_menu_owner(state, area);
    // A clipped area takes no input and paints nothing.
    if (!area.visible) return;
    image_area_input(state, pin, area);
    // `dropped` is written only when a drop landed this frame.
    if (const auto asset_id = dropped_asset()) dropped = asset_id;
    paint_image(state, gui, pin, area.rect);
}

void pinned_reference_toolbar(AppState& state, const context_ui::MenuPaint& paint, PinnedReference& pin,
                              const std::vector<std::uint64_t>& images, bool& close) {
    motion::MotionContext& context = paint.motion;
    // One row, every item on the centre line of the tallest, the actions button.
    const float top = ImGui::GetCursorPosY();
    // Row height comes from laying out "Fit" in body text, the height every toolbar button is
    // centred with.
    const float button_height =
        motion::lay_out_text("Fit", motion::text_points(motion::TextStyle::Body), motion::TextWrap::Extend, 0.0f)
            .size.y;
    // The step buttons and position label only appear when there is more than one image to step
    // through.
    if (images.size() > 1) {
        const std::size_t index = current_index(pin, images);
        ui::centre_on(top, header_size, button_height);
        if (motion::add_enabled_button(context, index > 0, motion::as_small(motion::motion_button("‹"))).clicked) {
            show_reference_image(state, pin, images[index - 1]);
        }
        hover_text("Previous reference");
        ImGui::SameLine();
        // One-based position, so index 2 of 5 reads "3/5".
        const std::string position = fmt::format("{}/{}", index + 1, images.size());
        ui::centre_on(top, header_size,
                      motion::lay_out_text(position, position_points, motion::TextWrap::Extend, 0.0f).size.y);
        ui::label(position, position_points, look::muted_text);
        ImGui::SameLine();
        const bool has_next = index + 1 < images.size();
        ui::centre_on(top, header_size, button_height);
        if (motion::add_enabled_button(context, has_next, motion::as_small(motion::motion_button("›"))).clicked) {
            show_reference_image(state, pin, images[index + 1]);
        }
        hover_text("Next reference");
        ImGui::SameLine();
    }
    ui::centre_on(top, header_size, button_height);
    if (motion::small_button(context, "Fit").clicked) reset_reference_view(pin);
    // The actions button sits header_size from the content's right edge, or right after the last
    // item when the row is already wider.
    ImGui::SameLine(std::max(ImGui::GetWindowContentRegionMax().x - header_size, ImGui::GetCursorPosX()));
    // The 30-point button is the tallest item, so it starts at the row's top.
    ImGui::SetCursorPosY(top);
    reference_header(state, paint, pin, close);
}

motion::Response reference_header(AppState& state, const context_ui::MenuPaint& paint, PinnedReference& pin,
                                  bool& close) {
    const ImGuiID id = ImGui::GetID("reference_actions");
    // Sampled before the button senses the press, since that press can already close the open
    // menu.
    const bool open_before = ImGui::IsPopupOpen(id, ImGuiPopupFlags_None);
    const motion::Response response = motion::sense_item(id, {header_size, header_size});
    hover_text("Reference actions");
    // A press on the button closes its open menu; the release must not open it again.
    const ui_memory::Key open_at_press = ui_memory::child(ui_memory::Key{id}, "menu_open_at_press");
    // The state is kept in UI memory on press so the click, reported on release, can still see it.
    if (ImGui::IsItemActivated()) ui_memory::store(paint.motion.memory, open_at_press, open_before);
    if (response.clicked) {
        const bool* was_open = ui_memory::find<bool>(paint.motion.memory, open_at_press);
        // Missing memory is taken as "was closed", so the first click opens the menu.
        if (was_open == nullptr || !*was_open) ImGui::OpenPopupEx(id);
    }
    if (response.visible) {
        const bool open = ImGui::IsPopupOpen(id, ImGuiPopupFlags_None);
        const motion::WidgetMotion m = motion::widget_motion(paint.motion, response, open);
        const ImRect rect = motion::scaled_rect(response.rect, m.scale);
        ImDrawList& painter = *ImGui::GetWindowDrawList();
        const Color fill =
            motion::lerp_color(appearance::transparent, look::row_hover_fill, std::max(m.hover, m.selection));
        painter.AddRectFilled(rect.Min, rect.Max, appearance::to_imgui_color(fill), header_radius);
        if (response.focused) {
            motion::stroke_inside(painter, rect, appearance::to_imgui_color(look::accent), header_radius, 1.0f);
        }
        ImRect icon = rect;
        icon.Expand(-header_icon_inset);
        icons::paint_icon(painter, icon, icons::Icon::More, response.enabled ? look::text : disabled_icon);
    }
    // Pivot {1, 0} aligns the menu's top-right corner with the button's bottom-right, 4 points
    // below.
    ImGui::SetNextWindowPos({response.rect.Max.x, response.rect.Max.y + 4.0f}, ImGuiCond_Always, {1.0f, 0.0f});
    if (context_ui::begin_menu_popup(paint, id)) {
        context_ui::glass_menu_surface(paint, nullptr, [&] { reference_menu(state, paint, pin, close); });
        context_ui::end_menu_popup();
    }
    return response;
}

void reference_menu(AppState& state, const context_ui::MenuPaint& paint, PinnedReference& pin, bool& close) {
    motion::MotionContext& context = paint.motion;
    if (context_ui::menu_item(context, "Fit image").clicked) reset_reference_view(pin);
    if (toggle_item(context, "Flip horizontal", pin.flipped)) pin.flipped = !pin.flipped;
    if (context_ui::menu_item(context, "Copy image").clicked) clipboard::copy_asset_image(state, pin.asset_id);
    // "Open sheet" is offered only when the pin has an owner character.
    if (pin.owner && context_ui::menu_item(context, "Open sheet").clicked) {
        context_ui::open_character_sheet(state, *pin.owner);
    }
    ui::separator();
    // Closing is only requested here; the caller removes the pin.
    if (context_ui::menu_item(context, "Close reference").clicked) close = true;
}

void pinned_reference_context_menu(AppState& state, const context_ui::MenuPaint& paint, const motion::Response& window,
                                   PinnedReference& pin, bool& close) {
    // The window-wide right-click menu reuses the actions button's items.
    context_ui::context_menu(state, paint, window, [&] { reference_menu(state, paint, pin, close); });
}

}  // namespace app::reference_ui
