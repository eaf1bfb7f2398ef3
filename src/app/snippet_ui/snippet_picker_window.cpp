/*
 * Draws the snippet picker's body each frame with Dear ImGui. With no source chosen, it shows the
 * header, a folder filter and a clipped grid of source cards. Picking a card sets the source,
 * drops any selection and fits an initial crop. With a source, a character picker shows its tools
 * row above the image. The image area sends pointer input to the crop drag, Smart strokes or the
 * lasso, and the last two start mask jobs. The footer shows the error and the place button.
 * Placing and closing are reported through the `place` and `close` flags, not done here.
 */
#include "app/snippet_ui/snippet_picker_window.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/app_state.hpp"
#include "app/canvas/right_aligned.hpp"
#include "app/canvas/tool_gestures.hpp"
#include "app/context_ui/menu_button.hpp"
#include "app/lasso_ui/edge_controls.hpp"
#include "app/lasso_ui/selection_drags.hpp"
#include "app/library_search/snippet_sources.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"
#include "app/previews/paint_asset_image.hpp"
#include "app/snippet_ui/edge_options_menu.hpp"
#include "app/snippet_ui/snippet_geometry.hpp"
#include "app/snippet_ui/snippet_mask_job.hpp"
#include "app/snippet_ui/snippet_pointer.hpp"
#include "app/ui/spinner.hpp"
#include "app/ui/text_labels.hpp"
#include "app/widgets/labels.hpp"

