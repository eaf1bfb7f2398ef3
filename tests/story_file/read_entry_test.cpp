/*
 * Tests story_file::read_entry and read_entries on archives built with raw_zip, each written to a
 * temporary folder and opened with libzip. Entry sizes are chosen around the 128 KiB read chunk.
 * The tests check that every byte arrives, stored or deflated; that the size limit applies to the
 * bytes actually produced, not only to the declared size; and that corrupt or truncated data is
 * refused. read_entries is checked for returning data in the requested order and for reporting the
 * error of the first failing name.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "raw_zip.hpp"
#include "story_file/story_archive.hpp"
#include "story_file/zip_closer.hpp"
#include "support/temp_dir.hpp"

namespace {

using story_file::ZipCloser;
using test_support::TempDir;
using test_zip::RawEntry;

// Entries are read through a buffer of this size, so sizes around it matter.
constexpr std::size_t chunk = 1 << 17;

// Fills bytes from a fixed-seed xorshift32 generator (shifts 13, 17, 5), taking the top byte of
// each state. The data repeats from run to run and deflate cannot shrink it much, so stored and
// deflated sizes stay close.
std::vector<std::uint8_t> noise(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    std::uint32_t state = 0x2545f491u;
    for (std::uint8_t& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

// Writes the entries to a file and reads "e" back from it.
base::Result<std::vector<std::uint8_t>> read_back(const TempDir& dir, const std::vector<std::uint8_t>& file_bytes,
                                                  std::uint64_t limit) {
    // Every call overwrites the same e.zip, so a later case never reads an earlier case's archive.
    test_zip::write_file(dir / "e.zip", file_bytes);
    int error = 0;
    // ZipCloser closes the archive when this function returns, after read_entry is done with it.
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open((dir / "e.zip").c_str(), ZIP_RDONLY, &error));
    if (!archive) return base::fail("could not open the test archive");
    return story_file::read_entry(archive.get(), "e", limit);
}

TEST(ReadEntry, EveryByteArrivesWhateverTheSizeAndMethod) {
    TempDir dir;
    // Sizes 0, 1 and chunk ± 1 hit the edges of the read buffer; 3 * chunk + 5 spans three full
    // chunks and a 5-byte tail.
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, chunk - 1, chunk, chunk + 1, 3 * chunk + 5}) {
        const std::vector<std::uint8_t> data = noise(size);
        for (const bool deflate : {false, true}) {
            // A limit of 4 * chunk is above every size here, so only whether the data comes back
            // correctly is tested.
            auto read = read_back(dir, test_zip::build({{"e", data, deflate, {}}}), 4 * chunk);
            ASSERT_TRUE(read) << size << (deflate ? " deflated: " : " stored: ") << read.error().message();
            EXPECT_TRUE(*read == data) << size << (deflate ? " deflated" : " stored");
        }
    }
}

TEST(ReadEntry, TheLimitHoldsForTheBytesReadNotOnlyTheDeclaredSize) {
    TempDir dir;
    // 2 * chunk + 7 = 262151 bytes, which ends 7 bytes into the third chunk, so an overrun must be
    // caught partway through a chunk.
    const std::uint64_t limit = 2 * chunk + 7;
    struct Case {
        const char* what;
        RawEntry entry;
        std::string error;  // empty when the entry reads
    };
    // The entries declaring 10 bytes but holding more than the limit show that the reader counts
    // what it actually receives, stored or inflated, rather than trusting the header.
    const std::vector<Case> cases = {
        {"exactly the limit", {"e", noise(limit), true, {}}, ""},
        {"declared over the limit",
         {"e", noise(10), true, static_cast<std::uint32_t>(limit + 1)},
         "Archive entry exceeds its size limit"},
        {"one byte over, declared small", {"e", noise(limit + 1), true, 10u}, "Archive entry exceeds its size limit"},
        {"many chunks over, declared small",
         {"e", noise(5 * chunk), true, 10u},
         "Archive entry exceeds its size limit"},
        {"stored, one byte over, declared small",
         {"e", noise(limit + 1), false, 10u},
         "Archive entry exceeds its size limit"},
    };
    for (const Case& c : cases) {
        auto read = read_back(dir, test_zip::build({c.entry}), limit);
        if (c.error.empty()) {
            ASSERT_TRUE(read) << c.what << ": " << read.error().message();
            EXPECT_TRUE(*read == c.entry.data) << c.what;
        } else {
            // A successful read maps to "(read)", so an unexpected success shows up in the failure
            // message.
            EXPECT_EQ(read ? std::string("(read)") : read.error().message(), c.error) << c.what;
        }
    }
}

// Overwrites four bytes at index at, low byte first; the vector must already hold at + 4 bytes.
void put32_at(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

TEST(ReadEntry, CorruptOrTruncatedBytesAreRefusedInAnyChunk) {
    TempDir dir;
    const std::vector<std::uint8_t> data = noise(3 * chunk + 5);
    // The entry's bytes follow a 30-byte local header and the one-letter name.
    constexpr std::size_t payload = 31;
    for (const bool deflate : {false, true}) {
        const std::vector<std::uint8_t> archive = test_zip::build({{"e", data, deflate, {}}});
        // For the one entry named "e", the directory record takes 46 + 1 = 47 bytes and the end
        // record 22, so what remains after the 31-byte header is exactly the stored payload.
        const std::size_t stored_size = archive.size() - payload - 22 - 47;  // less the directory and end record
        // Flipping one bit at payload offsets 0, chunk and stored_size - 1 damages the first chunk
        // read, the start of the second and the last byte.
        for (const std::size_t at : {std::size_t{0}, chunk, stored_size - 1}) {
            std::vector<std::uint8_t> corrupt = archive;
            corrupt[payload + at] ^= 0x01;
            auto read = read_back(dir, corrupt, 4 * chunk);
            EXPECT_FALSE(read) << "byte " << at << (deflate ? " deflated" : " stored");
            // Only stored entries are checked for the exact message: there, damage is found only
            // by the CRC, while a deflated stream may already fail while inflating.
            if (!deflate) {
                EXPECT_EQ(read ? std::string("(read)") : read.error().message(), "CRC error") << at;
            }
        }
        // Both headers claim fewer stored bytes than were written.
        std::vector<std::uint8_t> truncated = archive;
        // Offset 18 of the local header and offset 20 of the directory record both hold the
        // compressed size, and the directory begins at payload + stored_size. Lowering both by one
        // chunk leaves data unread, which the test expects to surface as a CRC error.
        const auto shorter = static_cast<std::uint32_t>(stored_size - chunk);
        put32_at(truncated, 18, shorter);
        put32_at(truncated, payload + stored_size + 20, shorter);
        auto read = read_back(dir, truncated, 4 * chunk);
        EXPECT_EQ(read ? std::string("(read)") : read.error().message(), "CRC error")
            << (deflate ? "deflated" : "stored");
    }
}

// Reads the named entries of a file as the story reader does.
base::Result<std::vector<std::vector<std::uint8_t>>> read_all(const TempDir& dir, const std::vector<RawEntry>& entries,
                                                              const std::vector<std::string>& names,
                                                              std::uint64_t limit) {
    // read_entries receives both the libzip handle and a raw descriptor. libzip owns a duplicate
    // of fd, so closing fd here does not close the archive; ZipCloser does that on return.
    test_zip::write_file(dir / "all.zip", test_zip::build(entries));
    const int fd = ::open((dir / "all.zip").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return base::fail("could not open the test archive");
    int error = 0;
    std::unique_ptr<zip_t, ZipCloser> archive(zip_fdopen(::dup(fd), ZIP_RDONLY, &error));
    // The result starts as a failure, so a failed zip_fdopen returns an error without read_entries
    // being called.
    base::Result<std::vector<std::vector<std::uint8_t>>> result = base::fail("could not open the test archive");
    if (archive) result = story_file::read_entries(archive.get(), fd, names, limit);
    ::close(fd);
    return result;
}

TEST(ReadEntries, ManyEntriesComeBackInTheirOrder) {
    TempDir dir;
    std::vector<RawEntry> entries;
    std::vector<std::string> names;
    // Builds forty entries of 1000 up to 1000 + 997 * 39 = 39883 bytes, with every third one
    // deflated. Each entry's first byte carries its index, so no two entries can match by chance.
    for (std::size_t i = 0; i < 40; ++i) {
        std::vector<std::uint8_t> data = noise(1000 + 997 * i);
        data[0] = static_cast<std::uint8_t>(i);
        entries.push_back({"e" + std::to_string(i), std::move(data), i % 3 == 0, {}});
        names.insert(names.begin(), entries.back().name);  // read in the reverse of the file's order
    }
    auto read = read_all(dir, entries, names, 1 << 20);
    ASSERT_TRUE(read) << read.error().message();
    ASSERT_EQ(read->size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        // names is built in reverse, so position i names entry 39 - i.
        EXPECT_TRUE((*read)[i] == entries[names.size() - 1 - i].data) << names[i];
    }
    // An empty name list succeeds and returns no data.
    auto none = read_all(dir, entries, {}, 1 << 20);
    ASSERT_TRUE(none) << none.error().message();
    EXPECT_TRUE(none->empty());
}

TEST(ReadEntries, TheFirstFailingEntryGivesTheError) {
    TempDir dir;
    // With limit = chunk, the 5000-byte entries pass and only the replaced entry exceeds it.
    const std::uint64_t limit = chunk;
    std::vector<RawEntry> entries;
    for (int i = 0; i < 30; ++i) entries.push_back({"e" + std::to_string(i), noise(5000), false, {}});
    const std::string missing = "Story is missing absent: No such file";
    const std::string too_big = "Archive entry exceeds its size limit";
    struct Case {
        std::size_t absent_at;
        std::size_t too_big_at;
        std::string error;
    };
    // Each case places a missing name and an oversized entry at two positions, and the error is
    // that of whichever comes first in names. For example, absent at 3 and too big at 20 gives the
    // missing-file message; the 28/29 pair checks neighbours at the end.
    for (const Case& c : std::vector<Case>{{3, 20, missing}, {20, 3, too_big}, {29, 28, too_big}, {28, 29, missing}}) {
        std::vector<RawEntry> file = entries;
        // This entry declares 10 bytes but inflates to limit + 1, so it can only be caught while
        // reading.
        file[c.too_big_at] = {file[c.too_big_at].name, noise(limit + 1), true, 10u};
        std::vector<std::string> names;
        for (const RawEntry& entry : file) names.push_back(entry.name);
        names[c.absent_at] = "absent";
        auto read = read_all(dir, file, names, limit);
        EXPECT_EQ(read ? std::string("(read)") : read.error().message(), c.error)
            << "absent at " << c.absent_at << ", too big at " << c.too_big_at;
    }
}

}  // namespace
