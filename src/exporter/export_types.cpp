/*
 * Maps the export enums to their profile rules, display labels and file extensions. Each switch
 * covers every enumerator and returns. A value outside them, such as one cast from a stray byte,
 * reaches invalid_enum, which prints the message to stderr and aborts instead of returning.
 */
#include "exporter/export_types.hpp"

#include <cstdio>
#include <cstdlib>

namespace exporter {
namespace {

[[noreturn]] void invalid_enum(const char* what) {
    std::fputs(what, stderr);
    std::fputc('\n', stderr);
    std::abort();
}

}  // namespace

const ProfileRules& profile_rules(ExportProfile profile) {
    switch (profile) {
        case ExportProfile::Webtoon: return webtoon_profile;
        case ExportProfile::Tapas: return tapas_profile;
        case ExportProfile::OriginalWidth: return original_width_profile;
    }
    invalid_enum("Invalid export profile");
}

// The label comes from the shared rules table, so it always matches ProfileRules.label.
std::string_view profile_label(ExportProfile profile) { return profile_rules(profile).label; }

std::string_view format_label(ExportFormat format) {
    switch (format) {
        case ExportFormat::Png: return "PNG";
        case ExportFormat::Jpeg: return "JPEG";
    }
    invalid_enum("Invalid export format");
}

std::string_view format_extension(ExportFormat format) {
    switch (format) {
        case ExportFormat::Png: return "png";
        case ExportFormat::Jpeg: return "jpg";
    }
    invalid_enum("Invalid export format");
}

}  // namespace exporter
