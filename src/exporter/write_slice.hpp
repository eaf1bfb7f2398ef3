#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "base/error.hpp"
#include "compositor/encode_image.hpp"
#include "compositor/rgba_bitmap.hpp"
#include "exporter/export_staging.hpp"
#include "exporter/export_types.hpp"

namespace exporter {

// The colour bytes of every pixel; rendered slices are opaque, so nothing is lost.
[[nodiscard]] inline compositor::RgbImage rgba_to_rgb(const compositor::RgbaBitmap& slice) {
    return compositor::drop_alpha(slice);
}

// The slice as PNG (RGBA, default compression) or as JPEG at the settings' quality.
[[nodiscard]] base::Result<std::vector<std::uint8_t>> encode_slice(const compositor::RgbaBitmap& slice,
                                                                   const ExportSettings& settings);

// One file's worth of a slice: its encoding and its size in pixels.
struct EncodedPart {
    std::vector<std::uint8_t> bytes;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// What a slice becomes: its files top to bottom, then the error that stopped
// the encoding (after the parts made before it), if any.
struct EncodedSlice {
    std::vector<EncodedPart> parts;
    base::Result<void> outcome;
};

// The encoding half of write_slice: touches no file, so slices may be encoded
// on several threads at once.
[[nodiscard]] EncodedSlice encode_slice_parts(const compositor::RgbaBitmap& slice, const ExportSettings& settings,
                                              bool checks_enabled, std::uint64_t byte_limit);

// The staging half of write_slice: stages each part as the next numbered file,
// then passes on the slice's encoding error. The first error stops it.
[[nodiscard]] base::Result<void> stage_slice_parts(EncodedSlice encoded, const ExportSettings& settings,
                                                   const std::filesystem::path& destination, ExportStaging& staging,
                                                   std::vector<ExportedFile>& files);

// Encodes the slice and stages it as the next numbered file; while checks are
// on and the encoding is not strictly below `byte_limit`, the slice is cut into
// an upper and a lower half (the upper taking the smaller share of an odd row
// count) and each half is written the same way.
[[nodiscard]] base::Result<void> write_slice(const compositor::RgbaBitmap& slice, const ExportSettings& settings,
                                             bool checks_enabled, std::uint64_t byte_limit,
                                             const std::filesystem::path& destination, ExportStaging& staging,
                                             std::vector<ExportedFile>& files);

// "chapter-00001.png" for the first file of a PNG export.
[[nodiscard]] std::string slice_file_name(std::size_t index, ExportFormat format);

}  // namespace exporter
