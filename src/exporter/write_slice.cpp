/*
 * Turns a rendered slice into numbered image files in two separable halves. encode_slice_parts
 * only encodes, so it can run off the staging thread. stage_slice_parts writes the encoded parts
 * in order. write_slice simply chains the two. While checks are on and an encoding reaches
 * byte_limit, encode_parts_into cuts the slice into upper and lower halves recursively and appends
 * the parts top to bottom. The first error is recorded in EncodedSlice::outcome after the parts
 * already made, and staging returns it only once those parts are written.
 */
#include "exporter/write_slice.hpp"

#include <fmt/core.h>

namespace exporter {
namespace {

// Appends the slice's parts to `into`, halving while a part is too large.
// Returns false, with the error in `into`, at the first error.
bool encode_parts_into(const compositor::RgbaBitmap& slice, const ExportSettings& settings, bool checks_enabled,
                       std::uint64_t byte_limit, EncodedSlice& into) {
    auto encoded = encode_slice(slice, settings);
    if (!encoded) {
        into.outcome = std::unexpected(std::move(encoded.error()));
        return false;
    }
    // The limit is strict: an encoding of exactly byte_limit bytes is still split.
    if (!checks_enabled || encoded->size() < byte_limit) {
        into.parts.push_back(EncodedPart{std::move(*encoded), slice.width, slice.height});
        return true;
    }
    // A one-row slice cannot be halved, so an oversized single row ends the encoding with an
    // error.
    if (slice.height < 2) {
        into.outcome =
            base::fail("A single image row exceeds the selected platform's file limit; choose another format");
        return false;
    }
    // The oversized encoding is released before the halves are encoded, so it is not held
    // alongside them.
    encoded->clear();
    encoded->shrink_to_fit();
    // One half at a time: the parts held at once, down the splits, stay smaller than the slice.
    const std::uint32_t upper = slice.height / 2;
    // A height of 5 gives an upper part of 2 rows starting at 0 and a lower part of 3 rows
    // starting at 2; each part may split again.
    for (const auto& [top, rows] : {std::pair{0u, upper}, std::pair{upper, slice.height - upper}}) {
        const compositor::RgbaBitmap part = compositor::copy_rect(slice, 0, top, slice.width, rows);
        if (!encode_parts_into(part, settings, checks_enabled, byte_limit, into)) return false;
    }
    return true;
}

}  // namespace

base::Result<std::vector<std::uint8_t>> encode_slice(const compositor::RgbaBitmap& slice,
                                                     const ExportSettings& settings) {
    if (settings.format == ExportFormat::Jpeg)
        return compositor::encode_jpeg(rgba_to_rgb(slice), settings.jpeg_quality);
    return compositor::encode_png(slice);
}

std::string slice_file_name(std::size_t index, ExportFormat format) {
    // The index is zero-based and padded to five digits: index 0 gives "chapter-00001", and
    // indexes past 99998 simply widen the number.
    return fmt::format("chapter-{:05}.{}", index + 1, format_extension(format));
}

EncodedSlice encode_slice_parts(const compositor::RgbaBitmap& slice, const ExportSettings& settings,
                                bool checks_enabled, std::uint64_t byte_limit) {
    EncodedSlice encoded;
    encode_parts_into(slice, settings, checks_enabled, byte_limit, encoded);
    return encoded;
}

base::Result<void> stage_slice_parts(EncodedSlice encoded, const ExportSettings& settings,
                                     const std::filesystem::path& destination, ExportStaging& staging,
                                     std::vector<ExportedFile>& files) {
    for (EncodedPart& part : encoded.parts) {
        // Checked before every part, so parts staged earlier stay staged when the limit stops the
        // export partway through a slice.
        if (files.size() >= max_export_files) {
            return base::fail(
                fmt::format("Export reached the {} file safety limit; split the chapter first", max_export_files));
        }
        // The name comes from the count of files already recorded, so the numbering continues
        // across slices.
        const std::string name = slice_file_name(files.size(), settings.format);
        if (auto staged = write_staged_file(staging, name, part.bytes); !staged) return staged;
        files.push_back(ExportedFile{destination / name, part.bytes.size(), part.width, part.height, settings.format,
                                     settings.jpeg_quality});
        std::vector<std::uint8_t>().swap(part.bytes);  // staged: its memory goes at once
    }
    // Reached only after every part was staged, so an encoding error is reported after the parts
    // made before it.
    return std::move(encoded.outcome);
}

base::Result<void> write_slice(const compositor::RgbaBitmap& slice, const ExportSettings& settings, bool checks_enabled,
                               std::uint64_t byte_limit, const std::filesystem::path& destination,
                               ExportStaging& staging, std::vector<ExportedFile>& files) {
    return stage_slice_parts(encode_slice_parts(slice, settings, checks_enabled, byte_limit), settings, destination,
                             staging, files);
}

}  // namespace exporter
