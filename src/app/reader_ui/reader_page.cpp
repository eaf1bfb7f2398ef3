/*
 * Draws one chapter as a single widget the page's width and its scaled height: a white page with
 * each visible layer painted on it, clipped to the page.
 */
#include <imgui.h>
#include <imgui_internal.h>

#include <variant>

#include "app/previews/paint_layer.hpp"
#include "app/reader_ui/reader_view.hpp"
#include "bubbles/cluster_neighbours.hpp"

namespace app::reader_ui {

void reader_page(float page_width, const model::Chapter& chapter, float scale, const ::story_file::ImageStore& images,
                 previews::PreviewState& previews, const platform::GuiContext& gui) {
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const ImRect page(origin, {origin.x + page_width, origin.y + static_cast<float>(chapter.height) * scale});
    // The full height is reserved before the visibility test, so the scroll range stays right
    // while the page is out of view.
    ImGui::ItemSize(page);
    if (!ImGui::ItemAdd(page, 0)) return;  // scrolled out of sight

    ImDrawList& painter = *ImGui::GetWindowDrawList();
    // Clipping keeps layers that reach past the chapter's edges off the rest of the window.
    painter.PushClipRect(page.Min, page.Max, true);
    painter.AddRectFilled(page.Min, page.Max, IM_COL32_WHITE);
    for (const model::Layer& layer : chapter.layers) {
        if (!layer.visible) continue;
        if (std::holds_alternative<model::Text>(layer.kind)) {
            // Text layers are passed to paint_layer through cluster_neighbours with the chapter's
            // full layer list; other layers are passed as they are.
            previews::paint_layer(previews, images, gui, painter, bubbles::cluster_neighbours(layer, chapter.layers),
                                  origin, scale);
        } else {
            previews::paint_layer(previews, images, gui, painter, layer, origin, scale);
        }
    }
    // Pops the clip pushed above; the early return happens before that push, so the pushes and
    // pops stay matched.
    painter.PopClipRect();
}

}  // namespace app::reader_ui
