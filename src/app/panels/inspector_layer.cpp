/*
 * Draws the inspector section for a selected layer. layer_section clones the layer twice, and both
 * layer_card and the lettering properties panel edit the working copy. When layers_match says the
 * copy changed, the section writes it back into the active chapter with an undo step. If that
 * write-back switches an image layer's backing on, a scene match starts for the layer. The card's
 * background is drawn after its contents but placed beneath them by a two-channel split of the
 * draw list.
 */
#include "app/panels/inspector_layer.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <optional>

#include "app/app_state.hpp"
#include "app/appearance/surface_style.hpp"
#include "app/cutout_ui/start_scene_match.hpp"
#include "app/glass/glass_shape.hpp"
#include "app/history/history.hpp"
#include "app/layers_ui/layer_header.hpp"
#include "app/lettering_ui/layer_properties.hpp"
#include "app/motion/look.hpp"
#include "app/panels/record_id.hpp"
#include "app/ui/text_labels.hpp"
#include "model/copies.hpp"

namespace app::panels {

namespace {

constexpr float inspector_layer_card_margin = 10.0f;
constexpr float inspector_layer_card_radius = 10.0f;
constexpr float label_points = 11.0f;
constexpr float slider_reserve = 68.0f;
constexpr float min_slider_width = 72.0f;
// The card fill used when no glass shape is drawn.
constexpr ImU32 solid_card_fill = IM_COL32(41, 43, 47, 255);

// Narrows the region for the card's contents by its margin on both sides.
class InnerMargin {
public:
    // Shrinks WorkRect and ContentRegionRect on the right and indents on the left, so the contents
    // keep a margin on both sides inside the card. The destructor reverses all three, so the
    // object must end while the same window is still being drawn.
    explicit InnerMargin(float margin) : window_(*ImGui::GetCurrentWindow()), margin_(margin) {
        window_.WorkRect.Max.x -= margin_;
        window_.ContentRegionRect.Max.x -= margin_;
        ImGui::Indent(margin_);
    }
    ~InnerMargin() {
        ImGui::Unindent(margin_);
        window_.WorkRect.Max.x += margin_;
        window_.ContentRegionRect.Max.x += margin_;
    }
    InnerMargin(const InnerMargin&) = delete;
    InnerMargin& operator=(const InnerMargin&) = delete;

private:
    // The window that was current at construction; the destructor restores that window's rects.
    ImGuiWindow& window_;
    float margin_;
};

// Compares the plain fields first and then calls layers_equal; any difference makes the layers
// count as changed.
bool layers_match(const model::Layer& a, const model::Layer& b) {
    return a.id == b.id && a.visible == b.visible && a.locked == b.locked && a.opacity == b.opacity && a.x == b.x &&
           a.y == b.y && a.width == b.width && a.height == b.height && a.name == b.name && model::layers_equal(a, b);
}

}  // namespace

bool opacity_row(bool editable, float& opacity) {
    // The disabled block covers both the label and the slider.
    ImGui::BeginDisabled(!editable);
    ui::label("Opacity", label_points, motion::look::muted_text);
    ImGui::SameLine();
    // The slider's width leaves slider_reserve, but never drops below min_slider_width.
    ImGui::SetNextItemWidth(std::max(ImGui::GetContentRegionAvail().x - slider_reserve, min_slider_width));
    // Example: a stored 0.35 shows as 35 %, and dragging to 50 writes 0.5. The opacity is written
    // only on a change, so an untouched value is kept exactly.
    float percent = opacity * 100.0f;
    const bool changed = ImGui::SliderFloat("##opacity", &percent, 0.0f, 100.0f, "%.0f%%");
    if (changed) opacity = percent / 100.0f;
    ImGui::EndDisabled();
    return changed;
}

void layer_card(model::Layer& layer, const context_ui::MenuPaint& paint) {
    ImDrawList& draw_list = *ImGui::GetWindowDrawList();
    // The contents go to channel 1 first. The background, drawn afterwards, goes to channel 0, and
    // Merge places channel 0 beneath channel 1.
    ImDrawListSplitter splitter;
    splitter.Split(&draw_list, 2);
    splitter.SetCurrentChannel(&draw_list, 1);
    const ImVec2 top_left = ImGui::GetCursorScreenPos();
    const float width = ImGui::GetContentRegionAvail().x;
    ImGui::BeginGroup();
    ui::space(inspector_layer_card_margin);
    {
        const InnerMargin margin(inspector_layer_card_margin);
        layers_ui::layer_header(layer, paint.motion);
    }
    ImGui::EndGroup();
    // The card spans the full width and ends one margin below the last item of the group.
    const ImRect rect(top_left, {top_left.x + width, ImGui::GetItemRectMax().y + inspector_layer_card_margin});
    // The cursor moves to the card's bottom, and the zero-height Dummy records it as an item, so
    // the following layout starts below the card.
    ImGui::SetCursorScreenPos({top_left.x, rect.Max.y});
    ImGui::Dummy({width, 0.0f});

    splitter.SetCurrentChannel(&draw_list, 0);
    // Without a surface style that enables glass, shapes stays empty and the solid rounded fill is
    // drawn instead.
    const auto style = appearance::surface_style(paint.motion.memory);
    std::optional<glass::GlassShapes> shapes;
    if (style && style->glass_enabled) {
        shapes = glass::glass_panel_shape(style->renderer, rect, inspector_layer_card_radius, appearance::glass_tint(),
                                          style->strength);
    }
    if (shapes)
        glass::add_glass_shapes(draw_list, *shapes, paint.arena);
    else
        draw_list.AddRectFilled(rect.Min, rect.Max, solid_card_fill, inspector_layer_card_radius);
    splitter.Merge(&draw_list);
}

namespace {

bool backing_on(const model::Layer& layer) {
    // True only for an image layer with a clip whose edge backing is enabled. Other layer kinds,
    // and images without a clip, count as off.
    const auto* image = std::get_if<model::Image>(&layer.kind);
    return image != nullptr && image->clip != nullptr && image->clip->edge.backing.enabled;
}

}  // namespace

void layer_section(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                   const model::Layer& stored) {
    // before stays as the reference for the comparison and the lookup; working receives the edits.
    const model::Layer before = model::clone_layer(stored);
    model::Layer working = model::clone_layer(stored);
    // The id scope is keyed by story_generation and layer id, so property widgets keep separate
    // state per layer.
    const ui_memory::Key scope = ui_memory::key("layer_properties", state.story_generation, before.id);
    panels::push_record_id(scope);
    layer_card(working, paint);
    ui::space(8.0f);
    ImGui::PushID("properties");
    // Editability follows working.locked as it stands after layer_card has run.
    lettering_ui::layer_properties(!working.locked, working, state, before, paint.motion, gui);
    ImGui::PopID();
    // Pops the record id pushed by push_record_id.
    ImGui::PopID();

    // The write-back needs a valid active chapter. The layer is looked up by id, and if it is
    // absent the edits are dropped.
    if (!layers_match(working, before) && state.active_chapter < state.story.chapters.size()) {
        auto& layers = state.story.chapters[state.active_chapter].layers;
        const auto target = std::ranges::find(layers, before.id, &model::Layer::id);
        if (target != layers.end()) {
            history::record_undo_step(state);
            // Computed before working is moved from, by comparing the new backing state with the
            // old.
            const bool backing_turned_on = backing_on(working) && !backing_on(before);
            *target = std::move(working);
            state.dirty = true;
            ++state.edit_generation;
            // Matched against the chapter as written back, so the reply is not stale.
            if (backing_turned_on) cutout_ui::start_scene_match(state, gui, before.id, false);
        }
    }
    ui::space(12.0f);
    ui::separator();
}

}  // namespace app::panels
