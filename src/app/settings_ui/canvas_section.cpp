// The Canvas category: snapping switches and strength, with a sample page.

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "app/app_state.hpp"
#include "app/settings_ui/settings_page.hpp"
#include "app/ui/text_labels.hpp"

namespace app::settings_ui {

namespace {

constexpr float canvas_preview_height = 304.0f;
constexpr ImU32 canvas_preview_fill = IM_COL32(32, 33, 36, 255);
const ImVec2 page_size{180.0f, 252.0f};
constexpr ImU32 page_fill = IM_COL32(221, 225, 232, 255);
const ImVec2 object_size{118.0f, 52.0f};
// The three objects sit in a column with centres 73 apart and are 52 tall each. The gaps between
// neighbours therefore run from 26 to 47 from the centre, which is where the spacing guide
// segments are drawn.
constexpr std::array<float, 3> object_offsets{-73.0f, 0.0f, 73.0f};
constexpr std::array<ImU32, 3> object_fills{IM_COL32(154, 163, 178, 255), IM_COL32(122, 184, 245, 255),
                                            IM_COL32(154, 163, 178, 255)};
constexpr ImU32 guide_color = IM_COL32(220, 132, 244, 255);
// The spacing guide stands 72 right of the page centre, 13 past the objects' right edge at 59.
constexpr float spacing_guide_x = 72.0f;
constexpr float tick_half = 4.0f;

void snap_options(appearance::Preferences& preferences) {
    // With snapping off, the sub-options are greyed out but keep their values.
    ImGui::BeginDisabled(!preferences.snap_enabled);
    ImGui::Checkbox("Canvas center & edges", &preferences.snap_canvas);
    ImGui::Checkbox("Objects", &preferences.snap_objects);
    ImGui::Checkbox("Equal spacing", &preferences.snap_spacing);
    ui::space(20.0f);
    ui::label("Strength");
    ImGui::SetNextItemWidth(-FLT_MIN);
    // Strength is a distance from 3 to 16 pixels, rounded to whole pixels on each drag, so 7.6
    // becomes 8.
    if (ImGui::SliderFloat("##snap_strength", &preferences.snap_threshold_px, 3.0f, 16.0f, "%.0f px")) {
        preferences.snap_threshold_px = std::round(preferences.snap_threshold_px);
    }
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("On-screen snapping distance at any zoom");
    ImGui::EndDisabled();
}

void vertical(ImDrawList& draw_list, float x, float top, float bottom) {
    // Adding 0.5 puts the 1-point line on a pixel's centre, so it draws one pixel wide instead of
    // spreading over two.
    draw_list.AddLine({x + 0.5f, top}, {x + 0.5f, bottom}, guide_color, 1.0f);
}

void tick(ImDrawList& draw_list, float x, float y) {
    // Ticks are horizontal, so the half-pixel shift goes on y; each tick spans tick_half on either
    // side of x.
    draw_list.AddLine({x - tick_half, y + 0.5f}, {x + tick_half, y + 0.5f}, guide_color, 1.0f);
}

void snap_guides(ImDrawList& draw_list, const appearance::Preferences& preferences, const ImRect& page) {
    const ImVec2 centre = page.GetCenter();
    // The centre guide spans the whole page height.
    if (preferences.snap_canvas) vertical(draw_list, centre.x, page.Min.y, page.Max.y);
    if (preferences.snap_objects) {
        // Object guides mark the objects' left and right edges and stop 20 short of the page's top
        // and bottom.
        const float half = object_size.x * 0.5f;
        vertical(draw_list, centre.x - half, page.Min.y + 20.0f, page.Max.y - 20.0f);
        vertical(draw_list, centre.x + half, page.Min.y + 20.0f, page.Max.y - 20.0f);
    }
    if (preferences.snap_spacing) {
        const float x = centre.x + spacing_guide_x;
        // The two segments cover the gaps above and below the middle object, each with a tick at
        // both ends.
        for (const auto& [top, bottom] : {std::pair{centre.y - 47.0f, centre.y - 26.0f},
                                          std::pair{centre.y + 26.0f, centre.y + 47.0f}}) {
            vertical(draw_list, x, top, bottom);
            tick(draw_list, x, top);
            tick(draw_list, x, bottom);
        }
    }
}

void canvas_preview(const appearance::Preferences& preferences, float width) {
    ImGui::BeginChild("canvas_preview", {width, canvas_preview_height}, false, ImGuiWindowFlags_NoBackground);
    ImDrawList& draw_list = *ImGui::GetWindowDrawList();
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const ImRect card(origin.x, origin.y, origin.x + width, origin.y + canvas_preview_height);
    draw_list.AddRectFilled(card.Min, card.Max, canvas_preview_fill, 16.0f);
    const ImVec2 centre = card.GetCenter();
    const ImRect page(centre.x - page_size.x * 0.5f, centre.y - page_size.y * 0.5f, centre.x + page_size.x * 0.5f,
                      centre.y + page_size.y * 0.5f);
    draw_list.AddRectFilled(page.Min, page.Max, page_fill, 5.0f);
    for (std::size_t index = 0; index < object_offsets.size(); ++index) {
        const ImVec2 object_centre{centre.x, centre.y + object_offsets[index]};
        draw_list.AddRectFilled({object_centre.x - object_size.x * 0.5f, object_centre.y - object_size.y * 0.5f},
                                {object_centre.x + object_size.x * 0.5f, object_centre.y + object_size.y * 0.5f},
                                object_fills[index], 4.0f);
    }
    // Guides show only with snapping on, whatever the three sub-options say.
    if (preferences.snap_enabled) snap_guides(draw_list, preferences, page);
    ImGui::EndChild();
}

}  // namespace

void canvas_section(AppState& state, float width) {
    // Same split as the Appearance section: half the width after one item gap, never below 1.
    const float column = std::max((width - ImGui::GetStyle().ItemSpacing.x) * 0.5f, 1.0f);
    controls_card("canvas_controls", column, [&] {
        ImGui::Checkbox("Snapping", &state.preferences.snap_enabled);
        ui::space(15.0f);
        snap_options(state.preferences);
    });
    ImGui::SameLine();
    // The preview reads the preferences after this frame's checkboxes and slider have run.
    canvas_preview(state.preferences, column);
}

}  // namespace app::settings_ui
