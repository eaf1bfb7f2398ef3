/*
 * Turns an open picker into a new Image layer. `place_snippet` first checks that the source asset
 * and the target chapter still exist. `placement` then works out the layer's rect, its normalised
 * source rect and, for a character, a clip built from the mask and edge. `snippet_index` picks the
 * slot in the layer list, and the canvas edit helpers add the layer and select it. Failures before
 * the add go to the editor's `error` as a headline.
 */
#include "app/snippet_ui/place_snippet.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <variant>

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"
#include "clipping/mask_bounds.hpp"

namespace app::snippet_ui {

namespace {

// Used by `fit_snippet` to cap a character's width at 0.7 of the band width.
constexpr float max_snippet_width_share = 0.7f;

// What the new layer shows and where.
struct Placement {
    geometry::Rect rect;
    model::SourceRect source;
    std::shared_ptr<const model::ImageClip> clip;
};

bool is_text(const model::Layer& layer) { return std::holds_alternative<model::Text>(layer.kind); }

// Counts only Image layers whose asset is still in the list and is a Background; an Image with a
// missing asset counts as not a background.
bool shows_background(const model::Layer& layer, const std::vector<model::Asset>& assets) {
    const auto* image = std::get_if<model::Image>(&layer.kind);
    if (image == nullptr) return false;
    const auto asset = std::ranges::find(assets, image->asset_id, &model::Asset::id);
    return asset != assets.end() && asset->kind == model::AssetKind::Background;
}

base::Result<Placement> placement(const SnippetEditor& editor, const geometry::Rect& region) {
    // A background fills the whole band and shows the crop, with no clip. A character needs a mask
    // with visible bounds under the current edge.
    if (editor.kind == SnippetKind::Background) return Placement{region, editor.crop, nullptr};
    if (!editor.mask) return base::fail("Select the character");
    const auto bounds = clipping::clip_visible_bounds(*editor.mask, editor.edge);
    if (!bounds) return base::fail("No selected pixels");
    const auto w = static_cast<float>(editor.mask->width);
    const auto h = static_cast<float>(editor.mask->height);
    const auto bw = static_cast<float>(bounds->width);
    const auto bh = static_cast<float>(bounds->height);
    // The source rect is the visible bounds divided by the mask size. Example: mask 1000x500 with
    // bounds at 250,100 of size 500x200 gives {0.25, 0.2, 0.5, 0.4}.
    return Placement{fit_snippet(bw, bh, region),
                     {static_cast<float>(bounds->x) / w, static_cast<float>(bounds->y) / h, bw / w, bh / h},
                     std::make_shared<const model::ImageClip>(model::ImageClip{editor.mask, editor.edge})};
}

}  // namespace

geometry::Rect fit_snippet(float bounds_width, float bounds_height, const geometry::Rect& region) {
    // The height is the band's height, or less if the width would pass 0.7 of the band. Example:
    // band 1000x600. Bounds 400x800 (aspect 0.5) give height min(600, 1400) = 600, width 300, x
    // offset 350. Bounds 800x200 (aspect 4) give height 175 and width 700.
    const float aspect = bounds_width / bounds_height;
    const float height = std::min(region.height, max_snippet_width_share * region.width / aspect);
    const float width = aspect * height;
    return {region.x + (region.width - width) / 2.0f, region.y + (region.height - height) / 2.0f, width, height};
}

std::size_t snippet_index(const std::vector<model::Layer>& layers, const std::vector<model::Asset>& assets,
                          SnippetKind kind) {
    // A background searches for text from index 0, so it lands just below the lowest text layer.
    std::size_t from = 0;
    if (kind == SnippetKind::Character) {
        const auto background = std::ranges::find_if(
            layers.rbegin(), layers.rend(), [&](const model::Layer& layer) { return shows_background(layer, assets); });
        // Reverse iterators give the index just above the found layer. Example: [bg, text, char,
        // bg2, text2]: bg2 is found at index 3, so from = 4. The first text at or after 4 is
        // text2, so the snippet goes in at 4.
        if (background != layers.rend()) from = static_cast<std::size_t>(layers.rend() - background);
    }
    // With no text layer from `from` on, the result is layers.size(), the top of the stack.
    const auto text = std::find_if(layers.begin() + static_cast<std::ptrdiff_t>(from), layers.end(), is_text);
    return static_cast<std::size_t>(text - layers.begin());
}

bool place_snippet(AppState& state, SnippetEditor& editor) {
    // Records the error's headline on the editor and gives false, leaving the story untouched.
    const auto refuse = [&](const base::Error& error) {
        editor.error = error.headline();
        return false;
    };
    if (!editor.source_asset) return refuse(base::Error("Choose an image"));
    const auto& assets = state.story.assets;
    const auto asset = std::ranges::find(assets, *editor.source_asset, &model::Asset::id);
    if (asset == assets.end()) return refuse(base::Error("Image no longer exists"));
    auto& chapters = state.story.chapters;
    const auto chapter = std::ranges::find(chapters, editor.target_chapter, &model::Chapter::id);
    if (chapter == chapters.end()) return refuse(base::Error("Chapter no longer exists"));
    const geometry::Rect region{0.0f, editor.target_y, static_cast<float>(chapter->width), editor.target_height};
    auto placed = placement(editor, region);
    if (!placed) return refuse(placed.error());

    // From here on the chapter is held by index, since `begin_adding` receives the whole mutable
    // state.
    const std::size_t chapter_index = static_cast<std::size_t>(chapter - chapters.begin());
    const auto id = canvas::begin_adding(state);
    // When no id comes back the function returns false, and `editor.error` keeps whatever it held.
    if (!id) return false;
    model::Layer layer;
    layer.id = *id;
    layer.name = fmt::format("{} snippet", asset->name);
    layer.x = placed->rect.x;
    layer.y = placed->rect.y;
    layer.width = placed->rect.width;
    layer.height = placed->rect.height;
    layer.kind = model::Image{asset->id, {}, std::move(placed->clip), placed->source};

    // The target chapter becomes the active one before the add. The index is computed on that same
    // chapter's layers.
    state.active_chapter = chapter_index;
    const std::size_t index = snippet_index(chapters[chapter_index].layers, assets, editor.kind);
    canvas::add_selected_layer(state, std::move(layer), index);
    // After a placement the library shows chapters, the Move tool is active and the status line
    // reports the result.
    state.library_tab = LibraryTab::Chapters;
    state.active_tool = canvas::CanvasTool::Move;
    state.status = "Snippet placed; original image reused";
    return true;
}

}  // namespace app::snippet_ui
