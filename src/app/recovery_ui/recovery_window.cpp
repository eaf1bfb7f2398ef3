/*
 * Draws the recovery window: a spinner while a scan runs, the listed copies as framed rows in a
 * scroll area, and a Close button. A row's "Restore copy" click passes up through
 * `recovery_copy_list` to `recovery_window`, which closes the window and files a RestoreRequest
 * after `ImGui::End`. A ListLayout kept in ui_memory carries the previous frame's list height and
 * window size. Frames repeat until both stop changing, and only then may the user move the window.
 */
#include "app/recovery_ui/recovery_window.hpp"

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <chrono>

#include "app/app_state.hpp"
#include "app/motion/label_text.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"
#include "app/story_file/file_requests.hpp"
#include "app/ui/frame_motion.hpp"
#include "app/ui/spinner.hpp"
#include "app/ui/text_labels.hpp"
#include "app/ui/window_fit.hpp"
#include "app/ui_memory/ui_memory.hpp"
#include "base/path_text.hpp"

namespace app::recovery_ui {

namespace {

constexpr float window_content_width = 490.0f;
constexpr float row_content_width = 460.0f;
constexpr float row_margin = 8.0f;
constexpr float row_corner_radius = 12.0f;
// The cap on the scroll area's height; a longer list scrolls.
constexpr float list_max_height = 360.0f;
constexpr float title_points = 17.0f;
constexpr float age_points = 12.0f;
constexpr appearance::Color row_fill{52, 55, 60, 255};
constexpr const char* window_title = "Recovery";

// The scroll area's height and the window's size as last measured, and
// whether both stayed the same in the last frame.
struct ListLayout {
    // Starts at the cap, so the first frame can show up to a full area before the real height is
    // measured.
    float height = list_max_height;
    ImVec2 window_size{};
    bool settled = false;
};
const ui_memory::Key list_layout_key = ui_memory::key("recovery_copy_list_layout");

// Laid-out text as an item that takes no clicks; true while it is hovered.
bool text_item(const motion::LaidOutText& text, appearance::Color color) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    const ImVec2 at = window->DC.CursorPos;
    const ImRect rect(at.x, at.y, at.x + text.size.x, at.y + text.size.y);
    ImGui::ItemSize(text.size);
    // ItemAdd returns false for a clipped item, so nothing is painted and it does not count as
    // hovered. ItemSize has already reserved its space either way.
    if (!ImGui::ItemAdd(rect, 0)) return false;
    motion::paint_text(*window->DrawList, rect.Min, text, color);
    return ImGui::IsItemHovered();
}

}  // namespace

std::uint64_t minutes_since_saved(std::uint64_t saved_unix_seconds, platform::WallTime now) {
    const auto now_seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    // A clock before 1970 or a saved time in the future gives 0 instead of a wrapped unsigned
    // difference. Example: saved 1000 and now 1119 gives 119 / 60 = 1.
    if (now_seconds < 0 || static_cast<std::uint64_t>(now_seconds) < saved_unix_seconds) return 0;
    return (static_cast<std::uint64_t>(now_seconds) - saved_unix_seconds) / 60;
}

std::string saved_age_text(std::uint64_t saved_unix_seconds, platform::WallTime now) {
    return fmt::format("{} min ago", minutes_since_saved(saved_unix_seconds, now));
}

bool recovery_copy_row(const recovery::RecoveryEntry& entry, platform::WallTime now, motion::MotionContext& context) {
    text_item(motion::lay_out_text(entry.title, title_points, motion::TextWrap::Wrap, row_content_width),
              motion::look::text);
    ui::label(saved_age_text(entry.saved_unix_seconds, now), age_points, motion::look::muted_text);
    if (entry.original_path) {
        // Only shown: a path read from a recovery record is never a save target.
        const std::string path = base::path_text(*entry.original_path);
        const bool hovered = text_item(motion::lay_out_text(path, motion::text_points(motion::TextStyle::Body),
                                                            motion::TextWrap::Truncate, row_content_width),
                                       motion::look::text);
        if (hovered) ImGui::SetTooltip("%s", path.c_str());
    }
    const motion::Response restore = motion::primary_button(context, "Restore copy");
    if (restore.hovered) ImGui::SetTooltip("Opens an unsaved copy; keeps the original file.");
    return restore.clicked;
}