namespace app::snippet_ui {

namespace {

// Each grid row is 170 high while a card is 158, which leaves a gap between rows.
constexpr float row_height = 170.0f;
constexpr float card_height = 158.0f;
constexpr float picker_column_gap = 10.0f;
// Subtracted from the height budget to give the image area's height.
constexpr float image_area_room = 72.0f;
constexpr float edge_combo_width = 80.0f;
constexpr float edge_width_width = 64.0f;
constexpr ImU32 shade = IM_COL32(0, 0, 0, 150);
constexpr ImU32 brush_shadow = IM_COL32(0, 0, 0, 180);

ImU32 accent() { return appearance::to_imgui_color(motion::look::accent); }

const char* title(SnippetKind kind) {
    return kind == SnippetKind::Character ? "Character snippet" : "Background snippet";
}

// Returns null when there is no id or the asset is gone from the story.
const model::Asset* find_asset(const AppState& state, std::optional<std::uint64_t> id) {
    if (!id) return nullptr;
    const auto found = std::ranges::find(state.story.assets, *id, &model::Asset::id);
    return found == state.story.assets.end() ? nullptr : &*found;
}

// The band's width: its chapter's; 1 when the chapter is gone (placing then refuses).
float band_width(const AppState& state, const SnippetEditor& editor) {
    const auto chapter = std::ranges::find(state.story.chapters, editor.target_chapter, &model::Chapter::id);
    return chapter == state.story.chapters.end() ? 1.0f : static_cast<float>(chapter->width);
}

// Maps a normalised 0..1 point into the rect's screen space.
ImVec2 to_screen(const ScreenRect& rect, model::Point point) {
    return {rect.min_x + point.x * rect.width(), rect.min_y + point.y * rect.height()};
}

void forget_selection(SnippetEditor& editor) {
    editor.mask.reset();
    editor.outline.clear();
}

// Whether the press that ends or goes on now moved past the drag threshold.
bool dragged() {
    const ImGuiIO& io = ImGui::GetIO();
    // ImGui tracks the largest distance from the press point for the left button, so both sides
    // are squared.
    return io.MouseDragMaxDistanceSqr[0] >= io.MouseDragThreshold * io.MouseDragThreshold;
}

clipping::MaskCombine combine_now() {
    const ImGuiIO& io = ImGui::GetIO();
    // The keys held when the gesture ends decide how the new mask combines with the old one.
    return canvas::selection_combine_for(io.KeyAlt, io.KeyShift);
}

// Background: dragging in the image sets the crop with the band's proportions.
void crop_drag(const AppState& state, SnippetEditor& editor, const model::Asset& asset, const ScreenRect& image) {
    const auto pointer = pointer_position();
    // The press stores the anchor as the only point.
    if (ImGui::IsItemActivated() && pointer) editor.points = {normalised_in_rect(image, *pointer)};
    const bool dragging = ImGui::IsItemActive() || ImGui::IsItemDeactivated();
    // The crop only changes once the press has moved past the threshold, so a plain click keeps
    // the current crop. The release frame is included so the final pointer position counts.
    if (!dragging || !pointer || editor.points.empty() || !dragged()) return;
    editor.crop = dragged_crop(editor.points.front(), normalised_in_rect(image, *pointer),
                               static_cast<float>(asset.width), static_cast<float>(asset.height),
                               band_width(state, editor), editor.target_height);
}

void paint_crop(ImDrawList& painter, const SnippetEditor& editor, const ScreenRect& image) {
    const ImVec2 min = to_screen(image, {editor.crop.x, editor.crop.y});
    const ImVec2 max = to_screen(image, {editor.crop.x + editor.crop.width, editor.crop.y + editor.crop.height});
    // Four shade rects cover the top, bottom, left and right of the crop, leaving the crop itself
    // unshaded.
    painter.AddRectFilled({image.min_x, image.min_y}, {image.max_x, min.y}, shade);
    painter.AddRectFilled({image.min_x, max.y}, {image.max_x, image.max_y}, shade);
    painter.AddRectFilled({image.min_x, min.y}, {min.x, max.y}, shade);
    painter.AddRectFilled({max.x, min.y}, {image.max_x, max.y}, shade);
    painter.AddRect(min, max, accent(), 0.0f, 0, 2.0f);
}

// Smart: brush strokes (a click is a stroke of one point) start mask jobs.
void smart_strokes(AppState& state, platform::GuiContext& gui, SnippetEditor& editor, const model::Asset& asset,
                   const ImageFit& fit) {
    const auto pointer = pointer_position();
    if (ImGui::IsItemActivated()) {
        editor.points.clear();
        // A stroke only starts when the press lands inside the fitted image. Otherwise `points`
        // stays empty and the rest of the gesture is ignored.
        if (pointer && fit.rect.contains(pointer->x, pointer->y)) {
            editor.points.push_back(normalised_in_rect(fit.rect, *pointer));
        }
        return;
    }
    if (editor.points.empty()) return;
    if (ImGui::IsItemActive()) {
        if (!pointer) return;
        const model::Point next = normalised_in_rect(fit.rect, *pointer);
        // A point is added only when it is far enough from the last one. The cap stops one short
        // of the limit, leaving room for the release point.
        if (editor.points.size() < max_gesture_points - 1 && far_enough(editor.points.back(), next, fit.rect)) {
            editor.points.push_back(next);
        }
        return;
    }
    if (!ImGui::IsItemDeactivated()) return;
    // The release point is added only after a real drag, so a click stays a single-point stroke.
    if (pointer && dragged()) editor.points.push_back(normalised_in_rect(fit.rect, *pointer));
    // `smart_lasso_size` is the brush diameter in screen points; `fit.scale` turns it into source
    // pixels.
    StrokesRequest request = smart_stroke(editor.points, asset.width, asset.height, state.smart_lasso_size, fit.scale);
    editor.points.clear();
    start_snippet_mask_job(state, gui, editor, asset.id, std::move(request), combine_now());
}

// Lasso: a free polygon, stabilised, started as a job when it has three points.
void lasso_gesture(AppState& state, platform::GuiContext& gui, SnippetEditor& editor, const model::Asset& asset,
                   const ImageFit& fit) {
    const auto pointer = pointer_position();
    if (ImGui::IsItemActivated()) {
        editor.points.clear();
        if (pointer) editor.points.push_back(normalised_in_rect(fit.rect, *pointer));
        return;
    }
    if (editor.points.empty()) return;
    if (ImGui::IsItemActive()) {
        // Lasso points start after the drag threshold and stop at `max_gesture_points`.
        if (!pointer || !dragged() || editor.points.size() >= max_gesture_points) return;
        // Each new point is smoothed from the last one by the shared stabiliser. A point identical
        // to the last is skipped.
        const model::Point next =
            smoothed_point(editor.points.back(), normalised_in_rect(fit.rect, *pointer), state.stabilizer, fit.rect);
        if (next.x != editor.points.back().x || next.y != editor.points.back().y) editor.points.push_back(next);
        return;
    }
    // A release with fewer than three points sends nothing. The short line stays in `points` until
    // the next press clears it.
    if (!ImGui::IsItemDeactivated() || editor.points.size() < 3) return;
    PolygonRequest request{std::move(editor.points)};
    // `points` is cleared after the move so it is a known empty vector again.
    editor.points.clear();
    start_snippet_mask_job(state, gui, editor, asset.id, std::move(request), combine_now());
}

void paint_selection(ImDrawList& painter, const SnippetEditor& editor, const ImageFit& fit) {
    // Outline segments are stored in normalised coordinates and mapped onto the fitted image here.
    for (const lasso_ui::OutlineSegment& segment : editor.outline) {
        painter.AddLine(to_screen(fit.rect, {segment.x0, segment.y0}), to_screen(fit.rect, {segment.x1, segment.y1}),
                        accent(), 1.5f);
    }
    // The gesture in progress is drawn as an open line once it has two points.
    if (editor.points.size() >= 2) {
        std::vector<ImVec2> line;
        line.reserve(editor.points.size());
        for (const model::Point& point : editor.points) line.push_back(to_screen(fit.rect, point));
        painter.AddPolyline(line.data(), static_cast<int>(line.size()), accent(), 0, 1.5f);
    }
}

void image_area(AppState& state, platform::GuiContext& gui, SnippetEditor& editor, const model::Asset& asset,
                float budget) {
    // The budget minus the reserved room, at least 1, so the button always has a real size.
    const ImVec2 size{ImGui::GetContentRegionAvail().x, std::max(budget - image_area_room, 1.0f)};
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const ScreenRect area = screen_rect(at.x, at.y, size.x, size.y);
    // The invisible button covers the whole area. The IsItem* checks in the gesture functions
    // below refer to it, so it must come first.
    ImGui::InvisibleButton("snippet_image", size);
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    previews::paint_asset_image(state, painter, gui, asset.id, at, {area.max_x, area.max_y}, false);
    // A zero-sized asset skips fitting, which divides by its size, so no gestures or overlays are
    // drawn.
    if (asset.width == 0 || asset.height == 0) return;
    const ImageFit fit = fit_image(area, static_cast<float>(asset.width), static_cast<float>(asset.height));

    const bool smart = editor.mode == SnippetSelectMode::Smart;
    if (editor.kind == SnippetKind::Background) {
        crop_drag(state, editor, asset, fit.rect);
    } else if (!editor.job) {
        if (smart)
            smart_strokes(state, gui, editor, asset, fit);
        else
            lasso_gesture(state, gui, editor, asset, fit);
    }

    // Clipping to the fitted image keeps the shade, outline and brush ring off the margins.
    painter.PushClipRect({fit.rect.min_x, fit.rect.min_y}, {fit.rect.max_x, fit.rect.max_y}, true);
    if (editor.kind == SnippetKind::Background) {
        paint_crop(painter, editor, fit.rect);
    } else {
        paint_selection(painter, editor, fit);
        const ImVec2 pointer = ImGui::GetIO().MousePos;
        // The brush ring shows only in Smart mode, with no job running and the pointer over the
        // image. It is drawn twice, a dark thick ring under a thin accent one.
        if (smart && !editor.job && ImGui::IsItemHovered() && fit.rect.contains(pointer.x, pointer.y)) {
            const float radius = state.smart_lasso_size * 0.5f;
            painter.AddCircle(pointer, radius, brush_shadow, 0, 2.5f);
            painter.AddCircle(pointer, radius, accent(), 0, 1.0f);
        }
    }
    painter.PopClipRect();
}

}  // namespace

bool cancel_button(motion::MotionContext& motion) { return motion::show(motion::motion_button("Cancel"), motion).clicked; }

void snippet_header(SnippetEditor& editor, bool& close, motion::MotionContext& motion) {
    if (editor.source_asset) {
        // Going back clears the source and the selection, and drops the job's receiver so any
        // reply it sends is not read.
        if (motion::show(motion::motion_button("‹ References"), motion).clicked) {
            editor.source_asset.reset();
            forget_selection(editor);
            editor.job.reset();
        }
        ImGui::SameLine();
    }
    ImGui::AlignTextToFramePadding();
    ui::heading(title(editor.kind));
    canvas::right_aligned(motion.memory, "snippet_cancel", [&] {
        if (cancel_button(motion)) close = true;
    });
}

void folder_items(const AppState& state, SnippetEditor& editor) {
    const char* all = editor.kind == SnippetKind::Background ? "All backgrounds" : "All characters & images";
    // "All" is selected when no folder is set. A character picker offers only this item.
    if (ImGui::Selectable(all, !editor.folder)) editor.folder.reset();
    if (editor.kind != SnippetKind::Background) return;
    for (const model::BackgroundLocation& location : state.story.locations) {
        // Each row's ID scope comes from the location id, so the shared "##location" label stays
        // unique. The name is drawn onto the item instead of being passed as its label.
        ImGui::PushID(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(location.id)));
        if (ImGui::Selectable("##location", editor.folder == location.id)) editor.folder = location.id;
        ImGui::GetWindowDrawList()->AddText(ImGui::GetItemRectMin(), ImGui::GetColorU32(ImGuiCol_Text),
                                            location.name.data(), location.name.data() + location.name.size());
        ImGui::PopID();
    }
}

