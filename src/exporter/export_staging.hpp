#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "base/error.hpp"

namespace exporter {

// Names tried for one staging folder before giving up.
inline constexpr int max_staging_tries = 100;

// The hidden folder inside the destination where one export writes its files
// before placing them. Dropping it deletes every file created in it (errors
// ignored) and then the folder if it is empty, never recursively, so whatever
// someone else put there survives.
struct ExportStaging {
    std::filesystem::path path;
    std::vector<std::filesystem::path> files;  // creation order

    explicit ExportStaging(std::filesystem::path folder) : path(std::move(folder)) {}
    ExportStaging(ExportStaging&& other) noexcept;
    ExportStaging& operator=(ExportStaging&&) = delete;
    ExportStaging(const ExportStaging&) = delete;
    ExportStaging& operator=(const ExportStaging&) = delete;
    ~ExportStaging();
};

// Creates ".inkvale-export-<pid>-<counter>" directly inside `destination`,
// skipping names that exist. The counter is shared by every export of the process.
[[nodiscard]] base::Result<ExportStaging> create_export_staging(const std::filesystem::path& destination);

// Creates `name` in the staging folder (never replacing a file), writes the
// bytes and flushes them to disk. The file is listed for clean-up as soon as it
// exists, so a failed write is still removed.
[[nodiscard]] base::Result<void> write_staged_file(ExportStaging& staging, std::string_view name,
                                                   std::span<const std::uint8_t> bytes);

}  // namespace exporter
