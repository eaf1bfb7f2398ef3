/*
 * Checks the entry count and central-directory size that a ZIP file's end record declares, reading
 * the file's tail with pread before any ZIP library sees it. It scans the last 22 + 65,535 bytes
 * backward for the end-record signature, takes the record nearest the end whose comment fits
 * inside the file, and tests its 16-bit count and 32-bit size against the story limits. When a
 * ZIP64 locator sits just before that record, it follows the locator to the ZIP64 end record and
 * tests the 64-bit values there as well. A read failure becomes the OS error, and a malformed
 * record passes on for the ZIP library to refuse.
 */
#include "story_file/zip_entry_limits.hpp"

#include <unistd.h>

#include <algorithm>
#include <vector>

#include "base/os_error.hpp"
#include "story_file/story_archive.hpp"

namespace story_file {

namespace {

constexpr std::uint32_t end_signature = 0x06054b50;
constexpr std::uint32_t zip64_locator_signature = 0x07064b50;
constexpr std::uint32_t zip64_end_signature = 0x06064b50;
constexpr std::uint64_t end_record_size = 22;
constexpr std::uint64_t max_comment_size = 65535;
constexpr std::uint64_t zip64_locator_size = 20;
constexpr std::uint64_t zip64_end_size = 56;
// A central directory header is 46 bytes plus a name, an extra field and a
// comment of at most 65,535 bytes each.
constexpr std::uint64_t max_central_header_size = 46 + 3 * 65535;

// Little-endian: the byte at `bytes[size - 1]` ends up highest, so {0x50, 0x4b, 0x05, 0x06} with
// size 4 gives 0x06054b50.
std::uint64_t read_le(const std::uint8_t* bytes, int size) {
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

// Fills all of `out` or fails; a read cut short by a signal is retried, and end of file (0 bytes
// read) counts as a failure.
bool read_at(int fd, std::uint64_t offset, std::vector<std::uint8_t>& out) {
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t got = ::pread(fd, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

base::Result<void> too_many() { return base::fail("Story contains too many archive entries"); }

// The size bound allows every declared entry a central header of the largest possible size, so
// only a directory that no 4097-entry archive could have is refused.
bool over_limits(std::uint64_t entries, std::uint64_t directory_size) {
    return entries > max_archive_entries || directory_size > max_archive_entries * max_central_header_size;
}

}  // namespace

base::Result<void> check_declared_entries(int fd, std::uint64_t file_size) {
    // A file too short for any end record passes unchecked.
    if (file_size < end_record_size) return {};
    // The end record is 22 bytes plus a comment of up to 65,535 bytes, so it must start within the
    // file's last 65,557 bytes; a 100-byte file is read whole from offset 0.
    const std::uint64_t tail_size = std::min(file_size, end_record_size + max_comment_size);
    const std::uint64_t tail_offset = file_size - tail_size;
    std::vector<std::uint8_t> tail(tail_size);
    if (!read_at(fd, tail_offset, tail)) return std::unexpected(base::os_error());

    // Starts at the last offset where a whole 22-byte record fits (78 for a 100-byte tail) and
    // walks back to 0.
    for (std::uint64_t at = tail_size - end_record_size + 1; at-- > 0;) {
        const std::uint8_t* record = tail.data() + at;
        if (read_le(record, 4) != end_signature) continue;
        const std::uint64_t comment = read_le(record + 20, 2);
        // A signature whose declared comment would run past the end of the file is taken as bytes
        // inside some other data, and the scan goes on.
        if (at + end_record_size + comment > tail_size) continue;
        // Offset 10 holds the total entry count and offset 12 the central directory size.
        if (over_limits(read_le(record + 10, 2), read_le(record + 12, 4))) return too_many();

        // Every path from here returns, so only this record, the one nearest the end, is ever
        // judged.
        const std::uint64_t record_offset = tail_offset + at;
        // A ZIP64 locator is exactly 20 bytes and sits directly before the end record; with no
        // room for one, the archive is plain ZIP.
        if (record_offset < zip64_locator_size) return {};
        std::vector<std::uint8_t> locator(zip64_locator_size);
        if (!read_at(fd, record_offset - zip64_locator_size, locator)) return std::unexpected(base::os_error());
        if (read_le(locator.data(), 4) != zip64_locator_signature) return {};
        const std::uint64_t zip64_offset = read_le(locator.data() + 8, 8);
        // A locator pointing past the file or too near its end is left for the ZIP library to
        // reject.
        if (zip64_offset > file_size || file_size - zip64_offset < zip64_end_size) return {};
        std::vector<std::uint8_t> zip64_end(zip64_end_size);
        if (!read_at(fd, zip64_offset, zip64_end)) return std::unexpected(base::os_error());
        if (read_le(zip64_end.data(), 4) != zip64_end_signature) return {};
        // In the ZIP64 end record, offset 32 holds the total entry count and offset 40 the
        // directory size, both 8 bytes.
        if (over_limits(read_le(zip64_end.data() + 32, 8), read_le(zip64_end.data() + 40, 8))) return too_many();
        return {};
    }
    return {};
}

}  // namespace story_file