void folder_filter(const AppState& state, SnippetEditor& editor) {
    // The combo shows the chosen location's name while it exists, otherwise the "All" text.
    std::string closed = editor.kind == SnippetKind::Background ? "All backgrounds" : "All characters & images";
    if (editor.folder) {
        const auto found = std::ranges::find(state.story.locations, *editor.folder, &model::BackgroundLocation::id);
        if (found != state.story.locations.end()) closed = found->name;
    }
    if (!ImGui::BeginCombo("##snippet_folder", closed.c_str(), ImGuiComboFlags_None)) return;
    folder_items(state, editor);
    ImGui::EndCombo();
}

void empty_sources_message(SnippetKind kind) {
    const char* text = kind == SnippetKind::Background ? "Add images to a location first"
                                                       : "Add a character reference or generated image first";
    const float width = ImGui::CalcTextSize(text).x;
    // Centres the message; the max keeps text wider than the region from starting left of the
    // cursor.
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max((ImGui::GetContentRegionAvail().x - width) * 0.5f, 0.0f));
    ImGui::TextUnformatted(text);
}

std::optional<std::uint64_t> source_card_row(AppState& state, platform::GuiContext& gui,
                                             std::span<const model::Asset* const> cards, float cell_width) {
    std::optional<std::uint64_t> chosen;
    const ImVec2 row = ImGui::GetCursorScreenPos();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const model::Asset& asset = *cards[i];
        // Each card sits at its column's offset from the row's start.
        ImGui::SetCursorScreenPos({row.x + static_cast<float>(i) * (cell_width + picker_column_gap), row.y});
        // Card IDs come from the asset id, so cards keep their state as the list scrolls or
        // filters.
        ImGui::PushID(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(asset.id)));
        const motion::Response card = motion::sense_item(ImGui::GetID("source_card"), {cell_width, card_height});
        ImGui::PopID();
        if (card.visible) {
            previews::paint_asset_image(state, *ImGui::GetWindowDrawList(), gui, asset.id, card.rect.Min,
                                        card.rect.Max, true);
            if (card.hovered) {
                ImGui::GetWindowDrawList()->AddRect(card.rect.Min, card.rect.Max, accent(), 3.0f);
                ImGui::SetTooltip("%.*s", static_cast<int>(asset.name.size()), asset.name.data());
            }
        }
        // If more than one card reports a click, the last one wins.
        if (card.clicked) chosen = asset.id;
    }
    // The cursor returns to the row's start and a full-width dummy takes the row height, so every
    // row uses the height the clipper expects.
    ImGui::SetCursorScreenPos(row);
    ImGui::Dummy({ImGui::GetContentRegionAvail().x, row_height});
    return chosen;
}

