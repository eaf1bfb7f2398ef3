#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace exporter {

enum class ExportFormat : std::uint8_t { Png = 0, Jpeg = 1 };

enum class ExportProfile : std::uint8_t { Webtoon = 0, Tapas = 1, OriginalWidth = 2 };

// What a platform asks of the slices. output_width 0 stands for the chapter's
// own width; byte_limit 0 for no limit (every file must stay strictly below it).
struct ProfileRules {
    std::string_view label;
    std::uint32_t output_width = 0;
    std::uint32_t slice_height = 0;
    std::uint64_t byte_limit = 0;
    bool checks_enabled = false;
};

inline constexpr ProfileRules webtoon_profile{"WEBTOON", 800, 1280, 2'000'000, true};
inline constexpr ProfileRules tapas_profile{"Tapas", 940, 1600, 10'000'000, true};
inline constexpr ProfileRules original_width_profile{"Original width", 0, 2000, 0, false};

// One export never writes more image files than this, inclusive.
inline constexpr std::uint32_t max_export_files = 10'000;

// Name of the report every export places beside its slices.
inline constexpr std::string_view report_file_name = "export-report.txt";

[[nodiscard]] const ProfileRules& profile_rules(ExportProfile profile);
[[nodiscard]] std::string_view profile_label(ExportProfile profile);
[[nodiscard]] std::string_view format_label(ExportFormat format);      // "PNG", "JPEG"
[[nodiscard]] std::string_view format_extension(ExportFormat format);  // "png", "jpg"

struct ExportSettings {
    ExportFormat format = ExportFormat::Png;
    ExportProfile profile = ExportProfile::Webtoon;
    std::uint8_t jpeg_quality = 90;  // 1..100, checked for every format

    friend bool operator==(const ExportSettings&, const ExportSettings&) = default;
};

// What an export of a chapter with given settings will write.
struct ExportPlan {
    bool checks_enabled = false;
    std::uint64_t byte_limit = 0;
    std::vector<std::string> warnings;
    std::uint32_t output_width = 0;
    std::uint32_t output_height = 0;
    std::uint32_t slice_height = 0;
    std::uint32_t slice_count = 0;

    friend bool operator==(const ExportPlan&, const ExportPlan&) = default;
};

// One written image.
struct ExportedFile {
    std::filesystem::path path;  // final path inside the destination
    std::uint64_t byte_len = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    ExportFormat format = ExportFormat::Png;
    std::uint8_t jpeg_quality = 0;  // kept for PNG files too, shown only for JPEG

    friend bool operator==(const ExportedFile&, const ExportedFile&) = default;
};

// The summary of a finished export, as the user interface shows it.
struct ExportReply {
    std::vector<ExportedFile> files;  // upload order
    std::filesystem::path destination;  // canonical
    std::filesystem::path report_path;
    std::vector<std::string> warnings;
    std::uint64_t total_bytes = 0;  // slices only, not the report
    bool no_warnings = true;
    ExportFormat format = ExportFormat::Png;
    ExportProfile profile = ExportProfile::Webtoon;

    friend bool operator==(const ExportReply&, const ExportReply&) = default;
};

}  // namespace exporter
