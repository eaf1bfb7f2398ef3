#include "exporter/write_slice.hpp"

#include <fmt/core.h>

namespace exporter {

base::Result<std::vector<std::uint8_t>> encode_slice(const compositor::RgbaBitmap& slice,
                                                     const ExportSettings& settings) {
    if (settings.format == ExportFormat::Jpeg)
        return compositor::encode_jpeg(rgba_to_rgb(slice), settings.jpeg_quality);
    return compositor::encode_png(slice);
}

std::string slice_file_name(std::size_t index, ExportFormat format) {
    return fmt::format("chapter-{:05}.{}", index + 1, format_extension(format));
}

base::Result<void> write_slice(const compositor::RgbaBitmap& slice, const ExportSettings& settings, bool checks_enabled,
                               std::uint64_t byte_limit, const std::filesystem::path& destination,
                               ExportStaging& staging, std::vector<ExportedFile>& files) {
    auto encoded = encode_slice(slice, settings);
    if (!encoded) return std::unexpected(std::move(encoded.error()));

    if (checks_enabled && encoded->size() >= byte_limit) {
        if (slice.height < 2) {
            return base::fail("A single image row exceeds the selected platform's file limit; choose another format");
        }
        encoded->clear();
        encoded->shrink_to_fit();
        // One half at a time: the parts held at once, down the splits, stay smaller than the slice.
        const std::uint32_t upper = slice.height / 2;
        for (const auto& [top, rows] : {std::pair{0u, upper}, std::pair{upper, slice.height - upper}}) {
            const compositor::RgbaBitmap part = compositor::copy_rect(slice, 0, top, slice.width, rows);
            if (auto written = write_slice(part, settings, checks_enabled, byte_limit, destination, staging, files);
                !written) {
                return written;
            }
        }
        return {};
    }

    if (files.size() >= max_export_files) {
        return base::fail(
            fmt::format("Export reached the {} file safety limit; split the chapter first", max_export_files));
    }
    const std::string name = slice_file_name(files.size(), settings.format);
    if (auto staged = write_staged_file(staging, name, *encoded); !staged) return staged;
    files.push_back(ExportedFile{destination / name, encoded->size(), slice.width, slice.height, settings.format,
                                 settings.jpeg_quality});
    return {};
}

}  // namespace exporter
