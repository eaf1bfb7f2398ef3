/*
 * Draws the timeline as one row of chronology cards, one for each strip entry whose chapter still
 * exists. Each card is a custom item: sensed by motion::sense_item and painted by hand with its
 * fill, selection outline, thumbnail or icon, caption, date and first summary line. Each card is
 * also a drag source carrying its chapter id and a drop target that records a reorder. A click
 * selects; a double click or the menu opens the chapter, and the menu's Earlier and Later also
 * record a reorder. Nothing here reorders strip.entries or the story; moves are only stored in
 * strip.move.
 */
#include "app/timeline_ui/chronology_card.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstring>
#include <variant>

#include "app/app_state.hpp"
#include "app/context_ui/context_menu.hpp"
#include "app/context_ui/menu_item.hpp"
#include "app/icons/paint_icon.hpp"
#include "app/motion/label_text.hpp"
#include "app/motion/look.hpp"
#include "app/previews/paint_asset_image.hpp"
#include "app/timeline_ui/open_chapter.hpp"
#include "app/ui_memory/ui_memory.hpp"
#include "app/widgets/paint_card_caption.hpp"

namespace app::timeline_ui {

namespace {

// All offsets below are measured from card.Min and fit inside this card size.
const ImVec2 card_size{238.0f, 246.0f};
constexpr float card_spacing = 22.0f;
constexpr float card_radius = 10.0f;
constexpr appearance::Color card_fill{41, 43, 47, 255};
constexpr float outline_width = 1.5f;
constexpr float thumbnail_inset = 10.0f;
// A width of 218 leaves the 10-point inset on both sides of the 238 card.
const ImVec2 thumbnail_size{218.0f, 132.0f};
constexpr float thumbnail_icon = 44.0f;
constexpr float text_clip_inset = 12.0f;
constexpr float text_left = 14.0f;
constexpr float name_y = 163.0f;
constexpr float name_points = 17.0f;
constexpr float when_y = 192.0f;
constexpr float when_points = 13.0f;
constexpr float summary_y = 222.0f;
constexpr float summary_points = 12.0f;
constexpr float drop_line_width = 3.0f;
constexpr float drop_line_gap = 10.0f;

// Centres the text's height on y and keeps its left edge at x; for example, text 16 tall at y 192
// is drawn from 184.
void paint_left_centred(ImDrawList& painter, float x, float y, float points, std::string_view text,
                        appearance::Color color) {
    const motion::LaidOutText laid = motion::lay_out_text(text, points, motion::TextWrap::Extend, 0.0f);
    motion::paint_text(painter, {x, y - laid.size.y * 0.5f}, laid, color);
}

void paint_card(AppState& state, platform::GuiContext& gui, const ImRect& card, const model::Chapter& chapter,
                const model::ChronologyEntry& entry, bool selected) {
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    painter.AddRectFilled(card.Min, card.Max, appearance::to_imgui_color(card_fill), card_radius);
    if (selected) {
        painter.AddRect(card.Min, card.Max, appearance::to_imgui_color(motion::look::accent), card_radius, 0,
                        outline_width);
    }
    const ImVec2 thumb_min{card.Min.x + thumbnail_inset, card.Min.y + thumbnail_inset};
    const ImRect thumb(thumb_min, {thumb_min.x + thumbnail_size.x, thumb_min.y + thumbnail_size.y});
    // Uses the first visible image layer; a chapter with none shows the Chapters icon centred in
    // the thumbnail area.
    if (const auto asset_id = chapter_thumbnail_asset(chapter)) {
        previews::paint_asset_image(state, painter, gui, *asset_id, thumb.Min, thumb.Max, true);
    } else {
        const ImVec2 centre = thumb.GetCenter();
        const ImRect icon({centre.x - thumbnail_icon * 0.5f, centre.y - thumbnail_icon * 0.5f},
                          {centre.x + thumbnail_icon * 0.5f, centre.y + thumbnail_icon * 0.5f});
        icons::paint_icon(painter, icon, icons::Icon::Chapters, motion::look::muted_text);
    }

    // Texts are clipped to the card less 12 on each side, so a long name or summary is cut before
    // the edge.
    ImRect texts = card;
    texts.Expand(-text_clip_inset);
    painter.PushClipRect(texts.Min, texts.Max, true);
    const float x = card.Min.x + text_left;
    widgets::paint_card_caption(painter, x, card.Min.y + name_y, name_points, chapter.name);
    // An empty date shows the placeholder "When…".
    paint_left_centred(painter, x, card.Min.y + when_y, when_points, entry.when.empty() ? "When…" : entry.when,
                       motion::look::accent);
    paint_left_centred(painter, x, card.Min.y + summary_y, summary_points, summary_first_line(entry.summary),
                       motion::look::muted_text);
    painter.PopClipRect();
}

// A card dragged over this one: the line where it would land, and the move
// when it is let go.
void take_drop(CardStrip& strip, std::size_t index, const ImRect& card) {
    const ImGuiPayload* dragged = ImGui::GetDragDropPayload();
    // Only a chronology payload over this card draws a line. The hover flag lets the test pass
    // while the dragged card is the active item.
    if (dragged == nullptr || !dragged->IsDataType(chronology_drag_type) || !ImGui::IsItemHovered(
        ImGuiHoveredFlags_AllowWhenBlockedByActiveItem)) {
        return;
    }
    const ImGuiIO& io = ImGui::GetIO();
    // An invalid mouse position counts as the left half.
    const bool right_half = ImGui::IsMousePosValid(&io.MousePos) && io.MousePos.x > card.GetCenter().x;
    const std::optional<std::uint64_t> before = drop_before(strip.entries, index, right_half);
    // The line sits 10 points outside the card on the chosen side, inside the 22-point gap between
    // cards.
    const float line_x = right_half ? card.Max.x + drop_line_gap : card.Min.x - drop_line_gap;
    ImGui::GetWindowDrawList()->AddLine({line_x, card.Min.y}, {line_x, card.Max.y},
                                        appearance::to_imgui_color(motion::look::accent), drop_line_width);

    // Only the drop target accepts the payload; the line above shows even on frames when it is not
    // released.
    if (!ImGui::BeginDragDropTarget()) return;
    if (const ImGuiPayload* payload =
            ImGui::AcceptDragDropPayload(chronology_drag_type, ImGuiDragDropFlags_AcceptNoDrawDefaultRect);
        payload != nullptr && payload->DataSize == sizeof(std::uint64_t)) {
        std::uint64_t chapter_id = 0;
        std::memcpy(&chapter_id, payload->Data, sizeof chapter_id);
        strip.move = ChronologyMove{chapter_id, before};
    }
    ImGui::EndDragDropTarget();
}

}  // namespace

std::optional<std::uint64_t> chapter_thumbnail_asset(const model::Chapter& chapter) {
    // Layers are checked in stored order, and hidden image layers are skipped.
    for (const model::Layer& layer : chapter.layers) {
        const auto* image = std::get_if<model::Image>(&layer.kind);
        if (image != nullptr && layer.visible) return image->asset_id;
    }
    return std::nullopt;
}

std::string_view summary_first_line(std::string_view summary) {
    // When there is no newline, npos makes substr take the whole text. For example, "Storm
    // hits\r\nlater" gives "Storm hits".
    std::string_view line = summary.substr(0, summary.find('\n'));
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

void chronology_card_menu(AppState& state, const context_ui::MenuPaint& paint, CardStrip& strip, std::size_t index) {
    // index must be within strip.entries.
    const std::uint64_t chapter_id = strip.entries[index].chapter_id;
    if (context_ui::menu_item(paint.motion, "Open chapter").clicked) open_chapter(state, chapter_id);
    const std::optional<ChronologyMove> earlier = earlier_move(strip.entries, index);
    // Earlier and Later are disabled when there is no move to make, and a click stores that move.
    if (context_ui::menu_item(paint.motion, "Earlier", earlier.has_value()).clicked) strip.move = earlier;
    const std::optional<ChronologyMove> later = later_move(strip.entries, index);
    if (context_ui::menu_item(paint.motion, "Later", later.has_value()).clicked) strip.move = later;
}

void chronology_card(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                     CardStrip& strip, std::size_t index, const model::Chapter& chapter) {
    // The key comes from the chapter id, so a card keeps its identity when the strip is reordered.
    const ui_memory::Key key = ui_memory::key("chronology_card", chapter.id);
    const motion::Response response = motion::sense_item(ImHashData(&key, sizeof key, motion::region_id()), card_size);
    // A card pressed and held still stays pressed until the pointer has moved
    // far enough to start a drag; nothing else keeps the press alive on the
    // frames in between.
    if (response.held) ImGui::KeepAliveID(response.id);
    // The payload carries the chapter id, whose size take_drop checks against std::uint64_t.
    if (ImGui::BeginDragDropSource(ImGuiDragDropFlags_SourceNoPreviewTooltip)) {
        ImGui::SetDragDropPayload(chronology_drag_type, &chapter.id, sizeof chapter.id);
        ImGui::EndDragDropSource();
    }
    if (response.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    if (response.clicked) {
        strip.selected = chapter.id;
        // The first click of a double click has already selected the card.
        if (ImGui::GetIO().MouseClickedLastCount[ImGuiMouseButton_Left] == 2) open_chapter(state, chapter.id);
    }
    if (response.visible) {
        // Cards that are not visible skip painting but still take drops and open menus.
        paint_card(state, gui, response.rect, chapter, strip.entries[index], strip.selected == chapter.id);
    }
    take_drop(strip, index, response.rect);
    context_ui::context_menu(state, paint, response, [&] { chronology_card_menu(state, paint, strip, index); });
}

void timeline_board_area(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                         CardStrip& strip) {
    // Widens only the horizontal item spacing between cards to 22; it is restored after the row.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {card_spacing, ImGui::GetStyle().ItemSpacing.y});
    bool first = true;
    for (std::size_t i = 0; i < strip.entries.size(); ++i) {
        const auto& chapters = state.story.chapters;
        // Entries whose chapter is gone are skipped, and first makes SameLine apply only between
        // cards that are drawn.
        const auto chapter = std::ranges::find(chapters, strip.entries[i].chapter_id, &model::Chapter::id);
        if (chapter == chapters.end()) continue;
        if (!first) ImGui::SameLine();
        first = false;
        chronology_card(state, gui, paint, strip, i, *chapter);
    }
    ImGui::PopStyleVar();
}

}  // namespace app::timeline_ui