void source_rows(AppState& state, platform::GuiContext& gui, SnippetEditor& editor, float height_budget) {
    std::vector<const model::Asset*> sources;
    for (const model::Asset& asset : library_search::snippet_sources(state.story.assets, state.image_store,
                                                                     state.story.locations, editor.kind,
                                                                     editor.folder)) {
        sources.push_back(&asset);
    }
    if (sources.empty()) {
        empty_sources_message(editor.kind);
        return;
    }
    const float spacing = ImGui::GetStyle().ItemSpacing.y;
    const SourceGrid grid = source_grid(ImGui::GetContentRegionAvail().x);
    // Rounds up. Example: 7 sources in 3 columns gives 3 rows.
    const int rows = (static_cast<int>(sources.size()) + grid.columns - 1) / grid.columns;
    // The child grows with the rows up to the height budget, then scrolls.
    const float height = std::min(height_budget, static_cast<float>(rows) * (row_height + spacing));
    std::optional<std::uint64_t> chosen;
    ImGui::BeginChild("snippet_sources", {0.0f, height});
    // The grid is measured again inside the child, whose available width can differ from the outer
    // one.
    const SourceGrid inner = source_grid(ImGui::GetContentRegionAvail().x);
    ImGuiListClipper clipper;
    // The clipper builds only the visible rows, given the fixed row height plus spacing.
    clipper.Begin(rows, row_height + spacing);
    while (clipper.Step()) {
        for (int r = clipper.DisplayStart; r < clipper.DisplayEnd; ++r) {
            const std::size_t first = static_cast<std::size_t>(r) * static_cast<std::size_t>(inner.columns);
            // The last row may be partial. Example: 7 sources in 3 columns: row 2 starts at 6 and
            // holds min(1, 3) = 1 card.
            const std::size_t count = std::min(sources.size() - first, static_cast<std::size_t>(inner.columns));
            if (const auto id = source_card_row(state, gui, std::span(sources).subspan(first, count), inner.cell_width)) {
                chosen = id;
            }
        }
    }
    ImGui::EndChild();
    // The choice is applied after the child ends. A new source drops the selection and starts from
    // the largest centred crop.
    if (!chosen) return;
    const model::Asset* asset = find_asset(state, chosen);
    editor.source_asset = chosen;
    forget_selection(editor);
    editor.crop = initial_crop(static_cast<float>(asset->width), static_cast<float>(asset->height),
                               band_width(state, editor), editor.target_height);
}

