/*
 * Lays out reader mode: a top bar with a way back, the chapter name and width and top buttons, and
 * a centred scrolling column that draws the page and opens a context menu on a right click.
 * Scrolling is kept in chapter rows: jump_to becomes a pixel scroll before the child window
 * begins, and the top row is read back into offset after the page is drawn, so a width change
 * between frames keeps the place. The child's id holds the story generation and the chapter id, so
 * each chapter and story gets its own scroll state.
 */
#include "app/reader_ui/reader_view.hpp"

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "app/motion/label_text.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"
#include "app/reader_ui/reader_geometry.hpp"

namespace app::reader_ui {

namespace {

constexpr float name_gap = 14.0f;
constexpr float name_slot_room = 230.0f;
constexpr float name_slot_height = 30.0f;
constexpr float top_gap = 10.0f;
constexpr float scroll_bar_room = 16.0f;

// The width an animated button takes for its one-line label.
float button_width(std::string_view label) {
    const motion::LaidOutText text =
        motion::lay_out_text(label, motion::text_points(motion::TextStyle::Button), motion::TextWrap::Extend, 0.0f);
    // Padding counts on both sides of the label.
    return text.size.x + 2.0f * motion::look::button_padding_x;
}

// The chapter's name, shortened with "…" to fit, centred in its slot.
void chapter_name(const std::string& name, float slot_width) {
    const ImVec2 min = ImGui::GetCursorScreenPos();
    const ImRect slot(min, {min.x + slot_width, min.y + name_slot_height});
    ImGui::ItemSize(slot);
    // A clipped slot skips text layout and painting.
    if (!ImGui::ItemAdd(slot, 0)) return;
    const motion::LaidOutText text = motion::lay_out_text(name, motion::text_points(motion::TextStyle::Body),
                                                          motion::TextWrap::Truncate, slot_width);
    const ImVec2 centre = slot.GetCenter();
    motion::paint_text(*ImGui::GetWindowDrawList(), {centre.x - text.size.x * 0.5f, centre.y - text.size.y * 0.5f},
                       text, motion::look::text);
}

}  // namespace

void reader_top_bar(bool& close, const model::Chapter& chapter, ReaderState& reader, motion::MotionContext& motion) {
    // Captured before the buttons, so a width switch aims at last frame's top row.
    const float offset = reader.offset;
    const float row_top = ImGui::GetCursorPosY();
    const float row_height = ImGui::GetContentRegionAvail().y;
    // Items of `height` centred on the row.
    const auto centred = [&](float height) {
        // Clamped at zero so an item taller than the row starts at its top rather than above it.
        ImGui::SetCursorPosY(row_top + std::max((row_height - height) * 0.5f, 0.0f));
    };
    const float button_height = ImGui::GetFrameHeight();

    centred(button_height);
    if (motion::show(motion::motion_button("\u2039 Back to inkvale"), motion).clicked) close = true;
    ImGui::SameLine(0.0f, name_gap);
    centred(name_slot_height);
    // Leaves name_slot_room for the right-hand buttons, but keeps at least 40 points for the name.
    chapter_name(chapter.name, std::max(ImGui::GetContentRegionAvail().x - name_slot_room, 40.0f));

    // From the right edge leftwards: "Top", a gap, "Wide", "Phone".
    const float right = ImGui::GetWindowContentRegionMax().x;
    // Example: at a right edge of 800 with buttons 40, 50 and 60 points wide, Top starts at 760,
    // Wide at 700 and Phone at 640 less the item spacing.
    const float top_left = right - button_width("Top");
    const float wide_left = top_left - top_gap - button_width("Wide");
    const float phone_left = wide_left - ImGui::GetStyle().ItemSpacing.x - button_width("Phone");
    const std::array widths{std::pair{ReaderWidth::Phone, phone_left}, std::pair{ReaderWidth::Wide, wide_left}};
    for (const auto& [width, left] : widths) {
        // SameLine with a position places each button at that x, not right after the previous
        // item.
        ImGui::SameLine(left);
        centred(button_height);
        motion::MotionButton button = motion::motion_button(width == ReaderWidth::Phone ? "Phone" : "Wide");
        button.selected = reader.width == width;
        if (motion::show(button, motion).clicked && reader.width != width) {
            reader.width = width;
            reader.jump_to = offset;
        }
    }
    ImGui::SameLine(top_left);
    centred(button_height);
    if (motion::show(motion::motion_button("Top"), motion).clicked) reader.jump_to = 0.0f;
}

void reader_view(ReaderState& reader, const model::Chapter& chapter, const ::story_file::ImageStore& images,
                 previews::PreviewState& previews, std::uint64_t story_generation, platform::GuiContext& gui,
                 const context_ui::MenuPaint& paint, bool& close) {
    const ImGuiID menu = ImGui::GetID("reader_context");
    const ImVec2 available = ImGui::GetContentRegionAvail();
    const float page_width = reader_page_width(reader.width, available.x);
    // Scroll positions are multiplied by this scale on the way in and divided by it on the way
    // out.
    const float scale = reader_scale(page_width, chapter.width);
    const float page_height = static_cast<float>(chapter.height) * scale;

    // The column leaves room for the scroll bar and sits on the panel's centre.
    const ImVec2 corner = ImGui::GetCursorScreenPos();
    const float column_width = page_width + scroll_bar_room;
    // Example: 1000 available points and a 376-point column put its left edge 312 points in.
    ImGui::SetCursorScreenPos({corner.x + available.x * 0.5f - column_width * 0.5f, corner.y});

    // Without an explicit content size a jump would be clamped to last frame's page.
    ImGui::SetNextWindowContentSize({page_width, page_height});
    // Rounded: the toolkit keeps whole-point offsets and would floor 1049.99 to 1049.
    if (reader.jump_to) ImGui::SetNextWindowScroll({-1.0f, std::round(*reader.jump_to * scale)});
    // Cleared every frame, so a jump is applied once even when the child is not shown.
    reader.jump_to.reset();
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
    const std::string area = fmt::format("reader_{}_{}", story_generation, chapter.id);
    if (ImGui::BeginChild(area.c_str(), {column_width, available.y}, false,
                          ImGuiWindowFlags_AlwaysVerticalScrollbar | ImGuiWindowFlags_NoBackground)) {
        reader_page(page_width, chapter, scale, images, previews, gui);
        // Updated only while the child is shown; otherwise offset keeps its last value.
        reader.offset = ImGui::GetScrollY() / scale;
    }
    ImGui::EndChild();
    ImGui::PopStyleVar();

    // The hover test includes child windows, so a right-button release over the page also opens
    // the menu.
    if (ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows) && ImGui::IsMouseReleased(ImGuiMouseButton_Right)) {
        ImGui::OpenPopupEx(menu);
    }
    if (context_ui::begin_menu_popup(paint, menu)) {
        // The menu's items are drawn inside the glass surface, between the popup's begin and end.
        context_ui::glass_menu_surface(paint, nullptr, [&] { reader_menu(reader, close, paint.motion); });
        context_ui::end_menu_popup();
    }
}

}  // namespace app::reader_ui
