/*
 * Opens a .inkv story archive and loads its manifest and image entries into a LoadedStory.
 * read_story_archive checks the file itself, then scan_entries vets every entry's name, method and
 * declared size before anything is decompressed. read_manifest decodes and version-checks
 * "manifest.json", and the asset entries the manifest knows are then read together. Finally the
 * story is validated against its images, old bubble styles are imported, and it is validated
 * again.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "base/os_error.hpp"
#include "base/path_text.hpp"
#include "bubbles/import_legacy_styles.hpp"
#include "model/json/story_json.hpp"
#include "model/validate_story.hpp"
#include "story_file/story_archive.hpp"
#include "story_file/zip_closer.hpp"
#include "story_file/zip_entry_limits.hpp"
#include "story_file/zip_error.hpp"

namespace story_file {

namespace {

// Manifests of versions 1 through this one are accepted and relabelled as this one after loading.
constexpr std::uint32_t newest_version = 9;

// Closes the descriptor on every return from read_story_archive; it stays open throughout, since
// read_entries is also handed it.
struct FdCloser {
    int fd;
    ~FdCloser() {
        if (fd >= 0) ::close(fd);
    }
};

// An entry ending in either kind of slash is treated as a folder.
bool is_directory_name(std::string_view name) { return !name.empty() && (name.back() == '/' || name.back() == '\\'); }

// Checks every entry's name and declared size before anything is decompressed;
// returns the names of the asset entries.
base::Result<std::vector<std::string>> scan_entries(zip_t* archive) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    // A negative count, libzip's error result, is refused with the same message.
    if (count < 0 || static_cast<std::uint64_t>(count) > max_archive_entries) {
        return base::fail("Story contains too many archive entries");
    }
    std::set<std::string, std::less<>> seen;
    std::vector<std::string> asset_names;
    std::uint64_t total = 0;
    for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, index, ZIP_FL_ENC_RAW, &stat) != 0) {
            return std::unexpected(zip_error_of(zip_get_error(archive)));
        }
        // Encrypted entries, and any compression other than stored or deflate, are refused before
        // reading.
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
            return std::unexpected(zip_error_from_code(ZIP_ER_ENCRNOTSUPP));
        }
        if ((stat.valid & ZIP_STAT_COMP_METHOD) != 0 && stat.comp_method != ZIP_CM_STORE &&
            stat.comp_method != ZIP_CM_DEFLATE) {
            return std::unexpected(zip_error_from_code(ZIP_ER_COMPNOTSUPP));
        }
        const std::string name = stat.name != nullptr ? stat.name : "";
        // Names are taken unconverted and compared byte for byte, and any repeat is refused.
        if (!seen.insert(name).second) return base::fail("Story contains duplicate archive entries");
        const std::uint64_t limit = name == "manifest.json" ? max_manifest_bytes : max_asset_entry_bytes;
        // An entry without a declared size adds nothing to the running total; read_entry still
        // caps its bytes when it is read.
        const std::uint64_t size = (stat.valid & ZIP_STAT_SIZE) != 0 ? stat.size : 0;
        if (size > limit) return base::fail("Archive entry is too large: " + name);
        total += size;
        // The running total of declared sizes bounds the whole expansion before any entry is
        // decompressed.
        if (total > max_expanded_bytes) return base::fail("Story expands beyond the 512 MiB safety limit");
        if (is_directory_name(name)) return base::fail("Unexpected directory in story archive");
        if (name == "manifest.json") continue;
        // Besides the manifest, only names that asset_entry_id accepts may appear, so every
        // returned name parses as an id.
        if (!asset_entry_id(name)) return base::fail("Unexpected entry in story archive: " + name);
        asset_names.push_back(name);
    }
    return asset_names;
}

base::Result<model::Story> read_manifest(zip_t* archive) {
    auto bytes = read_entry(archive, "manifest.json", max_manifest_bytes);
    if (!bytes) return std::unexpected(std::move(bytes).error());
    auto story = model::decode_story(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!story) return std::unexpected(std::move(story).error().context("Story manifest is invalid"));
    // Versions outside 1 through newest_version are refused, with both numbers in the message.
    if (story->version < 1 || story->version > newest_version) {
        return base::fail("Unsupported .inkv version " + std::to_string(story->version) +
                          " (this app supports versions 1 through " + std::to_string(newest_version) + ")");
    }
    story->version = newest_version;
    return story;
}

}  // namespace

base::Result<LoadedStory> read_story_archive(const std::filesystem::path& path) {
    // Non-blocking, so that a named pipe cannot hold the open until a writer
    // comes; the flag changes nothing for the regular files that are read.
    const FdCloser file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) return std::unexpected(base::os_error().context("Could not open " + base::path_text(path)));
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return std::unexpected(base::os_error());
    // A directory reports EISDIR; every other kind that is not a regular file gets a generic
    // cause.
    if (!S_ISREG(info.st_mode)) {
        const base::Error cause = S_ISDIR(info.st_mode) ? base::os_error(EISDIR) : base::Error("Not a regular file");
        return std::unexpected(cause.context("Could not open " + base::path_text(path)));
    }
    const auto file_size = static_cast<std::uint64_t>(info.st_size);
    if (file_size > max_archive_bytes) return base::fail("Story file exceeds the 512 MiB safety limit");
    // check_declared_entries runs on the raw descriptor and size before libzip sees the file.
    if (auto ok = check_declared_entries(file.fd, file_size); !ok) return std::unexpected(std::move(ok).error());

    // libzip takes ownership of the descriptor it is given, so hand it a duplicate.
    const int zip_fd = ::dup(file.fd);
    if (zip_fd < 0) return std::unexpected(base::os_error());
    int open_error = 0;
    std::unique_ptr<zip_t, ZipCloser> archive(zip_fdopen(zip_fd, ZIP_RDONLY, &open_error));
    // On failure the duplicate is closed here, since no archive holds it.
    if (!archive) {
        ::close(zip_fd);
        return std::unexpected(zip_error_from_code(open_error).context("This is not a valid .inkv story archive"));
    }

    auto asset_names = scan_entries(archive.get());
    if (!asset_names) return std::unexpected(std::move(asset_names).error());
    auto story = read_manifest(archive.get());
    if (!story) return std::unexpected(std::move(story).error());

    // The image map stays empty until the reads below all succeed.
    LoadedStory loaded{std::move(*story), {}};
    std::set<std::uint64_t> asset_ids;
    for (const model::Asset& asset : loaded.story.assets) asset_ids.insert(asset.id);
    // The entries before the first one the manifest lacks are read together;
    // errors come out as if the entries were taken one at a time.
    const auto absent = std::ranges::find_if(
        *asset_names, [&](const std::string& name) { return !asset_ids.contains(*asset_entry_id(name)); });
    // The dereference in the search holds because scan_entries returned only names asset_entry_id
    // accepts. With entries for ids 1, 2 and 7 and manifest ids 1 and 2, only 1 and 2 are read; a
    // read error among them is reported first, and otherwise the stray 7 fails.
    const std::span<const std::string> present(asset_names->begin(), absent);
    auto entries = read_entries(archive.get(), file.fd, present, max_asset_entry_bytes);
    if (!entries) return std::unexpected(std::move(entries).error());
    if (absent != asset_names->end()) return base::fail("Archive contains an image absent from the manifest");
    for (std::size_t i = 0; i < present.size(); ++i) {
        loaded.images[*asset_entry_id(present[i])] =
            std::make_shared<const std::vector<std::uint8_t>>(std::move((*entries)[i]));
    }

    // Checks the story as loaded; the second check below repeats this after import_legacy_styles
    // has rewritten the styles.
    if (auto ok = model::validate_story(loaded.story, loaded.images); !ok)
        return std::unexpected(std::move(ok).error());
    if (auto ok = bubbles::import_legacy_styles(loaded.story); !ok) return std::unexpected(std::move(ok).error());
    if (auto ok = model::validate_story(loaded.story, loaded.images); !ok)
        return std::unexpected(std::move(ok).error());
    return loaded;
}

}  // namespace story_file
