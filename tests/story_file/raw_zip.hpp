/*
 * Assembles ZIP archives in memory from a list of entries. Each entry's local header and payload
 * are written in order while a matching central directory record is collected alongside; the
 * directory and an end record are appended last. Payloads are stored, or raw-deflated through
 * zlib. The declared uncompressed size can be overridden so that tests can build archives whose
 * headers lie. Small helpers write the bytes to disk and read files back.
 */
#pragma once

// Builds ZIP files byte by byte, including ones no sane writer makes
// (duplicate names, understated sizes), for the archive reader's tests.

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace test_zip {

// One entry to write; its CRC is always computed from data, so an overridden declared_size makes
// only the size field disagree with the contents.
struct RawEntry {
    std::string name;
    std::vector<std::uint8_t> data;  // uncompressed
    bool deflate = false;
    std::optional<std::uint32_t> declared_size;  // overrides the true uncompressed size
};

// Appends the low 16 bits of v, low byte first, which is the byte order of every ZIP field.
inline void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Appends v as four bytes, low byte first.
inline void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 0; s < 32; s += 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

// Compresses at level 6. The negative window bits give a raw deflate stream with no zlib header or
// trailer, which is what ZIP method 8 holds. The output is sized by deflateBound, so one Z_FINISH
// call completes it, and it is then cut to total_out.
inline std::vector<std::uint8_t> deflate_raw(const std::vector<std::uint8_t>& data) {
    z_stream z{};
    deflateInit2(&z, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::vector<std::uint8_t> out(deflateBound(&z, data.size()));
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Offsets and sizes are written as 32-bit fields with no ZIP64 records, so archives built here
// must stay under 4 GiB.
inline std::vector<std::uint8_t> build(const std::vector<RawEntry>& entries) {
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> directory;
    for (const RawEntry& e : entries) {
        const std::vector<std::uint8_t> payload = e.deflate ? deflate_raw(e.data) : e.data;
        const auto crc = static_cast<std::uint32_t>(crc32(0, e.data.data(), static_cast<uInt>(e.data.size())));
        // The same declared size goes into both the local header and the directory record, so a
        // reader sees the same claim in each.
        const std::uint32_t size = e.declared_size.value_or(static_cast<std::uint32_t>(e.data.size()));
        const std::uint32_t method = e.deflate ? 8 : 0;
        const auto offset = static_cast<std::uint32_t>(out.size());
        put32(out, 0x04034b50);
        // Version needed 20, no flags, the method, then DOS time 0 and DOS date 33. The date is (0
        // << 9) | (1 << 5) | 1: year offset 0, month 1, day 1.
        put16(out, 20);
        put16(out, 0);
        put16(out, method);
        put16(out, 0);
        put16(out, 33);
        put32(out, crc);
        put32(out, static_cast<std::uint32_t>(payload.size()));
        put32(out, size);
        put16(out, static_cast<std::uint32_t>(e.name.size()));
        // The extra field length is zero, so the payload starts right after the name.
        put16(out, 0);
        out.insert(out.end(), e.name.begin(), e.name.end());
        out.insert(out.end(), payload.begin(), payload.end());

        put32(directory, 0x02014b50);
        put16(directory, 20);
        put16(directory, 20);
        put16(directory, 0);
        put16(directory, method);
        put16(directory, 0);
        put16(directory, 33);
        put32(directory, crc);
        put32(directory, static_cast<std::uint32_t>(payload.size()));
        put32(directory, size);
        put16(directory, static_cast<std::uint32_t>(e.name.size()));
        put16(directory, 0);
        put16(directory, 0);
        // The comment length, disk number, and internal and external attributes are all zero.
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, 0);
        put32(directory, offset);
        directory.insert(directory.end(), e.name.begin(), e.name.end());
    }
    // The directory follows the last payload. The end record gives the entry count twice (this
    // disk, total), the directory's size and this offset, then a zero comment length.
    const auto directory_offset = static_cast<std::uint32_t>(out.size());
    out.insert(out.end(), directory.begin(), directory.end());
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<std::uint32_t>(entries.size()));
    put16(out, static_cast<std::uint32_t>(entries.size()));
    put32(out, static_cast<std::uint32_t>(directory.size()));
    put32(out, directory_offset);
    put16(out, 0);
    return out;
}

// Truncates any existing file at path before writing the bytes.
inline void write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> read_file(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline std::vector<std::uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace test_zip
