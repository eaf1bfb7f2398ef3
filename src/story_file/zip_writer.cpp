/*
 * Writes a ZIP file by hand into a TemporaryFile. Each add call writes a local header and the
 * entry's bytes at once and keeps an Entry record, and finish writes the central directory from
 * those records followed by the end record. offset_ counts the bytes that have reached the file,
 * so each Entry knows where its local header starts and finish knows where the directory begins.
 * Sizes, offsets and counts are checked against the 32-bit and 16-bit header fields, because no
 * ZIP64 records are ever written.
 */
#include "story_file/zip_writer.hpp"

#include <zlib.h>

#include <limits>

namespace story_file {

namespace {

constexpr std::uint16_t method_stored = 0;
constexpr std::uint16_t method_deflate = 8;
constexpr std::uint16_t version_needed = 20;
constexpr std::uint16_t dos_time_1980 = 0;
constexpr std::uint16_t dos_date_1980 = 33;  // 1980-01-01
constexpr std::uint64_t max_zip32 = std::numeric_limits<std::uint32_t>::max();

// Least significant byte first, as every ZIP field is stored.
void put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// crc32_z with a null buffer returns the initial CRC value, which the second call then extends
// over the data.
std::uint32_t crc_of(std::span<const std::uint8_t> data) {
    uLong crc = ::crc32_z(0L, Z_NULL, 0);
    return static_cast<std::uint32_t>(::crc32_z(crc, data.data(), data.size()));
}

base::Error too_large() { return base::Error("Story archive is too large for the ZIP format"); }

}  // namespace

// offset_ advances only after a successful write, so it always equals the bytes actually in the
// file.
base::Result<void> ZipWriter::write(const std::vector<std::uint8_t>& bytes) {
    auto written = file_.write_all(bytes.data(), bytes.size());
    if (written) offset_ += bytes.size();
    return written;
}

base::Result<void> ZipWriter::add(std::string_view name, std::uint16_t method, std::uint32_t crc,
                                  std::span<const std::uint8_t> stored_bytes, std::uint64_t size) {
    // The local header records its offset and both sizes in 32 bits and the name length in 16
    // bits; past those limits the entry is refused before anything is written.
    if (offset_ > max_zip32 || size > max_zip32 || stored_bytes.size() > max_zip32 ||
        name.size() > std::numeric_limits<std::uint16_t>::max()) {
        return std::unexpected(too_large());
    }
    // offset_ is taken before the header is written, so the Entry points at the start of its own
    // local header.
    Entry entry{std::string(name), method, crc, static_cast<std::uint32_t>(stored_bytes.size()),
                static_cast<std::uint32_t>(size), static_cast<std::uint32_t>(offset_)};
    std::vector<std::uint8_t> header;
    // A local file header is 30 fixed bytes followed by the name.
    header.reserve(30 + name.size());
    put32(header, 0x04034b50);
    put16(header, version_needed);
    put16(header, 0);  // flags
    put16(header, method);
    put16(header, dos_time_1980);
    put16(header, dos_date_1980);
    // The CRC and sizes are known before writing, so they go straight into the local header, with
    // no data descriptor and flags left at 0.
    put32(header, entry.crc);
    put32(header, entry.compressed_size);
    put32(header, entry.size);
    put16(header, static_cast<std::uint16_t>(name.size()));
    put16(header, 0);  // extra field length
    header.insert(header.end(), name.begin(), name.end());
    if (auto ok = write(header); !ok) return ok;
    // The data goes out after the header; offset_ then moves past it, so the next entry's header
    // starts right there.
    if (auto ok = file_.write_all(stored_bytes.data(), stored_bytes.size()); !ok) return ok;
    offset_ += stored_bytes.size();
    entries_.push_back(std::move(entry));
    return {};
}

base::Result<void> ZipWriter::add_stored(std::string_view name, std::span<const std::uint8_t> data) {
    return add(name, method_stored, crc_of(data), data, data.size());
}

base::Result<void> ZipWriter::add_deflated(std::string_view name, std::span<const std::uint8_t> data, int level) {
    z_stream stream{};
    // A negative window size asks zlib for raw deflate, with no zlib header or checksum, which is
    // the form ZIP method 8 stores.
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return base::fail("Could not start compressing " + std::string(name));
    }
    // deflateBound gives the most output this input can produce, so one Z_FINISH call must
    // complete the stream into this buffer.
    std::vector<std::uint8_t> compressed(deflateBound(&stream, data.size()));
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = compressed.data();
    stream.avail_out = static_cast<uInt>(compressed.size());
    const int status = deflate(&stream, Z_FINISH);
    // The buffer is trimmed to what deflate actually produced before the stream is released.
    compressed.resize(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END) return base::fail("Could not compress " + std::string(name));
    // The CRC and the recorded size are those of the uncompressed data, while the bytes written
    // are the compressed ones.
    return add(name, method_deflate, crc_of(data), compressed, data.size());
}

base::Result<void> ZipWriter::finish() {
    // Everything written so far is entries, so the directory starts at the current end of the
    // file.
    const std::uint64_t directory_offset = offset_;
    std::vector<std::uint8_t> directory;
    for (const Entry& entry : entries_) {
        // Each central header repeats its entry's local header fields and adds the offset of that
        // local header.
        put32(directory, 0x02014b50);
        put16(directory, version_needed);  // made by: MS-DOS attributes, version 2.0
        put16(directory, version_needed);
        put16(directory, 0);  // flags
        put16(directory, entry.method);
        put16(directory, dos_time_1980);
        put16(directory, dos_date_1980);
        put32(directory, entry.crc);
        put32(directory, entry.compressed_size);
        put32(directory, entry.size);
        put16(directory, static_cast<std::uint16_t>(entry.name.size()));
        put16(directory, 0);  // extra field length
        put16(directory, 0);  // comment length
        put16(directory, 0);  // disk number
        put16(directory, 0);  // internal attributes
        put32(directory, 0);  // external attributes
        put32(directory, entry.offset);
        directory.insert(directory.end(), entry.name.begin(), entry.name.end());
    }
    // The count fields hold 16 bits and the directory size and offset 32 bits each; the check
    // comes before the end record is appended, so a refused archive gets no directory at all.
    if (directory_offset > max_zip32 || directory.size() > max_zip32 ||
        entries_.size() > std::numeric_limits<std::uint16_t>::max()) {
        return std::unexpected(too_large());
    }
    const auto count = static_cast<std::uint16_t>(entries_.size());
    const auto directory_size = static_cast<std::uint32_t>(directory.size());
    put32(directory, 0x06054b50);
    // This disk's number and the disk where the directory starts are both 0, since a single-file
    // archive has only one disk.
    put16(directory, 0);
    put16(directory, 0);
    // The entry count on this disk and the total count are the same, because there is only one
    // disk.
    put16(directory, count);
    put16(directory, count);
    put32(directory, directory_size);
    put32(directory, static_cast<std::uint32_t>(directory_offset));
    put16(directory, 0);  // comment length
    return write(directory);
}

}  // namespace story_file
