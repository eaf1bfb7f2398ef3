#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exporter/export_types.hpp"

namespace exporter {

// Web pages the report cites for each platform's rules.
inline constexpr std::string_view webtoon_rules_address =
    "https://www.webtoons.com/en/creators101/webtoon-canvas";
inline constexpr std::string_view tapas_rules_address = "https://help.tapas.io/hc/en-us";

// WEBTOON's episode limits (the other profiles set none), inclusive.
inline constexpr std::uint64_t webtoon_max_images = 100;
inline constexpr std::uint64_t webtoon_max_total_bytes = 20'000'000;

// The platform's complaints about an episode of `image_count` files totalling
// `total_bytes`, in a fixed order.
[[nodiscard]] std::vector<std::string> profile_warnings(ExportProfile profile, std::uint64_t image_count,
                                                        std::uint64_t total_bytes);

// Bytes as megabytes of 1,000,000 with two decimals, rounded half up: "2.00".
[[nodiscard]] std::string megabytes_text(std::uint64_t bytes);

// "12 PNG slices · 2.00 MB · profile checks passed"
[[nodiscard]] std::string status_line(const ExportReply& reply);

// The whole text of "export-report.txt"; every line ends with a line feed.
[[nodiscard]] std::string export_report_text(std::string_view chapter_name, const ExportReply& reply);

}  // namespace exporter
