/*
 * Checks the interface and lettering fonts that install_fonts bakes into the ImGui atlas. It
 * covers which baked size a wanted point size maps to, that every listed size exists at the UI
 * scale, and which characters each font covers with and without a usable fallback face. It also
 * checks that the drawn arrow sits on the baseline with ink in the atlas, and that the fonts draw
 * in real frames. The parameterised suite runs at scales 1 and 1.5. Its fixture installs the fonts
 * in its constructor, and the separate fallback and death tests build their own contexts.
 */
#include "app/fonts/ui_fonts.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "app/fonts/drawn_glyphs.hpp"
#include "app/imgui_harness.hpp"
#include "support/temp_dir.hpp"

namespace {

using app::fonts::baked_ui_points;
using app::fonts::lettering_font;
using app::fonts::ui_font;
using app::fonts::ui_font_points;
using model::LetteringFont;

// Every lettering family expected in the atlas; its size also serves as the count of lettering
// fonts.
constexpr LetteringFont all_lettering_fonts[] = {
    LetteringFont::Lato,      LetteringFont::BalsamiqSans, LetteringFont::KomikaHand,    LetteringFont::Karla,
    LetteringFont::ComicNeue, LetteringFont::PatrickHand,  LetteringFont::DeliusUnicase,
};

TEST(BakedUiPoints, TakesTheNearestSizeNotSmallerElseTheLargest) {
    struct Case {
        float wanted;
        float baked;
    };
    const std::vector<Case> cases{
        {9.0f, 9.0f},
        {14.0f, 14.0f},
        {32.0f, 32.0f},  // baked sizes are their own
        {13.5f, 14.0f},
        {16.1f, 18.0f},
        {29.0f, 32.0f},  // between: the next one up
        {0.0f, 9.0f},
        {-3.0f, 9.0f},
        {1.0f, 9.0f},  // below the smallest
        {32.5f, 32.0f},
        {200.0f, 32.0f},  // above the largest
        {std::numeric_limits<float>::infinity(), 32.0f},
        {std::numeric_limits<float>::quiet_NaN(), 32.0f},
    };
    // The NaN row expects the largest size, the same result as a wanted size that no baked size
    // reaches.
    for (const auto& c : cases) EXPECT_EQ(baked_ui_points(c.wanted), c.baked) << c.wanted;
}

class UiFontsTest : public ::testing::TestWithParam<float> {
protected:
    // harness_ is a member and is constructed before this body runs, so install_fonts works on the
    // context that is current once it exists.
    UiFontsTest() { app::fonts::install_fonts(ImGui::GetIO(), GetParam()); }

    test_support::ImGuiHarness harness_;
};

TEST_P(UiFontsTest, EverySizeIsBakedAtTheUiScale) {
    const float scale = GetParam();
    // Distinct font pointers: two listed sizes sharing a font would leave the set smaller than the
    // list.
    std::set<const ImFont*> distinct;
    for (const float points : ui_font_points) {
        const ImFont* font = ui_font(points);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->FontSize, points * scale) << points;
        distinct.insert(font);
    }
    EXPECT_EQ(distinct.size(), ui_font_points.size());
    // 17 is not a baked size, so it gets the 18-point font, the next one up.
    EXPECT_EQ(ui_font(17.0f), ui_font(18.0f));
    // The 14-point font must also be ImGui's default font.
    EXPECT_EQ(ImGui::GetIO().FontDefault, ui_font(14.0f));
}

TEST_P(UiFontsTest, UiFontHasTheCharactersTheScreensPrint) {
    // Latin-1 and Extended-A (the latter from Karla), the punctuation of the
    // screens' texts, and the drawn arrow.
    const ImWchar characters[] = {u'A',
                                  u'é',
                                  u'×',
                                  u'·',
                                  u'°',
                                  u'¾',
                                  u'Ā',
                                  u'ő',
                                  u'…',
                                  u'•',
                                  u'‹',
                                  u'›',
                                  u'−',
                                  u'’',
                                  u'–',
                                  u'‘',
                                  app::fonts::north_east_arrow};
    for (const float points : ui_font_points) {
        const ImFont* font = ui_font(points);
        for (const ImWchar c : characters) {
            // FindGlyphNoFallback returns null for a missing character instead of the fallback
            // glyph, so a gap fails here rather than drawing a substitute.
            const ImFontGlyph* glyph = font->FindGlyphNoFallback(c);
            ASSERT_NE(glyph, nullptr) << "U+" << std::hex << c << " at " << std::dec << points;
            // Visibility and a positive advance rule out an empty placeholder glyph.
            EXPECT_TRUE(glyph->Visible);
            EXPECT_GT(glyph->AdvanceX, 0.0f);
        }
        EXPECT_EQ(font->EllipsisChar, u'…');  // shortened texts end in the real ellipsis
    }
}

