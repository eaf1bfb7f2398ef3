/*
 * Tests for a character's reference sheet: one bitmap laying out its own image and its references
 * in a grid. sheet_layout picks the columns, rows and the sheet and cell sizes from the image
 * count. cell_origin places cell k in reading order. reference_sheet looks up each image's asset
 * and bytes, decodes them, scales each image to fit its cell and paints it on the sheet.
 * draw_sheet_text writes captions with the sheet font, cutting the text after the last glyph that
 * fits. Failures return an error whose message names the image at fault.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "characters/reference_sheet.hpp"
#include "characters/sheet_layout.hpp"
#include "characters/sheet_text.hpp"
#include "compositor/encode_image.hpp"
#include "compositor/rgba_bitmap.hpp"

namespace {

// The sheet background, the cell fill and a test image colour, as the checks below expect them.
constexpr model::Rgba background{244, 246, 245, 255};
constexpr model::Rgba white{255, 255, 255, 255};
constexpr model::Rgba red{200, 20, 30, 255};

// The widths fit 24 margins on each side and 16-pixel gaps: 5 columns give 48 + 3 * 656 + 2 * 16 =
// 2048. The heights are 100 on top, gaps of 16 and 36 below: 1 image gives 100 + 976 + 36 = 1112.
// Cells are square unless the 2048-pixel height cap shrinks them, as with 4 images (948 instead of
// 992).
TEST(SheetLayout, GridSizesFollowTheImageCount) {
    struct Case {
        std::uint32_t count;
        characters::SheetLayout expected;
    };
    // columns, rows, sheet width and height, cell width and height
    const std::vector<Case> cases{
        {1, {1, 1, 1024, 1112, 976, 976}},   {2, {2, 1, 2048, 1128, 992, 992}},
        {4, {2, 2, 2048, 2048, 992, 948}},   {5, {3, 2, 2048, 1464, 656, 656}},
        {9, {3, 3, 2048, 2046, 656, 626}},   {25, {5, 5, 2048, 2045, 387, 369}},
    };
    for (const Case& c : cases) {
        const characters::SheetLayout layout = characters::sheet_layout(c.count);
        EXPECT_EQ(layout, c.expected) << c.count;
        EXPECT_LE(layout.height, 2048u);
    }
}

TEST(SheetLayout, CellsInReadingOrder) {
    const characters::SheetLayout layout = characters::sheet_layout(25);
    // Left edge 24 + column * (w + 16), top edge 100 + row * (h + 16).
    EXPECT_EQ(characters::cell_origin(layout, 0), (characters::CellOrigin{24, 100}));
    // The fifth cell of row 0. Its step of 403 is the cell width 387 plus the 16 gap.
    EXPECT_EQ(characters::cell_origin(layout, 4), (characters::CellOrigin{24 + 4 * 403, 100}));
    EXPECT_EQ(characters::cell_origin(layout, 5), (characters::CellOrigin{24, 100 + 385}));
    EXPECT_EQ(characters::cell_origin(layout, 24), (characters::CellOrigin{24 + 4 * 403, 100 + 4 * 385}));
}

// PNG bytes of a solid colour, shared as the image store holds them. A failed encode is recorded
// as a test failure.
story_file::ImageBytes png_of(std::uint32_t width, std::uint32_t height, model::Rgba colour) {
    auto bytes = compositor::encode_png(compositor::RgbaBitmap::filled(width, height, colour));
    EXPECT_TRUE(bytes.has_value());
    return std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
}

// An image asset of 100 x 50, the same size as the PNGs the fixture stores under its id.
model::Asset image_asset(std::uint64_t id, std::string name) {
    model::Asset asset;
    asset.id = id;
    asset.name = std::move(name);
    asset.kind = model::AssetKind::Image;
    asset.width = 100;
    asset.height = 50;
    return asset;
}

// A character without its own image and `count` references to images 100, 101, ...
struct Fixture {
    model::Story story;
    story_file::ImageStore images;
    model::Asset character;

    // The image assets are pushed first, so story.assets[1] is image 101. The character is copied
    // into the story last; later changes to fixture.character reach only the argument passed to
    // reference_sheet.
    explicit Fixture(std::uint64_t count) {
        character.id = 7;
        character.name = "Mira";
        character.kind = model::AssetKind::Character;
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::uint64_t id = 100 + i;
            story.assets.push_back(image_asset(id, "Image " + std::to_string(id)));
            images[id] = png_of(100, 50, red);
            character.character.references.push_back({id, "", ""});
        }
        story.assets.push_back(character);
    }
};

// For each count, the sheet size matches the layout and the corners stay background. Each cell is
// white, bounded exactly by its width, and holds the red image centred in its box.
TEST(ReferenceSheet, SizesAndCellsForOneTwoAndTwentyFiveImages) {
    for (const std::uint32_t count : {1u, 2u, 25u}) {
        Fixture fixture(count);
        const auto sheet = characters::reference_sheet(fixture.story, fixture.images, fixture.character);
        ASSERT_TRUE(sheet.has_value()) << count;
        const characters::SheetLayout layout = characters::sheet_layout(count);
        ASSERT_EQ(sheet->width, layout.width);
        ASSERT_EQ(sheet->height, layout.height);
        EXPECT_EQ(sheet->at(0, 0), background);
        EXPECT_EQ(sheet->at(sheet->width - 1, sheet->height - 1), background);

        // A 100 x 50 image fits the (w - 24) x (h - 58) box by its width.
        const std::uint32_t box_width = layout.cell_width - 24;
        // A 2:1 image fitted by width is half the box width, rounded up: one image gives box 952
        // and height 476; 25 images give box 363 and height 182.
        const std::uint32_t box_height = layout.cell_height - 58;
        const std::uint32_t scaled_height = (box_width + 1) / 2;
        for (std::uint32_t k = 0; k < count; ++k) {
            const characters::CellOrigin cell = characters::cell_origin(layout, k);
            const std::uint32_t image_left = cell.left + 12;
            // The image is centred vertically in its box. For one image, the box height is 976 -
            // 58 = 918, so the top is 100 + 12 + (918 - 476) / 2 = 333.
            const std::uint32_t image_top = cell.top + 12 + (box_height - scaled_height) / 2;
            EXPECT_EQ(sheet->at(cell.left, cell.top), white) << k;
            EXPECT_EQ(sheet->at(cell.left + layout.cell_width - 1, cell.top + layout.cell_height - 1), white) << k;
            // The first pixel to the right of the cell is background, so a cell is exactly
            // cell_width wide.
            EXPECT_EQ(sheet->at(cell.left + layout.cell_width, cell.top), background) << k;
            EXPECT_EQ(sheet->at(image_left, image_top), red) << k;
            EXPECT_EQ(sheet->at(image_left + box_width - 1, image_top + scaled_height - 1), red) << k;
            // White just left of, above and below the image shows it does not spill past its
            // scaled size.
            EXPECT_EQ(sheet->at(image_left - 1, image_top), white) << k;
            EXPECT_EQ(sheet->at(image_left, image_top - 1), white) << k;
            EXPECT_EQ(sheet->at(image_left, image_top + scaled_height), white) << k;
        }
        // Every pixel stays opaque.
        for (std::size_t i = 3; i < sheet->pixels.size(); i += 4) ASSERT_EQ(sheet->pixels[i], 255) << count;
    }
}

// The character's own 40 x 40 green image is added, and reference 100 is added a second time. That
// leaves three distinct images, with the character's own image in cell 0.
TEST(ReferenceSheet, OwnImageComesFirstAndRepeatedReferencesOnce) {
    Fixture fixture(2);
    fixture.character.width = 40;
    fixture.character.height = 40;
    fixture.images[7] = png_of(40, 40, {10, 120, 10, 255});
    fixture.character.character.references.push_back({100, "Again", ""});
    const auto sheet = characters::reference_sheet(fixture.story, fixture.images, fixture.character);
    ASSERT_TRUE(sheet.has_value());
    const characters::SheetLayout layout = characters::sheet_layout(3);
    ASSERT_EQ(sheet->width, layout.width);
    ASSERT_EQ(sheet->height, layout.height);
    const characters::CellOrigin first = characters::cell_origin(layout, 0);
    EXPECT_EQ(sheet->at(first.left + layout.cell_width / 2, first.top + 12 + 5), (model::Rgba{10, 120, 10, 255}));
}

// Each case breaks one thing in a fresh two-reference fixture and expects this exact message.
TEST(ReferenceSheet, Failures) {
    struct Case {
        const char* what;
        void (*prepare)(Fixture&);
        std::string message;
    };
    const std::vector<Case> cases{
        {"not a character", [](Fixture& f) { f.character.kind = model::AssetKind::Background; },
         "Select a character to create a reference sheet"},
        {"no references", [](Fixture& f) { f.character.character.references.clear(); },
         "Add a reference image to this character first"},
        {"26 images",
         [](Fixture& f) {
             f.character.width = 10;
             f.character.height = 10;
             // The own image, 100, 101 and 200 to 224 make 28 distinct images, beyond an own image
             // plus 24 references.
             for (std::uint64_t id = 200; id < 225; ++id) f.character.character.references.push_back({id, "", ""});
         },
         "A reference sheet supports an original image and up to 24 additional references"},
        {"asset gone", [](Fixture& f) { f.story.assets.erase(f.story.assets.begin() + 1); },
         "Reference image 101 is missing from this story"},
        {"bytes gone", [](Fixture& f) { f.images.erase(101); }, "Reference image is missing: Image 101"},
    };
    for (const Case& c : cases) {
        Fixture fixture(2);
        c.prepare(fixture);
        const auto sheet = characters::reference_sheet(fixture.story, fixture.images, fixture.character);
        ASSERT_FALSE(sheet.has_value()) << c.what;
        EXPECT_EQ(sheet.error().message(), c.message) << c.what;
    }
}

// Bytes that do not decode give an error whose headline names the image. The decoder's own error
// stays below it in the chain.
TEST(ReferenceSheet, DecoderErrorStaysAttached) {
    Fixture fixture(2);
    fixture.images[101] = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3, 4});
    const auto sheet = characters::reference_sheet(fixture.story, fixture.images, fixture.character);
    ASSERT_FALSE(sheet.has_value());
    EXPECT_EQ(sheet.error().headline(), "Could not read reference: Image 101");
    EXPECT_GE(sheet.error().chain().size(), 2u);
}

// A column counts as inked when any pixel in it differs from the background.
bool column_inked(const compositor::RgbaBitmap& bitmap, std::uint32_t x) {
    for (std::uint32_t y = 0; y < bitmap.height; ++y) {
        if (bitmap.at(x, y) != background) return true;
    }
    return false;
}

TEST(DrawSheetText, CutsAfterTheLastWholeGlyph) {
    const compositor::lettering::FontFace& face = characters::sheet_font();
    const float size = 38.0f;
    // This turns font units into pixels for a 38-pixel size.
    const float scale = size / (face.ascent() - face.descent());
    const compositor::lettering::GlyphId m = face.glyph_id(U'M');
    const float advance = face.advance(m) * scale;
    const float kerning = face.kerning(m, m) * scale;
    const float max_width = 200.0f;
    // The n-th M ends at 10 + n * advance + (n - 1) * kerning.
    int fitting = 0;
    // This counts how many whole M glyphs end within the 200-pixel maximum width.
    while (10.0f + static_cast<float>(fitting + 1) * advance + static_cast<float>(fitting) * kerning <=
           10.0f + max_width) {
        ++fitting;
    }
    ASSERT_GT(fitting, 1);

    compositor::RgbaBitmap sheet = compositor::RgbaBitmap::filled(400, 60, background);
    characters::draw_sheet_text(sheet, std::string(30, 'M'), 10.0f, 8.0f, size, max_width);
    const float end = 10.0f + static_cast<float>(fitting) * (advance + kerning);
    // The middle of the last whole glyph is inked, and no column past its end is. The text is cut
    // between glyphs, never inside one.
    EXPECT_TRUE(column_inked(sheet, static_cast<std::uint32_t>(end - advance * 0.5f)));
    for (auto x = static_cast<std::uint32_t>(end) + 1; x < sheet.width; ++x) {
        ASSERT_FALSE(column_inked(sheet, x)) << x;
    }
    // Drawing leaves every alpha byte at 255.
    for (std::size_t i = 3; i < sheet.pixels.size(); i += 4) ASSERT_EQ(sheet.pixels[i], 255);
}

// Text is blended into the RGB channels toward {33, 45, 43}. No pixel goes darker than that, some
// pixel reaches it exactly, and alpha stays 90.
TEST(DrawSheetText, InksRgbOnlyAndKeepsAlpha) {
    compositor::RgbaBitmap sheet = compositor::RgbaBitmap::filled(120, 60, {250, 250, 250, 90});
    characters::draw_sheet_text(sheet, "Ink", 4.0f, 4.0f, 38.0f, 110.0f);
    bool darkest = false;
    for (std::uint32_t y = 0; y < sheet.height; ++y) {
        for (std::uint32_t x = 0; x < sheet.width; ++x) {
            const model::Rgba p = sheet.at(x, y);
            ASSERT_EQ(p.a, 90);
            ASSERT_GE(p.r, 33);
            ASSERT_GE(p.g, 45);
            ASSERT_GE(p.b, 43);
            darkest = darkest || p == model::Rgba{33, 45, 43, 90};
        }
    }
    EXPECT_TRUE(darkest);
}

TEST(DrawSheetText, ControlCharactersAreSpacesAndTextStopsAt512Characters) {
    const auto draw = [](std::string_view text) {
        compositor::RgbaBitmap sheet = compositor::RgbaBitmap::filled(300, 40, background);
        characters::draw_sheet_text(sheet, text, 2.0f, 2.0f, 20.0f, 290.0f);
        return sheet;
    };
    // The tab and DEL draw as spaces. The tab is replaced and not dropped, since "A\tB" differs
    // from "AB".
    EXPECT_EQ(draw("A\tB\x7f" "C"), draw("A B C"));
    EXPECT_NE(draw("A\tB"), draw("AB"));

    compositor::RgbaBitmap wide = compositor::RgbaBitmap::filled(4000, 40, background);
    compositor::RgbaBitmap limit = wide;
    // With a huge maximum width, only the length limit can cut. The 513th character (the second M)
    // is never drawn, so both bitmaps match.
    characters::draw_sheet_text(wide, std::string(511, ' ') + "MM", 0.0f, 2.0f, 4.0f, 1e9f);
    characters::draw_sheet_text(limit, std::string(511, ' ') + "M", 0.0f, 2.0f, 4.0f, 1e9f);
    EXPECT_EQ(wide, limit);
}

}  // namespace
