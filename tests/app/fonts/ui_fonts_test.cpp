#include "app/fonts/ui_fonts.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "app/fonts/drawn_glyphs.hpp"
#include "app/imgui_harness.hpp"

namespace {

using app::fonts::baked_ui_points;
using app::fonts::lettering_font;
using app::fonts::ui_font;
using app::fonts::ui_font_points;
using model::LetteringFont;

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
    for (const auto& c : cases) EXPECT_EQ(baked_ui_points(c.wanted), c.baked) << c.wanted;
}

class UiFontsTest : public ::testing::TestWithParam<float> {
protected:
    UiFontsTest() { app::fonts::install_fonts(ImGui::GetIO(), GetParam()); }

    test_support::ImGuiHarness harness_;
};

TEST_P(UiFontsTest, EverySizeIsBakedAtTheUiScale) {
    const float scale = GetParam();
    std::set<const ImFont*> distinct;
    for (const float points : ui_font_points) {
        const ImFont* font = ui_font(points);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->FontSize, points * scale) << points;
        distinct.insert(font);
    }
    EXPECT_EQ(distinct.size(), ui_font_points.size());
    EXPECT_EQ(ui_font(17.0f), ui_font(18.0f));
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
            const ImFontGlyph* glyph = font->FindGlyphNoFallback(c);
            ASSERT_NE(glyph, nullptr) << "U+" << std::hex << c << " at " << std::dec << points;
            EXPECT_TRUE(glyph->Visible);
            EXPECT_GT(glyph->AdvanceX, 0.0f);
        }
        EXPECT_EQ(font->EllipsisChar, u'…');  // shortened texts end in the real ellipsis
    }
}

TEST_P(UiFontsTest, DrawnArrowStandsOnTheBaselineBesideTheLetters) {
    const ImFont* font = ui_font(28.0f);
    const ImFontGlyph* arrow = font->FindGlyphNoFallback(app::fonts::north_east_arrow);
    const ImFontGlyph* letter = font->FindGlyphNoFallback(u'H');
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(letter, nullptr);
    EXPECT_NEAR(arrow->Y1, letter->Y1, 1.0f);  // both end on the baseline
    EXPECT_GT(arrow->Y1 - arrow->Y0, (letter->Y1 - letter->Y0) * 0.6f);
    EXPECT_LT(arrow->Y1 - arrow->Y0, letter->Y1 - letter->Y0 + 1.0f);

    // Its pixels are in the atlas: ink on the diagonal, none in the far corner.
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
    const auto at = [&](float u, float v) {
        const int x = static_cast<int>(u * static_cast<float>(width));
        const int y = static_cast<int>(v * static_cast<float>(height));
        return pixels[static_cast<std::size_t>(y) * width + x];
    };
    const float mid_u = (arrow->U0 + arrow->U1) / 2.0f;
    const float mid_v = (arrow->V0 + arrow->V1) / 2.0f;
    EXPECT_GT(at(mid_u, mid_v), 200);
    EXPECT_EQ(at(arrow->U0 + 0.5f / static_cast<float>(width), arrow->V0 + 0.5f / static_cast<float>(height)), 0);
}

TEST_P(UiFontsTest, LetteringFamiliesAreBakedOnceEach) {
    const float scale = GetParam();
    std::set<const ImFont*> distinct;
    for (const LetteringFont family : all_lettering_fonts) {
        const ImFont* font = lettering_font(family);
        ASSERT_NE(font, nullptr);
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
    EXPECT_GT(width, 22.0f * GetParam() * 4.0f);
}

TEST_P(UiFontsTest, InstallingAgainReplacesTheFonts) {
    app::fonts::install_fonts(ImGui::GetIO(), 2.0f * GetParam());
    EXPECT_EQ(ImGui::GetIO().Fonts->Fonts.Size,
              static_cast<int>(ui_font_points.size() + std::size(all_lettering_fonts) - 1));
    EXPECT_EQ(ui_font(10.0f)->FontSize, 20.0f * GetParam());
}

INSTANTIATE_TEST_SUITE_P(UiScales, UiFontsTest, ::testing::Values(1.0f, 1.5f));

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
