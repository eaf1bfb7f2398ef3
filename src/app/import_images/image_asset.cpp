/*
 * Admits and stores imported images: decoded_image_size decodes the bytes only to read their width
 * and height, admit_image runs the story's budget check before that decode, and add_image_asset
 * allocates an id, appends the asset with that size and keeps the bytes in the image store under
 * the same id. Checks come first; add_image_asset assumes they passed.
 */
#include "app/import_images/image_asset.hpp"

#include <memory>
#include <utility>

#include "app/app_state.hpp"
#include "app/import_images/image_budget.hpp"
#include "compositor/decode_image.hpp"
#include "model/ids.hpp"

namespace app::import_images {

base::Result<AdmittedImage> decoded_image_size(std::span<const std::uint8_t> bytes) {
    // Only the size is kept; the pixels are decoded again where they are shown.
    const auto decoded = compositor::decode_image(bytes);
    // The decoder's error is passed on unchanged.
    if (!decoded) return std::unexpected(decoded.error());
    return AdmittedImage{decoded->width, decoded->height};
}

base::Result<AdmittedImage> admit_image(const AppState& state, std::span<const std::uint8_t> bytes) {
    // The budget is checked first, so bytes over it are never decoded.
    if (auto fits = check_image_budget(state, bytes.size()); !fits) return std::unexpected(std::move(fits).error());
    return decoded_image_size(bytes);
}

base::Result<std::uint64_t> add_image_asset(AppState& state, std::vector<std::uint8_t> bytes, std::string name,
                                            model::AssetKind kind, AdmittedImage image) {
    const auto id = model::allocate_id(state.story);
    // A failed id allocation returns before the story or the store changes.
    if (!id) return std::unexpected(id.error());
    model::Asset asset;
    asset.id = *id;
    asset.name = std::move(name);
    asset.kind = kind;
    asset.width = image.width;
    asset.height = image.height;
    state.story.assets.push_back(std::move(asset));
    // Any earlier store entry under this id is replaced.
    state.image_store[*id] = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    return *id;
}

}  // namespace app::import_images