// Letters of other scripts and the Latin letters and signs beyond Latin-1,
// from the built-in faces or the fallback face.
constexpr ImWchar other_script_characters[] = {
    u'α', u'Ω', u'ά',                    // Greek
    u'Ж', u'я', u'ї', u'Ґ', u'ԑ',        // Cyrillic and its supplement
    u'א', u'ש',                          // Hebrew
    u'ب', u'ع',                          // Arabic
    u'ǎ', u'ș', u'ư', u'ệ', u'ẞ',        // Latin Extended-B and Additional
    u'€', u'™', u'∞', u'ﬁ', u'²', u'⅛',  // the built-in faces' own signs
};
// Checked only for presence, without the visibility and advance checks of the other characters.
constexpr ImWchar combining_acute = 0x0301;

TEST_P(UiFontsTest, OtherScriptsHaveTheirOwnGlyphsAtEverySize) {
    for (const float points : ui_font_points) {
        const ImFont* font = ui_font(points);
        for (const ImWchar c : other_script_characters) {
            const ImFontGlyph* glyph = font->FindGlyphNoFallback(c);
            ASSERT_NE(glyph, nullptr) << "U+" << std::hex << c << " at " << std::dec << points;
            EXPECT_TRUE(glyph->Visible);
            EXPECT_GT(glyph->AdvanceX, 0.0f);
        }
        ASSERT_NE(font->FindGlyphNoFallback(combining_acute), nullptr) << points;
    }
}

// How many glyph quads of the frame's draw lists show `glyph`.
int quads_showing(const ImFontGlyph& glyph) {
    // A glyph quad's four vertices carry its four atlas corners, so matching only the U0, V0
    // corner counts each quad once.
    int count = 0;
    const ImDrawData* data = ImGui::GetDrawData();
    for (int list = 0; list < data->CmdListsCount; ++list) {
        for (const ImDrawVert& vertex : data->CmdLists[list]->VtxBuffer) {
            if (vertex.uv.x == glyph.U0 && vertex.uv.y == glyph.V0) ++count;
        }
    }
    return count;
}

TEST_P(UiFontsTest, ALabelAndAFieldShowGreekAndCyrillicLetters) {
    const std::string text = "Ωμέγα Жизнь";
    char field[64] = {};
    std::memcpy(field, text.c_str(), text.size());
    // The same text is drawn once as a label and once inside an input field, so both drawing paths
    // are checked.
    harness_.run_frame([&] {
        ImGui::SetNextWindowPos({0.0f, 0.0f});
        ImGui::SetNextWindowSize({900.0f, 300.0f});
        ImGui::Begin("scripts");
        ImGui::TextUnformatted(text.c_str());
        ImGui::InputText("##name", field, sizeof(field));
        ImGui::End();
    });
    const ImFont* font = ImGui::GetIO().FontDefault;
    for (const ImWchar c : {u'Ω', u'μ', u'έ', u'γ', u'α', u'Ж', u'и', u'з', u'н', u'ь'}) {
        const ImFontGlyph* glyph = font->FindGlyphNoFallback(c);
        ASSERT_NE(glyph, nullptr) << "U+" << std::hex << c;
        // At least two quads per letter: one from the label and one from the field.
        EXPECT_GE(quads_showing(*glyph), 2) << "U+" << std::hex << c << " in the label and the field";
    }
    // No question-mark quads means no letter was drawn with the replacement glyph.
    EXPECT_EQ(quads_showing(*font->FindGlyphNoFallback(u'?')), 0);
}

TEST_P(UiFontsTest, DrawnArrowStandsOnTheBaselineBesideTheLetters) {
    const ImFont* font = ui_font(28.0f);
    const ImFontGlyph* arrow = font->FindGlyphNoFallback(app::fonts::north_east_arrow);
    const ImFontGlyph* letter = font->FindGlyphNoFallback(u'H');
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(letter, nullptr);
    EXPECT_NEAR(arrow->Y1, letter->Y1, 1.0f);  // both end on the baseline
    // The arrow is taller than 60% of a capital's height and at most a pixel taller than it.
    EXPECT_GT(arrow->Y1 - arrow->Y0, (letter->Y1 - letter->Y0) * 0.6f);
    EXPECT_LT(arrow->Y1 - arrow->Y0, letter->Y1 - letter->Y0 + 1.0f);

    // Its pixels are in the atlas: ink on the diagonal, none in the far corner.
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
    const auto at = [&](float u, float v) {
        // Turns atlas UV coordinates into an index into the alpha-8 texture, one byte per pixel,
        // row by row.
        const int x = static_cast<int>(u * static_cast<float>(width));
        const int y = static_cast<int>(v * static_cast<float>(height));
        return pixels[static_cast<std::size_t>(y) * width + x];
    };
    const float mid_u = (arrow->U0 + arrow->U1) / 2.0f;
    const float mid_v = (arrow->V0 + arrow->V1) / 2.0f;
    EXPECT_GT(at(mid_u, mid_v), 200);
    // Half a texel in from the glyph's top-left corner samples the first pixel of its cell, which
    // the diagonal must not reach.
    EXPECT_EQ(at(arrow->U0 + 0.5f / static_cast<float>(width), arrow->V0 + 0.5f / static_cast<float>(height)), 0);
}

