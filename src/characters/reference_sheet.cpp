/*
 * Renders a character's reference sheet: reference_asset_ids picks the images, sheet_layout sizes
 * a grid for their count, and each image is looked up in the story, fetched from the image store,
 * decoded, scaled to fit its cell and captioned. Images are drawn in id order, so cell k holds
 * ids[k], and the character's own image, when it has one, fills the first cell. Any failure
 * returns an error and the partly drawn sheet is dropped.
 */
#include "characters/reference_sheet.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <fmt/core.h>

#include "base/saturating_cast.hpp"
#include "base/trim.hpp"
#include "characters/reference_ids.hpp"
#include "characters/sheet_layout.hpp"
#include "characters/sheet_text.hpp"
#include "compositor/blend_pixel.hpp"
#include "compositor/decode_image.hpp"
#include "compositor/resize_image.hpp"

namespace characters {

namespace {

constexpr model::Rgba sheet_background{244, 246, 245, 255};
constexpr model::Rgba cell_colour{255, 255, 255, 255};
constexpr std::uint32_t text_left = 24;
constexpr float name_top = 18.0f;
constexpr float name_size = 38.0f;
constexpr float subtitle_top = 63.0f;
constexpr float subtitle_size = 20.0f;
constexpr std::uint32_t image_inset = 12;       // from the cell's left, right and top edges
constexpr std::uint32_t caption_space = 58;     // below the image box: the caption and margins
constexpr std::uint32_t caption_rise = 36;      // caption top above the cell's bottom edge
constexpr float caption_size = 22.0f;

void fill_rect(compositor::RgbaBitmap& bitmap, std::uint32_t left, std::uint32_t top, std::uint32_t width,
               std::uint32_t height, model::Rgba colour) {
    for (std::uint32_t y = top; y < top + height; ++y) {
        for (std::uint32_t x = left; x < left + width; ++x) bitmap.set(x, y, colour);
    }
}

struct Size {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The largest size with the image's proportions inside the box, at least one
// pixel a side.
Size fitted_size(std::uint32_t width, std::uint32_t height, std::uint32_t box_width, std::uint32_t box_height) {
    // Scales by the tighter of the two box ratios; a 1000x500 image in a 632x598 box gets factor
    // min(0.632, 1.196) = 0.632 and becomes 632x316.
    const double factor = std::min(static_cast<double>(box_width) / width, static_cast<double>(box_height) / height);
    const auto side = [factor](std::uint32_t length, std::uint32_t limit) {
        const auto rounded = base::saturating_cast<std::uint32_t>(std::round(length * factor));
        // Rounding can reach 0 for a very thin image, so each side is kept to 1..limit.
        return std::clamp<std::uint32_t>(rounded, 1, limit);
    };
    return {side(width, box_width), side(height, box_height)};
}

std::string caption_for(const model::Asset& character, const model::Asset& reference) {
    // The character's own image is captioned as the original; any other uses the trimmed label of
    // its first entry in the reference list, or the asset's name when that label is blank or there
    // is no entry.
    if (reference.id == character.id) return "Original reference";
    const std::vector<model::CharacterReference>& references = character.character.references;
    const auto entry = std::ranges::find(references, reference.id, &model::CharacterReference::asset_id);
    const std::string_view label = entry == references.end() ? std::string_view() : base::trim(entry->label);
    return label.empty() ? reference.name : std::string(label);
}

}  // namespace

base::Result<compositor::RgbaBitmap> reference_sheet(const model::Story& story, const story_file::ImageStore& images,
                                                     const model::Asset& character) {
    if (character.kind != model::AssetKind::Character) {
        return base::fail("Select a character to create a reference sheet");
    }
    const std::vector<std::uint64_t> ids = reference_asset_ids(character);
    // With no image of its own and no references there is nothing to draw.
    if (ids.empty()) return base::fail("Add a reference image to this character first");
    if (ids.size() > max_sheet_references) {
        return base::fail("A reference sheet supports an original image and up to 24 additional references");
    }

    // The count is at most 25 here, so the cast is exact; 5 ids give 3 columns by 2 rows on a
    // 2048-wide sheet with 656x656 cells and a height of 2 * (656 + 16) + 120 = 1464.
    const SheetLayout layout = sheet_layout(static_cast<std::uint32_t>(ids.size()));
    compositor::RgbaBitmap sheet = compositor::RgbaBitmap::filled(layout.width, layout.height, sheet_background);
    // Title lines stop text_left short of the right edge; draw_sheet_text cuts anything longer.
    const auto text_width = static_cast<float>(layout.width - 2 * text_left);
    draw_sheet_text(sheet, character.name, static_cast<float>(text_left), name_top, name_size, text_width);
    draw_sheet_text(sheet, "Character references · Inkvale", static_cast<float>(text_left), subtitle_top,
                    subtitle_size, text_width);

    // The image box inside each cell, leaving room for the caption below; for 5 ids it is 656 - 24
    // = 632 wide and 656 - 58 = 598 tall.
    const std::uint32_t box_width = layout.cell_width - 2 * image_inset;
    const std::uint32_t box_height = layout.cell_height - caption_space;
    for (std::uint32_t k = 0; k < ids.size(); ++k) {
        const auto asset = std::ranges::find(story.assets, ids[k], &model::Asset::id);
        if (asset == story.assets.end()) {
            return base::fail(fmt::format("Reference image {} is missing from this story", ids[k]));
        }
        // A store entry may exist yet hold no data; both cases fail with the asset's name.
        const auto stored = images.find(asset->id);
        if (stored == images.end() || !stored->second) {
            return base::fail(fmt::format("Reference image is missing: {}", asset->name));
        }
        base::Result<compositor::RgbaBitmap> decoded = compositor::decode_image(*stored->second);
        // Keeps the decoder's error and adds which reference was being read.
        if (!decoded) {
            return std::unexpected(
                std::move(decoded.error()).context(fmt::format("Could not read reference: {}", asset->name)));
        }

        const CellOrigin cell = cell_origin(layout, k);
        // The cell is painted before its image, so transparent areas of the image show the cell
        // colour rather than the sheet background.
        fill_rect(sheet, cell.left, cell.top, layout.cell_width, layout.cell_height, cell_colour);
        // An empty decoded image leaves a blank cell that still gets its caption.
        if (!decoded->empty()) {
            const Size size = fitted_size(decoded->width, decoded->height, box_width, box_height);
            const compositor::RgbaBitmap scaled =
                compositor::resize_area_average(*decoded, size.width, size.height);
            // Centres the image across the cell and down the box below the top inset; a 632x316
            // image in a 656-wide cell with a 598-tall box lands at left + 12, top + 12 + 141.
            compositor::composite_over(sheet, scaled, cell.left + (layout.cell_width - size.width) / 2,
                                       cell.top + image_inset + (box_height - size.height) / 2);
        }
        draw_sheet_text(sheet, caption_for(character, *asset), static_cast<float>(cell.left + image_inset),
                        static_cast<float>(cell.top + layout.cell_height - caption_rise), caption_size,
                        static_cast<float>(box_width));
    }
    return sheet;
}

}  // namespace characters
