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

    // The declared size is within the limit, so sizing the buffer by it is
    // bounded; reading one byte past the limit catches a header that
    // understated the size. Bytes are read straight into the result.
    constexpr std::uint64_t growth = 1 << 16;
    const std::uint64_t declared = (stat.valid & ZIP_STAT_SIZE) != 0 ? stat.size : 0;
    std::vector<std::uint8_t> bytes(std::min(declared + 1, limit + 1));
    std::size_t filled = 0;
    while (true) {
        if (filled == bytes.size()) {
            if (bytes.size() > limit) return exceeds_limit();
            bytes.resize(std::min<std::uint64_t>(bytes.size() + growth, limit + 1));
        }
        const zip_int64_t got = zip_fread(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0) return std::unexpected(zip_error_of(zip_file_get_error(file.get())));
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled > limit) return exceeds_limit();
    bytes.resize(filled);
    return bytes;
}

}  // namespace story_file
