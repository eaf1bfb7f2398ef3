// Any file must open as a valid story or give an error value: no crash, no
// exit, no read or write outside a buffer, no story that fails validation.
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "model/validate_story.hpp"
#include "raw_zip.hpp"
#include "story_file/story_archive.hpp"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t max_size);

namespace {

// Entries larger than this are left out of the structured mutations.
constexpr std::size_t max_mutated_entry = 1 << 20;

void fail(const char* message) {
    std::fputs(message, stderr);
    std::abort();
}

// The reader takes a path, so each input goes through a file of its own
// (put TMPDIR on a memory file system to keep the disk out of the loop).
std::filesystem::path write_input(const std::uint8_t* data, std::size_t size) {
    std::string name = (std::filesystem::temp_directory_path() / "read_story_archive_fuzz.XXXXXX").string();
    const int fd = ::mkstemp(name.data());
    if (fd < 0) fail("could not create the input file\n");
    for (std::size_t done = 0; done < size;) {
        const ssize_t wrote = ::write(fd, data + done, size - done);
        if (wrote <= 0) fail("could not write the input file\n");
        done += static_cast<std::size_t>(wrote);
    }
    ::close(fd);
    return name;
}

std::uint32_t le(const std::uint8_t* bytes, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

std::optional<std::vector<std::uint8_t>> inflate_raw(const std::uint8_t* data, std::size_t size,
                                                     std::size_t expected) {
    if (expected > max_mutated_entry) return std::nullopt;
    std::vector<std::uint8_t> out(expected);
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return std::nullopt;
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    if (status != Z_STREAM_END || stream.total_out != expected) return std::nullopt;
    return out;
}

// The entries of a ZIP file as the story writer lays it out: local headers
// one after another, sizes in the headers. Anything else gives nothing.
std::optional<std::vector<test_zip::RawEntry>> parse_entries(const std::uint8_t* data, std::size_t size) {
    std::vector<test_zip::RawEntry> entries;
    std::size_t at = 0;
    while (at + 30 <= size && le(data + at, 4) == 0x04034b50) {
        const std::uint32_t method = le(data + at + 8, 2);
        const std::size_t packed = le(data + at + 18, 4);
        const std::size_t unpacked = le(data + at + 22, 4);
        const std::size_t name_size = le(data + at + 26, 2);
        const std::size_t extra_size = le(data + at + 28, 2);
        const std::size_t start = at + 30 + name_size + extra_size;
        if (start > size || packed > size - start) return std::nullopt;
        test_zip::RawEntry entry{std::string(reinterpret_cast<const char*>(data + at + 30), name_size), {}, method == 8,
                                 std::nullopt};
        if (method == 0) {
            if (packed > max_mutated_entry) return std::nullopt;
            entry.data.assign(data + start, data + start + packed);
        } else {
            auto inflated = inflate_raw(data + start, packed, unpacked);
            if (!inflated) return std::nullopt;
            entry.data = std::move(*inflated);
        }
        entries.push_back(std::move(entry));
        at = start + packed;
    }
    if (entries.empty()) return std::nullopt;
    return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path path = write_input(data, size);
    const auto loaded = story_file::read_story_archive(path);
    std::filesystem::remove(path);
    if (!loaded) {
        if (loaded.error().message().empty()) fail("read_story_archive returned an empty error\n");
        return 0;
    }
    if (loaded->story.version != 9) fail("an opened story is not at the current version\n");
    if (!model::validate_story(loaded->story, loaded->images)) fail("an opened story fails validation\n");
    return 0;
}

// Half of the mutations work on the bytes of the file; the other half change
// one entry's content, name or compression and rebuild the archive with the
// right checksums and sizes, so the manifest's JSON and the image headers are
// reached, not only the checksum check.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t max_size,
                                              unsigned int seed) {
    std::minstd_rand random(seed);
    auto entries = random() % 2 == 0 ? std::nullopt : parse_entries(data, size);
    if (!entries) return LLVMFuzzerMutate(data, size, max_size);

    test_zip::RawEntry& entry = (*entries)[random() % entries->size()];
    switch (random() % 8) {
    case 0: {
        entry.name.resize(entry.name.size() + 8);
        entry.name.resize(LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(entry.name.data()),
                                           entry.name.size() - 8, entry.name.size()));
        break;
    }
    case 1: entry.deflate = !entry.deflate; break;
    case 2: entries->push_back(entry); break;
    default: {
        const std::size_t content = entry.data.size();
        entry.data.resize(content + content / 4 + 64);
        entry.data.resize(LLVMFuzzerMutate(entry.data.data(), content, entry.data.size()));
        break;
    }
    }
    const std::vector<std::uint8_t> rebuilt = test_zip::build(*entries);
    if (rebuilt.size() > max_size) return LLVMFuzzerMutate(data, size, max_size);
    std::memcpy(data, rebuilt.data(), rebuilt.size());
    return rebuilt.size();
}
