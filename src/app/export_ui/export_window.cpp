#include "app/export_ui/export_window.hpp"

#include <fmt/format.h>
#include <imgui.h>

#include <string>

#include "app/motion/motion_button.hpp"
#include "app/ui/text_labels.hpp"
#include "app/widgets/labels.hpp"
#include "base/path_text.hpp"
#include "exporter/plan_export.hpp"

namespace app::export_ui {

namespace {

constexpr exporter::ExportFormat formats[] = {exporter::ExportFormat::Png, exporter::ExportFormat::Jpeg};
constexpr exporter::ExportProfile profiles[] = {exporter::ExportProfile::Webtoon, exporter::ExportProfile::Tapas,
                                                exporter::ExportProfile::OriginalWidth};

void settings_fields(exporter::ExportSettings& settings) {
    ui::label("Format");
    for (const exporter::ExportFormat format : formats) {
        ImGui::SameLine();
        if (ImGui::RadioButton(std::string(exporter::format_label(format)).c_str(), settings.format == format)) {
            settings.format = format;
        }
    }
    ui::label("Profile");
    for (const exporter::ExportProfile profile : profiles) {
        ImGui::SameLine();
        if (ImGui::RadioButton(std::string(exporter::profile_label(profile)).c_str(), settings.profile == profile)) {
            settings.profile = profile;
        }
    }
    if (settings.format == exporter::ExportFormat::Jpeg) {
        int quality = settings.jpeg_quality;
        ImGui::SetNextItemWidth(200.0f);
        if (ImGui::SliderInt("JPEG quality", &quality, 1, 100, "%d", ImGuiSliderFlags_AlwaysClamp)) {
            settings.jpeg_quality = static_cast<std::uint8_t>(quality);
        }
    }
}

void plan_lines(const base::Result<exporter::ExportPlan>& plan) {
    if (!plan) {
        widgets::error_label(plan.error().message());
        return;
    }
    widgets::caption_label(fmt::format("{} × {} px in {} slices of up to {} px", plan->output_width,
                                       plan->output_height, plan->slice_count, plan->slice_height));
    for (const std::string& warning : plan->warnings) widgets::error_label(warning);
}

}  // namespace

void export_window(const std::vector<model::Chapter>& chapters, std::size_t active_chapter, bool slot_taken,
                   exporter::ExportSettings& settings, bool& start, motion::MotionContext& context) {
    if (active_chapter >= chapters.size()) {
        widgets::caption_label("No chapter to export");
        return;
    }
    const model::Chapter& chapter = chapters[active_chapter];
    ui::label(chapter.name);
    settings_fields(settings);
    const base::Result<exporter::ExportPlan> plan = exporter::plan_export(settings, chapter);
    plan_lines(plan);
    motion::MotionButton button = motion::motion_button("Export…");
    button.fill = motion::look::accent;
    button.label.color = motion::look::text_on_accent;
    if (motion::add_enabled_button(context, !slot_taken && plan.has_value(), button).clicked) start = true;
}

void export_complete_window(const exporter::ExportReply& summary) {
    ui::label(fmt::format("{} files, {:.1f} MB", summary.files.size(),
                          static_cast<double>(summary.total_bytes) / 1'000'000.0));
    widgets::caption_label(base::path_text(summary.destination));
    if (summary.no_warnings) widgets::caption_label("No warnings");
    for (const std::string& warning : summary.warnings) widgets::error_label(warning);
}

}  // namespace app::export_ui
