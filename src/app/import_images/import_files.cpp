#include "app/import_images/import_files.hpp"

#include <cstdint>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "app/app_state.hpp"
#include "app/import_images/add_image_bytes.hpp"
#include "app/import_images/image_budget.hpp"
#include "base/os_error.hpp"
#include "base/path_text.hpp"
#include "platform/file_dialogs.hpp"

namespace app::import_images {

namespace {

base::Result<std::vector<std::uint8_t>> read_image_file(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return std::unexpected(base::os_error(error.value()));
    if (size > max_new_image_bytes) return base::fail("Image exceeds the 64 MB import limit.");

    std::ifstream file(path, std::ios::binary);
    if (!file) return std::unexpected(base::os_error());
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that changed size since it was measured is read as far as it goes.
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    if (file.bad()) return std::unexpected(base::os_error());
    return bytes;
}

}  // namespace

void import_images_dialog(AppState& state) {
    if (!state.file_dialogs) return;
    const auto paths = state.file_dialogs->open_files(
        platform::OpenDialog{.title = {}, .filters = {{"Images", {"png", "jpg", "jpeg", "webp"}}}});
    for (const std::filesystem::path& path : paths) import_image_file(state, path, false, std::nullopt);
}

void import_image_file(AppState& state, const std::filesystem::path& path, bool place,
                       std::optional<model::Point> point) {
    auto bytes = read_image_file(path);
    if (!bytes) {
        state.error_message = "Could not import image: " + bytes.error().message();
        return;
    }
    add_image_bytes(state, std::move(*bytes), base::path_text(path.filename()), place, point);
}

}  // namespace app::import_images
