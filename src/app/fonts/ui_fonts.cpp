#include "app/fonts/ui_fonts.hpp"

#include <fmt/format.h>
#include <imgui_freetype.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "app/fonts/drawn_glyphs.hpp"
#include "compositor/lettering/font_set.hpp"

namespace app::fonts {

namespace {

using model::LetteringFont;

// The characters the screens print: Latin with its Latin-1 and Extended-A
// letters, typographic dashes, quotes, bullet and ellipsis, the single angle
// quotes and the minus sign. "↗" is drawn separately (drawn_glyphs.hpp).
constexpr ImWchar glyph_ranges[] = {
    0x0020, 0x017F,  // Basic Latin, Latin-1 Supplement, Latin Extended-A
    0x2010, 0x2027,  // General Punctuation: dashes to ellipsis
    0x2039, 0x203A,  // ‹ ›
    0x2212, 0x2212,  // −
    0,
};

// The atlas holds the interface sizes first, in ui_font_points order, then
// these lettering families. Lato's lettering row is the interface font at
// the same size (the same face with the same fallback), so it has no entry.
constexpr std::array<LetteringFont, 6> lettering_order{
    LetteringFont::BalsamiqSans, LetteringFont::KomikaHand,  LetteringFont::Karla,
    LetteringFont::ComicNeue,    LetteringFont::PatrickHand, LetteringFont::DeliusUnicase,
};
constexpr int installed_font_count = static_cast<int>(ui_font_points.size() + lettering_order.size());
constexpr std::string_view ui_font_name_prefix = "Inkvale UI ";

[[noreturn]] void broken_built_in_font() {
    std::fputs("Bundled font is valid\n", stderr);
    std::abort();
}

[[noreturn]] void fonts_not_installed() {
    std::fputs("Interface fonts are installed before use\n", stderr);
    std::abort();
}

std::string_view family_name(LetteringFont font) {
    switch (font) {
        case LetteringFont::Lato:
            return "Lato";
        case LetteringFont::BalsamiqSans:
            return "Balsamiq Sans";
        case LetteringFont::KomikaHand:
            return "Komika Hand";
        case LetteringFont::Karla:
            return "Karla";
        case LetteringFont::ComicNeue:
            return "Comic Neue";
        case LetteringFont::PatrickHand:
            return "Patrick Hand";
        case LetteringFont::DeliusUnicase:
            return "Delius Unicase";
    }
    broken_built_in_font();
}

// Adds one face; `merge` makes it fill the characters the previous font lacks.
ImFont* add_face(ImFontAtlas& atlas, LetteringFont face, float pixels, bool merge, std::string_view name) {
    const std::span<const unsigned char> bytes = compositor::lettering::stored_font_bytes(face);
    ImFontConfig config;
    // Read-only built-in data: ImGui copies it and must never free ours.
    config.FontData = const_cast<unsigned char*>(bytes.data());
    config.FontDataSize = static_cast<int>(bytes.size());
    config.FontDataOwnedByAtlas = false;
    config.SizePixels = pixels;
    config.GlyphRanges = glyph_ranges;
    config.MergeMode = merge;
    config.FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
    const auto written = fmt::format_to_n(config.Name, sizeof(config.Name) - 1, "{}", name);
    *written.out = '\0';
    return atlas.AddFont(&config);
}

// A family with Karla behind it for missing characters.
ImFont* add_family(ImFontAtlas& atlas, LetteringFont face, float pixels, std::string_view name) {
    ImFont* font = add_face(atlas, face, pixels, false, name);
    if (face != LetteringFont::Karla) add_face(atlas, LetteringFont::Karla, pixels, true, "Karla");
    return font;
}

const ImFontAtlas& installed_atlas() {
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    if (atlas.Fonts.Size != installed_font_count ||
        !std::string_view(atlas.Fonts[0]->GetDebugName()).starts_with(ui_font_name_prefix)) {
        fonts_not_installed();
    }
    return atlas;
}

ImFont* ui_font_of(const ImFontAtlas& atlas, float points) {
    const auto index =
        std::find(ui_font_points.begin(), ui_font_points.end(), baked_ui_points(points)) - ui_font_points.begin();
    return atlas.Fonts[static_cast<int>(index)];
}

}  // namespace

void install_fonts(ImGuiIO& io, float ui_scale) {
    ImFontAtlas& atlas = *io.Fonts;
    atlas.Clear();
    atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();

    std::vector<DrawnArrow> arrows;
    for (const float points : ui_font_points) {
        const float pixels = points * ui_scale;
        ImFont* font =
            add_family(atlas, LetteringFont::Lato, pixels, fmt::format("{}{}pt", ui_font_name_prefix, points));
        arrows.push_back(reserve_north_east_arrow(atlas, font, pixels));
    }
    for (const LetteringFont font : lettering_order) {
        add_family(atlas, font, lettering_font_points * ui_scale, family_name(font));
    }
    if (!atlas.Build()) broken_built_in_font();
    for (const DrawnArrow& arrow : arrows) paint_north_east_arrow(atlas, arrow);
    io.FontDefault = ui_font_of(atlas, body_font_points);
}

float baked_ui_points(float points) {
    const auto found =
        std::find_if(ui_font_points.begin(), ui_font_points.end(), [points](float baked) { return baked >= points; });
    return found == ui_font_points.end() ? ui_font_points.back() : *found;
}

ImFont* ui_font(float points) { return ui_font_of(installed_atlas(), points); }

ImFont* lettering_font(model::LetteringFont font) {
    if (font == LetteringFont::Lato) return ui_font(lettering_font_points);
    const ImFontAtlas& atlas = installed_atlas();
    const auto found = std::find(lettering_order.begin(), lettering_order.end(), font);
    if (found == lettering_order.end()) broken_built_in_font();
    return atlas.Fonts[static_cast<int>(ui_font_points.size() + (found - lettering_order.begin()))];
}

}  // namespace app::fonts