std::optional<recovery::RecoveryEntry> recovery_copy_list(const std::vector<recovery::RecoveryEntry>& entries,
                                                          platform::WallTime now, motion::MotionContext& context) {
    std::optional<recovery::RecoveryEntry> chosen;
    for (const recovery::RecoveryEntry& entry : entries) {
        // `session_dir` scopes the IDs, so rows with equal titles keep separate "Restore copy"
        // buttons.
        ImGui::PushID(entry.session_dir.c_str());
        ImDrawList& draw_list = *ImGui::GetWindowDrawList();
        // The frame is painted behind the row once the row's height is known.
        ImDrawListSplitter layers;
        // Channel 1 takes the row's content and channel 0 the frame painted after it; merging the
        // channels puts the frame beneath the content.
        layers.Split(&draw_list, 2);
        layers.SetCurrentChannel(&draw_list, 1);
        const ImVec2 origin = ImGui::GetCursorScreenPos();
        ImGui::SetCursorScreenPos(ImVec2(origin.x + row_margin, origin.y + row_margin));
        ImGui::BeginGroup();
        if (recovery_copy_row(entry, now, context)) chosen = entry;
        ImGui::EndGroup();
        // The width is fixed at the content width plus both margins. The height reaches the
        // group's bottom plus the margin.
        const ImRect frame(origin, ImVec2(origin.x + row_content_width + 2.0f * row_margin,
                                          ImGui::GetItemRectMax().y + row_margin));
        layers.SetCurrentChannel(&draw_list, 0);
        draw_list.AddRectFilled(frame.Min, frame.Max, appearance::to_imgui_color(row_fill), row_corner_radius);
        layers.Merge(&draw_list);
        // Moving the cursor back to the origin and adding a Dummy of the frame's size makes the
        // next row start below the frame, bottom margin included.
        ImGui::SetCursorScreenPos(origin);
        ImGui::Dummy(frame.GetSize());
        ImGui::PopID();
    }
    return chosen;
}

void recovery_window(AppState& state, platform::GuiContext& gui) {
    if (!state.recovery_window_open || state.dialog) return;
    // Drawn from a copy: choosing a copy changes the state only after the window.
    const std::vector<recovery::RecoveryEntry> entries = state.recovery_entries;
    motion::MotionContext context = ui::frame_motion(state, gui);

    // ImGui 1.86 has no auto-height child: the rows' height of the previous
    // frame sizes the scroll area, and the window fits the previous frame's
    // content. Until both have settled the window is kept centred; afterwards
    // it may be moved.
    ListLayout* stored = ui_memory::find<ListLayout>(state.ui_memory, list_layout_key);
    ListLayout& layout = stored ? *stored : ui_memory::store(state.ui_memory, list_layout_key, ListLayout{});
    const ImGuiWindow* previous = ImGui::FindWindowByName(window_title);
    // A window that was closed or not drawn last frame has a stale size, so centring is forced
    // again.
    if (previous == nullptr || !previous->WasActive) layout.settled = false;
    const ImGuiIO& io = ImGui::GetIO();
    // With ImGuiCond_Always the window is recentred every frame until it settles; after that,
    // Appearing leaves the user's position alone.
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f),
                            layout.settled ? ImGuiCond_Appearing : ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowContentSize(ImVec2(window_content_width, 0.0f));
    bool open = true;
    std::optional<recovery::RecoveryEntry> chosen;
    if (ui::begin_fitted_window(window_title, &open,
                                ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse |
                                    ImGuiWindowFlags_NoSavedSettings)) {
        if (state.recovery_scan) {
            ui::spinner(context, ui::default_spinner_size, motion::look::text);
        } else if (entries.empty()) {
            ui::label("No recovery copies");
        }
        const ImVec2 window_size = ImGui::GetWindowSize();
        // An exact comparison: any change in size counts as not settled.
        bool settled = window_size.x == layout.window_size.x && window_size.y == layout.window_size.y;
        layout.window_size = window_size;
        if (!entries.empty()) {
            ImGui::BeginChild("recovery_copy_list",
                              ImVec2(window_content_width, std::min(layout.height, list_max_height)));
            chosen = recovery_copy_list(entries, state.clocks.wall(), context);
            // The cursor's Y after the rows, less the spacing after the last Dummy, is the rows'
            // height; it sizes the area in the next frame.
            const float height = std::max(ImGui::GetCursorPosY() - ImGui::GetStyle().ItemSpacing.y, 0.0f);
            ImGui::EndChild();
            settled = settled && height == layout.height;
            layout.height = height;
        }
        layout.settled = settled;
        // Asks for another frame at once, so the layout settles without waiting for input.
        if (!settled) gui.repaint->request_now();
        ui::space(8.0f);
        if (motion::show(motion::motion_button("Close"), context).clicked) state.recovery_window_open = false;
    }
    ImGui::End();
    // Set by the title bar's close button.
    if (!open) state.recovery_window_open = false;
    if (chosen) {
        state.recovery_window_open = false;
        // The chosen copy is moved into the request.
        story_file::request_file_action(state, story_file::RestoreRequest{std::move(*chosen)});
    }
}

}  // namespace app::recovery_ui