TEST_P(UiFontsTest, LetteringFamiliesAreBakedOnceEach) {
    const float scale = GetParam();
    std::set<const ImFont*> distinct;
    for (const LetteringFont family : all_lettering_fonts) {
        const ImFont* font = lettering_font(family);
        ASSERT_NE(font, nullptr);
        // Each family is baked once, at lettering_font_points times the UI scale.
        EXPECT_EQ(font->FontSize, app::fonts::lettering_font_points * scale);
        EXPECT_NE(font->FindGlyphNoFallback(u'W'), nullptr);
        EXPECT_NE(font->FindGlyphNoFallback(u'…'), nullptr);
        EXPECT_NE(font->FindGlyphNoFallback(u'Ā'), nullptr);  // from Karla where the face lacks it
        distinct.insert(font);
    }
    EXPECT_EQ(distinct.size(), std::size(all_lettering_fonts));
    // Lato's row is the interface face itself.
    EXPECT_EQ(lettering_font(LetteringFont::Lato), ui_font(16.0f));
    // Different faces set the same text at different widths.
    std::set<float> widths;
    for (const LetteringFont family : all_lettering_fonts) {
        const ImFont* font = lettering_font(family);
        // Measured with a max width of 1000 and no wrapping; equal widths would merge in the set
        // and shrink its size.
        widths.insert(font->CalcTextSizeA(font->FontSize, 1000.0f, 0.0f, "Whispering wind").x);
    }
    EXPECT_EQ(widths.size(), std::size(all_lettering_fonts));
}

TEST_P(UiFontsTest, FontsDrawInAFrame) {
    float width = 0.0f;
    harness_.run_frame([&] {
        ImGui::PushFont(ui_font(22.0f));
        width = ImGui::CalcTextSize("Your stories…").x;
        ImGui::TextUnformatted("Your stories…");
        ImGui::PopFont();
    });
    // Four times the font size is a loose lower bound for the width of this thirteen-character
    // phrase.
    EXPECT_GT(width, 22.0f * GetParam() * 4.0f);
}

TEST_P(UiFontsTest, InstallingAgainReplacesTheFonts) {
    // Installing at twice the scale must replace the atlas fonts, not add to them.
    app::fonts::install_fonts(ImGui::GetIO(), 2.0f * GetParam());
    // One font per UI size plus one per lettering family, less one because LetteringFont::Lato
    // reuses the 16-point interface font.
    EXPECT_EQ(ImGui::GetIO().Fonts->Fonts.Size,
              static_cast<int>(ui_font_points.size() + std::size(all_lettering_fonts) - 1));
    // 10 points is a baked size, so at the doubled scale its font is 20 times the parameter.
    EXPECT_EQ(ui_font(10.0f)->FontSize, 20.0f * GetParam());
}

INSTANTIATE_TEST_SUITE_P(UiScales, UiFontsTest, ::testing::Values(1.0f, 1.5f));

TEST(UiFontsWithoutFallback, TheOtherScriptsAreMissingAndEverythingElseStays) {
    const test_support::TempDir folder;
    const std::filesystem::path not_a_font = folder / "broken.ttf";
    std::ofstream(not_a_font) << "not a font";
    // A missing file, a file that is not a font, and a folder each stand as an unusable fallback
    // face.
    for (const std::filesystem::path& fallback : {folder / "missing.ttf", not_a_font, folder.path()}) {
        // A fresh harness for each fallback, so fonts from the previous round cannot carry over.
        test_support::ImGuiHarness harness;
        app::fonts::install_fonts(ImGui::GetIO(), 1.0f, fallback);
        for (const float points : ui_font_points) {
            const ImFont* font = ui_font(points);
            EXPECT_NE(font->FindGlyphNoFallback(u'é'), nullptr) << fallback;
            EXPECT_NE(font->FindGlyphNoFallback(u'€'), nullptr) << fallback;
            EXPECT_NE(font->FindGlyphNoFallback(app::fonts::north_east_arrow), nullptr) << fallback;
            EXPECT_EQ(font->FindGlyphNoFallback(u'Ж'), nullptr) << fallback;
            EXPECT_EQ(font->FindGlyphNoFallback(u'א'), nullptr) << fallback;
        }
        harness.run_frame([] { ImGui::TextUnformatted("Ωμέγα Жизнь"); });  // drawn with "?"
    }
}

// A bare context has only ImGui's default font, so ui_font must end the process with this message.
TEST(UiFontsDeathTest, UsingFontsBeforeInstallingEndsTheProcess) {
    EXPECT_DEATH(
        {
            ImGuiContext* bare = ImGui::CreateContext();  // the default font only
            ImGui::GetIO().Fonts->Build();
            static_cast<void>(ui_font(14.0f));
            ImGui::DestroyContext(bare);
        },
        "Interface fonts are installed before use");
}

}  // namespace
