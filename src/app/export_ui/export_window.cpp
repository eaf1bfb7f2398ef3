/*
 * Draws the export window and the window shown after an export finishes. export_window edits the
 * caller's ExportSettings (profile, format, JPEG quality) and asks exporter::plan_export for a
 * plan of the active chapter. It shows the plan's summary in a rounded box with its warnings and
 * sets `start` when Export… is clicked while the background slot is free. export_complete_window
 * shows a finished export's reply and resets `last_export` when Done is clicked, which closes it.
 */
#include "app/export_ui/export_window.hpp"

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "app/lettering_ui/property_widgets.hpp"
#include "app/motion/copy_button.hpp"
#include "app/motion/label_text.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"
#include "app/ui/text_labels.hpp"
#include "app/widgets/labels.hpp"
#include "base/path_text.hpp"
#include "exporter/plan_export.hpp"

namespace app::export_ui {

namespace {

// The platform choices, in the order they appear from left to right.
constexpr exporter::ExportProfile profiles[] = {exporter::ExportProfile::Webtoon, exporter::ExportProfile::Tapas,
                                                exporter::ExportProfile::OriginalWidth};

constexpr float heading_points = 20.0f;
constexpr float headline_points = 22.0f;
constexpr appearance::Color box_fill{52, 55, 60, 255};
constexpr float box_radius = 8.0f;
constexpr float box_margin = 14.0f;
constexpr appearance::Color warning_text{242, 193, 121, 255};
constexpr int min_quality = 60;
constexpr int max_quality = 100;
// Decimal megabytes: 2'500'000 bytes read as 2.50 MB.
constexpr double bytes_per_megabyte = 1'000'000.0;

float body_points() { return motion::text_points(motion::TextStyle::Body); }

// A label that can be chosen in a row of its kind.
bool choice(std::string_view label, bool selected) {
    const std::string text(label);
    // Sized to the text itself, so the highlight fits the label rather than the whole row and
    // several choices can share a line.
    return ImGui::Selectable(text.c_str(), selected, 0, ImGui::CalcTextSize(text.c_str()));
}

void warnings(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        // A wrap position of 0 wraps at the window's content edge.
        ImGui::PushTextWrapPos(0.0f);
        ui::label(line, body_points(), warning_text);
        ImGui::PopTextWrapPos();
    }
}

// `body` drawn inside a filled, rounded box with an inner margin, as wide as the region.
template <typename Body>
void boxed(Body&& body) {
    // The box's height is known only after `body` is drawn, so drawing is split into two channels:
    // the body goes on channel 1, then the fill is added on channel 0 beneath it before the
    // channels merge.
    ImDrawList& draw_list = *ImGui::GetWindowDrawList();
    ImGuiWindow& window = *ImGui::GetCurrentWindow();
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const float right = origin.x + ImGui::GetContentRegionAvail().x;
    // The box's content ends at its margin: full-width items stop there too.
    const float work_right = window.WorkRect.Max.x;
    // Narrowed for the body's duration and restored after the merge, so the window's later items
    // are not affected.
    window.WorkRect.Max.x = right - box_margin;
    ImDrawListSplitter layers;
    layers.Split(&draw_list, 2);
    layers.SetCurrentChannel(&draw_list, 1);
    ImGui::SetCursorScreenPos({origin.x + box_margin, origin.y + box_margin});
    ImGui::BeginGroup();
    // The wrap position is window-local, so the screen x is shifted by the window's position and
    // scroll.
    ImGui::PushTextWrapPos(right - box_margin - window.Pos.x + window.Scroll.x);
    body();
    ImGui::PopTextWrapPos();
    ImGui::EndGroup();
    const ImRect frame(origin, {right, ImGui::GetItemRectMax().y + box_margin});
    layers.SetCurrentChannel(&draw_list, 0);
    draw_list.AddRectFilled(frame.Min, frame.Max, appearance::to_imgui_color(box_fill), box_radius);
    layers.Merge(&draw_list);
    window.WorkRect.Max.x = work_right;
    // The cursor goes back to the origin and a Dummy the frame's size registers the whole box,
    // margins included, as one item for layout.
    ImGui::SetCursorScreenPos(origin);
    ImGui::Dummy(frame.GetSize());
}

}  // namespace

void platform_choice(exporter::ExportProfile& profile) {
    bool first = true;
    for (const exporter::ExportProfile candidate : profiles) {
        if (!first) ImGui::SameLine();
        first = false;
        // Clicking a choice sets its profile; clicking the current one changes nothing.
        if (choice(exporter::profile_label(candidate), profile == candidate)) profile = candidate;
    }
}

void format_choice(exporter::ExportFormat& format) {
    if (choice("PNG", format == exporter::ExportFormat::Png)) format = exporter::ExportFormat::Png;
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Lossless");
    ImGui::SameLine();
    if (choice("JPEG", format == exporter::ExportFormat::Jpeg)) format = exporter::ExportFormat::Jpeg;
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Smaller files");
}

