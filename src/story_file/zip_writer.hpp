#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.hpp"
#include "base/temporary_file.hpp"

namespace story_file {

// Streams a plain ZIP file (no folders, comment, extra fields or encryption)
// into a temporary file we created ourselves, so the file can be flushed to
// disk and renamed over the target by the caller. Every entry is dated
// 1980-01-01 00:00:00, the earliest time a ZIP header holds.
class ZipWriter {
public:
    explicit ZipWriter(base::TemporaryFile& file) : file_(file) {}

    base::Result<void> add_deflated(std::string_view name, std::span<const std::uint8_t> data, int level);
    base::Result<void> add_stored(std::string_view name, std::span<const std::uint8_t> data);
    // Writes the central directory and the end record.
    base::Result<void> finish();

private:
    struct Entry {
        std::string name;
        std::uint16_t method;
        std::uint32_t crc;
        std::uint32_t compressed_size;
        std::uint32_t size;
        std::uint32_t offset;
    };

    base::Result<void> add(std::string_view name, std::uint16_t method, std::uint32_t crc,
                           std::span<const std::uint8_t> stored_bytes, std::uint64_t size);
    base::Result<void> write(const std::vector<std::uint8_t>& bytes);

    base::TemporaryFile& file_;
    std::uint64_t offset_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace story_file
