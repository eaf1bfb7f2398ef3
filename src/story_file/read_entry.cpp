#include <zip.h>

#include <algorithm>
#include <memory>
#include <string>

#include "story_file/story_archive.hpp"
#include "story_file/zip_error.hpp"

namespace story_file {

namespace {

struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

base::Result<std::vector<std::uint8_t>> exceeds_limit() { return base::fail("Archive entry exceeds its size limit"); }

}  // namespace

base::Result<std::vector<std::uint8_t>> read_entry(zip* archive, std::string_view name, std::uint64_t limit) {
    const std::string entry_name(name);
    const zip_int64_t index = zip_name_locate(archive, entry_name.c_str(), ZIP_FL_ENC_RAW);
    if (index < 0) {
        return std::unexpected(zip_error_from_code(ZIP_ER_NOENT).context("Story is missing " + entry_name));
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
        return std::unexpected(zip_error_of(zip_get_error(archive)));
    }
    if ((stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > limit) return exceeds_limit();

    std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0));
    if (!file) return std::unexpected(zip_error_of(zip_get_error(archive)));

    // Bytes come through a small buffer that stays in cache and are appended to
    // the result, which is reserved but never sized ahead: sizing a vector
    // zero-fills it, a pass over fresh memory that cost as much as the read.
    // The declared size is within the limit, so reserving it is bounded;
    // reading up to one byte past the limit catches a header that understated
    // the size.
    constexpr std::size_t chunk_size = 1 << 17;
    const auto chunk = std::make_unique_for_overwrite<std::uint8_t[]>(chunk_size);
    std::vector<std::uint8_t> bytes;
    bytes.reserve((stat.valid & ZIP_STAT_SIZE) != 0 ? stat.size : 0);
    while (bytes.size() <= limit) {
        const std::uint64_t wanted = std::min<std::uint64_t>(chunk_size, limit + 1 - bytes.size());
        const zip_int64_t got = zip_fread(file.get(), chunk.get(), wanted);
        if (got < 0) return std::unexpected(zip_error_of(zip_file_get_error(file.get())));
        if (got == 0) break;
        // Growing by doubling could reserve twice the limit.
        const std::uint64_t needed = bytes.size() + static_cast<std::uint64_t>(got);
        if (needed > bytes.capacity()) bytes.reserve(std::min(std::max(needed, 2 * bytes.capacity()), limit + 1));
        bytes.insert(bytes.end(), chunk.get(), chunk.get() + got);
    }
    if (bytes.size() > limit) return exceeds_limit();
    return bytes;
}

}  // namespace story_file
