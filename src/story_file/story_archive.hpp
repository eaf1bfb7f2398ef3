#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.hpp"
#include "model/story.hpp"
#include "story_file/image_store.hpp"

struct zip;

namespace story_file {

struct LoadedStory {
    model::Story story;
    ImageStore images;
};

inline constexpr std::uint64_t max_archive_bytes = 536'870'912;
inline constexpr std::uint64_t max_archive_entries = 4097;
inline constexpr std::uint64_t max_manifest_bytes = 16'777'216;
inline constexpr std::uint64_t max_asset_entry_bytes = 67'108'864;
inline constexpr std::uint64_t max_expanded_bytes = 536'870'912;
inline constexpr int max_temporary_names = 100;

// Validates the story and writes it through a temporary file beside the target
// that then replaces it in one step, and flushes the folder so that the
// replacement survives a power cut. A target that is a link writes the file it
// names, which keeps its permission bits. Every failure but that of the folder
// flush leaves the target as it was; after that one it holds the new story.
base::Result<void> write_story_archive(const std::filesystem::path& path, const model::Story& story,
                                       const ImageStore& images);

// Opens an archive within the format's limits, upgrades its manifest and
// returns the story after whole-story validation.
base::Result<LoadedStory> read_story_archive(const std::filesystem::path& path);

// The uncompressed bytes of one entry, cut off one byte past `limit`.
base::Result<std::vector<std::uint8_t>> read_entry(zip* archive, std::string_view name, std::uint64_t limit);

// The uncompressed bytes of the named entries, in their order, read on several
// threads: the calling one through `archive`, the others through handles of
// their own on the file behind `fd` (the one `archive` reads). Fails with the
// error of the first entry in `names` that cannot be read.
base::Result<std::vector<std::vector<std::uint8_t>>> read_entries(zip* archive, int fd,
                                                                  std::span<const std::string> names,
                                                                  std::uint64_t limit);

// The asset id that an entry name "assets/<id>.bin" stands for.
std::optional<std::uint64_t> asset_entry_id(std::string_view name);

}  // namespace story_file
