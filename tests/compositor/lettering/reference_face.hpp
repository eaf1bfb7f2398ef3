#pragma once

// FreeType opened directly on a built-in font file, to compute the sizes the
// lettering must produce independently of the lettering code.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <gtest/gtest.h>

#include <string_view>

#include "compositor/lettering/font_set.hpp"
#include "compositor/lettering/text_segmentation.hpp"

namespace lettering_test {

class ReferenceFace {
public:
    explicit ReferenceFace(model::LetteringFont font) {
        const auto bytes = compositor::lettering::stored_font_bytes(font);
        EXPECT_EQ(FT_Init_FreeType(&library_), 0);
        EXPECT_EQ(FT_New_Memory_Face(library_, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face_), 0);
    }
    ~ReferenceFace() {
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    ReferenceFace(const ReferenceFace&) = delete;
    ReferenceFace& operator=(const ReferenceFace&) = delete;

    [[nodiscard]] FT_Face face() const { return face_; }
    [[nodiscard]] float ascent() const { return static_cast<float>(face_->ascender); }
    [[nodiscard]] float descent() const { return static_cast<float>(face_->descender); }
    [[nodiscard]] float scale(float size) const { return size / (ascent() - descent()); }
    [[nodiscard]] FT_UInt glyph(char32_t c) const { return FT_Get_Char_Index(face_, c); }
    [[nodiscard]] float advance_of_glyph(FT_UInt glyph) const {
        FT_Fixed advance = 0;
        EXPECT_EQ(FT_Get_Advance(face_, glyph, FT_LOAD_NO_SCALE, &advance), 0);
        return static_cast<float>(advance);
    }
    [[nodiscard]] float advance(char32_t c) const { return advance_of_glyph(glyph(c)); }

    // Pixel width of a run of characters set without kerning: the sum of
    // scale x advance, in order.
    [[nodiscard]] float width(std::u32string_view text, float size) const {
        float total = 0.0f;
        for (const char32_t c : text) total += scale(size) * advance(c);
        return total;
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

}  // namespace lettering_test