void snippet_tools_row(AppState& state, SnippetEditor& editor, motion::MotionContext& motion) {
    for (const auto& [mode, label] : {std::pair{SnippetSelectMode::Smart, "Smart"},
                                     std::pair{SnippetSelectMode::Lasso, "Lasso"}}) {
        // Each selectable is sized to its text so the two modes sit side by side.
        if (ImGui::Selectable(label, editor.mode == mode, 0, ImGui::CalcTextSize(label))) editor.mode = mode;
        ImGui::SameLine();
    }
    // Brush size and tolerance apply only to Smart strokes.
    if (editor.mode == SnippetSelectMode::Smart) {
        lasso_ui::brush_size_drag(state.smart_lasso_size);
        ImGui::SameLine();
        lasso_ui::tolerance_drag("##snippet_tolerance", editor.tolerance);
        ImGui::SameLine();
    }
    ImGui::SetNextItemWidth(edge_combo_width);
    if (ImGui::BeginCombo("##snippet_edge", lasso_ui::pattern_label(editor.edge.pattern))) {
        lasso_ui::pattern_items(editor.edge.pattern);
        ImGui::EndCombo();
    }
    ImGui::SameLine();
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("Width");
    ImGui::SameLine();
    constexpr std::uint16_t narrowest = 0;
    constexpr std::uint16_t widest = 512;
    ImGui::SetNextItemWidth(edge_width_width);
    // Edge width is kept in 0..512 pixels, clamped even for typed values.
    ImGui::DragScalar("##snippet_edge_width", ImGuiDataType_U16, &editor.edge.width, 1.0f, &narrowest, &widest,
                      "%d px", ImGuiSliderFlags_AlwaysClamp);
    ImGui::SameLine();
    const context_ui::MenuPaint paint{motion, state.glass_arena};
    // The Edge menu edits the editor's edge and the stabiliser held in the app state.
    context_ui::menu_button(paint, "Edge…", std::nullopt,
                            [&] { edge_options_menu(editor.edge, state.stabilizer); });
    // A spinner follows the row while a mask job runs.
    if (!editor.job) return;
    ImGui::SameLine();
    ui::spinner(motion, ui::default_spinner_size, motion::look::text);
}

bool place_button(const SnippetEditor& editor, motion::MotionContext& motion) {
    // The button is disabled unless `can_place` holds.
    return motion::add_enabled_button(motion, can_place(editor), motion::motion_button("Place snippet")).clicked;
}

void snippet_footer(const SnippetEditor& editor, bool& place, motion::MotionContext& motion) {
    // With no error, an empty dummy takes the error label's place before the right-aligned button.
    if (editor.error) {
        ImGui::AlignTextToFramePadding();
        widgets::error_label(*editor.error);
    } else {
        ImGui::Dummy({0.0f, 0.0f});
    }
    canvas::right_aligned(motion.memory, "snippet_place", [&] {
        if (place_button(editor, motion)) place = true;
    });
}

void snippet_picker_window(AppState& state, platform::GuiContext& gui, SnippetEditor& editor, bool& place, bool& close,
                           motion::MotionContext& motion) {
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    // The image area and the source list share one height budget taken from the display height.
    const float budget = image_budget(screen.y);
    snippet_header(editor, close, motion);
    ui::space(8.0f);
    if (!editor.source_asset) {
        folder_filter(state, editor);
        source_rows(state, gui, editor, budget);
    } else {
        const model::Asset* asset = find_asset(state, editor.source_asset);
        // If the source asset has been deleted, the picker asks to close and skips the footer.
        if (asset == nullptr) {
            close = true;
            return;
        }
        // The tools row appears only for a character snippet.
        if (editor.kind == SnippetKind::Character) snippet_tools_row(state, editor, motion);
        image_area(state, gui, editor, *asset, budget);
    }
    snippet_footer(editor, place, motion);
}

}  // namespace app::snippet_ui