void plan_details(const exporter::ExportPlan& plan) {
    ui::label(fmt::format("{} px total height", plan.output_height), body_points(), motion::look::muted_text);
    ui::label(fmt::format("Up to {} px per image", plan.slice_height), body_points(), motion::look::muted_text);
    // The size line is shown only for a positive byte limit.
    if (plan.byte_limit > 0) {
        ui::label(fmt::format("Under {:.0f} MB per image", static_cast<double>(plan.byte_limit) / bytes_per_megabyte),
                  body_points(), motion::look::muted_text);
    }
}

void plan_summary(const exporter::ExportPlan& plan, motion::MotionContext& context) {
    // The count is a least one: slices too large for the platform are split further when written.
    ui::label(fmt::format("{} px wide · {}+ images", plan.output_width, plan.slice_count));
    if (lettering_ui::section("Details", context.memory, ui_memory::key("export_plan_details"), false)) {
        plan_details(plan);
    }
}

void export_window(const std::vector<model::Chapter>& chapters, std::size_t active_chapter, bool slot_taken,
                   exporter::ExportSettings& settings, bool& start, motion::MotionContext& context) {
    // An index out of range, an empty chapter list included, shows only the caption.
    if (active_chapter >= chapters.size()) {
        widgets::caption_label("No chapter to export");
        return;
    }
    const model::Chapter& chapter = chapters[active_chapter];
    ui::one_line_label(chapter.name, heading_points, motion::look::text);

    ui::space(6.0f);
    ui::label("Platform");
    platform_choice(settings.profile);
    ui::space(6.0f);
    ui::label("Format");
    format_choice(settings.format);
    if (settings.format == exporter::ExportFormat::Jpeg) {
        int quality = settings.jpeg_quality;
        // AlwaysClamp keeps typed values within 60..100, so the value always fits the 8-bit field.
        if (ImGui::SliderInt("JPEG quality", &quality, min_quality, max_quality, "%d", ImGuiSliderFlags_AlwaysClamp)) {
            settings.jpeg_quality = static_cast<std::uint8_t>(quality);
        }
    }

    ui::space(12.0f);
    // Planned afresh each frame, so a change of profile, format or quality shows at once.
    const base::Result<exporter::ExportPlan> plan = exporter::plan_export(settings, chapter);
    if (!plan) {
        // Nothing can be exported until the settings or the chapter change.
        widgets::error_label(plan.error().message());
        return;
    }
    boxed([&] { plan_summary(*plan, context); });
    warnings(plan->warnings);

    ui::space(12.0f);
    motion::MotionButton button = motion::motion_button("Export…");
    button.fill = motion::look::accent;
    button.label.color = motion::look::text_on_accent;
    // The window only sets `start`; starting the export is left to the caller.
    if (motion::add_enabled_button(context, !slot_taken, button).clicked) start = true;
}

std::string export_headline(const exporter::ExportReply& summary) {
    return fmt::format("{} images · {:.2f} MB", summary.files.size(),
                       static_cast<double>(summary.total_bytes) / bytes_per_megabyte);
}

void export_complete_buttons(const exporter::ExportReply& summary, bool& done, motion::MotionContext& context) {
    const std::string path = base::path_text(summary.destination);
    // The key is derived from the destination path, so each destination's copy button keeps its
    // own state.
    const ui_memory::Key copy_key = ui_memory::child(ui_memory::key("export_complete"), path);
    if (motion::copy_path_button(context, copy_key).clicked) ImGui::SetClipboardText(path.c_str());
    ImGui::SameLine();
    if (motion::primary_button(context, "Done").clicked) done = true;
}

void export_complete_window(std::optional<exporter::ExportReply>& last_export, motion::MotionContext& context) {
    // Must be called only while `last_export` holds a reply.
    const exporter::ExportReply& summary = *last_export;
    ui::label(export_headline(summary), headline_points);
    ui::label(fmt::format("{} / {}", exporter::profile_label(summary.profile), exporter::format_label(summary.format)));
    ui::space(10.0f);
    // The success line appears only without warnings; Original width reads "Original resolution"
    // instead of "Size checks passed".
    if (summary.no_warnings) {
        ui::label(
            summary.profile == exporter::ExportProfile::OriginalWidth ? "Original resolution" : "Size checks passed",
            body_points(), motion::look::accent);
    }
    warnings(summary.warnings);
    ui::space(12.0f);
    ui::wrapped_label(base::path_text(summary.destination));
    bool done = false;
    export_complete_buttons(summary, done, context);
    // Resetting the optional is what closes this window.
    if (done) last_export.reset();
}

}  // namespace app::export_ui
