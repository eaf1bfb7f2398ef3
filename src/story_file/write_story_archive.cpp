#include <span>
#include <string>

#include "base/path_text.hpp"
#include "base/temporary_file.hpp"
#include "model/json/story_json.hpp"
#include "model/validate_story.hpp"
#include "story_file/story_archive.hpp"
#include "story_file/zip_writer.hpp"

namespace story_file {

namespace {

constexpr int manifest_deflate_level = 6;

base::Result<void> write_entries(base::TemporaryFile& file, const std::string& manifest, const model::Story& story,
                                 const ImageStore& images) {
    ZipWriter writer(file);
    const auto* manifest_bytes = reinterpret_cast<const std::uint8_t*>(manifest.data());
    if (auto ok = writer.add_deflated("manifest.json", {manifest_bytes, manifest.size()}, manifest_deflate_level);
        !ok) {
        return ok;
    }
    for (const model::Asset& asset : story.assets) {
        const auto found = images.find(asset.id);
        if (found == images.end() || !found->second) continue;
        if (auto ok = writer.add_stored("assets/" + std::to_string(asset.id) + ".bin", *found->second); !ok) {
            return ok;
        }
    }
    if (auto ok = writer.finish(); !ok)
        return std::unexpected(std::move(ok).error().context("Could not finish the story archive"));
    return {};
}

}  // namespace

base::Result<void> write_story_archive(const std::filesystem::path& path, const model::Story& story,
                                       const ImageStore& images) {
    if (auto valid = model::validate_story(story, images); !valid) return valid;

    auto manifest = model::encode_story(story);
    if (!manifest) return std::unexpected(std::move(manifest).error().context("Could not encode the story"));
    if (manifest->size() > max_manifest_bytes) return base::fail("Story manifest is too large");

    if (path.filename().empty()) return base::fail("Choose a story filename");

    // A path that is a link saves into the file it names, and the link stays.
    auto created = base::TemporaryFile::create_for(path, max_temporary_names);
    if (!created) {
        if (created.error().failure == base::TemporaryFile::CreateFailure::AllNamesTaken) {
            return base::fail("Could not allocate a temporary story file");
        }
        return std::unexpected(std::move(created.error().cause).context("Could not create a temporary story file"));
    }
    // From here on, dropping `file` on any failure removes the temporary file.
    base::TemporaryFile file = std::move(*created);
    if (auto ok = write_entries(file, *manifest, story, images); !ok) return ok;
    if (auto ok = file.flush_and_close(); !ok) {
        return std::unexpected(std::move(ok).error().context("Could not flush the story archive"));
    }
    if (auto ok = file.replace_target(); !ok) {
        return std::unexpected(std::move(ok).error().context("Could not save " + base::path_text(path) +
                                                             ". The previous file is unchanged."));
    }
    // The new file is in place; until its folder is on disk too, a power cut
    // may bring the previous one back, so the save is not done before that.
    if (auto ok = file.flush_folder(); !ok) {
        return std::unexpected(std::move(ok).error().context("Could not flush the story archive"));
    }
    return {};
}

}  // namespace story_file
