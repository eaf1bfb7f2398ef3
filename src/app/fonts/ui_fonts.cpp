#include "app/fonts/ui_fonts.hpp"

#include <fmt/format.h>
#include <imgui_freetype.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <span>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/fonts/drawn_glyphs.hpp"
#include "compositor/lettering/font_set.hpp"
#include "model/enum_names.hpp"

namespace app::fonts {

namespace {

using model::LetteringFont;

// Every character the built-in faces draw outside the Greek block: Latin
// with its extensions and combining marks, punctuation, super- and
// subscripts, currency, letterlike symbols and number forms, mathematical
// operators, the lozenge, a note and the fi/fl ligatures. ImGui skips the
// code points a face lacks. "↗" is drawn separately (drawn_glyphs.hpp).
constexpr ImWchar built_in_face_ranges[] = {
    0x0020, 0x024F,  // Basic Latin to Latin Extended-B
    0x02B0, 0x036F,  // spacing modifiers, combining marks
    0x1E00, 0x1EFF,  // Latin Extended Additional
    0x2000, 0x20CF,  // General Punctuation, super- and subscripts, currency
    0x2100, 0x218F,  // letterlike symbols, number forms
    0x2200, 0x22FF,  // mathematical operators
    0x25A0, 0x25FF,  // geometric shapes
    0x2669, 0x2669,  // ♩
    0xFB00, 0xFB06,  // Latin ligatures
    0,
};

// The scripts the built-in faces lack, and the Latin letters and marks
// neither has, from the system's fallback face. Greek comes whole from it,
// so a Greek word is never set in two faces. Chinese, Japanese and Korean
// are left out: ImGui bakes every character at every size, and their
// thousands of characters would take over a hundred megabytes of atlas and
// seconds of start-up.
constexpr ImWchar fallback_face_ranges[] = {
    0x0180, 0x024F,  // Latin Extended-B
    0x0300, 0x036F,  // combining marks
    0x0370, 0x03FF,  // Greek and Coptic
    0x0400, 0x052F,  // Cyrillic and its supplement
    0x0590, 0x05FF,  // Hebrew
    0x0600, 0x06FF,  // Arabic
    0x1E00, 0x1EFF,  // Latin Extended Additional
    0,
};

// DejaVu Sans draws larger than Lato at the same size; this brings its
// x-height and capitals close to Lato's.
constexpr float fallback_face_scale = 0.92f;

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

// Adds one face; `merge` makes it fill the characters the previous font lacks.
ImFont* add_face_bytes(ImFontAtlas& atlas, std::span<const unsigned char> bytes, float pixels, const ImWchar* ranges,
                       bool merge, std::string_view name) {
    ImFontConfig config;
    // ImGui copies the bytes and never frees ours.
    config.FontData = const_cast<unsigned char*>(bytes.data());
    config.FontDataSize = static_cast<int>(bytes.size());
    config.FontDataOwnedByAtlas = false;
    config.SizePixels = pixels;
    config.GlyphRanges = ranges;
    config.MergeMode = merge;
    config.FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
    const auto written = fmt::format_to_n(config.Name, sizeof(config.Name) - 1, "{}", name);
    *written.out = '\0';
    return atlas.AddFont(&config);
}

// A family with Karla behind it for missing characters.
ImFont* add_family(ImFontAtlas& atlas, LetteringFont face, float pixels, std::string_view name) {
    ImFont* font = add_face_bytes(atlas, compositor::lettering::stored_font_bytes(face), pixels, built_in_face_ranges,
                                  false, name);
    if (face != LetteringFont::Karla) {
        add_face_bytes(atlas, compositor::lettering::stored_font_bytes(LetteringFont::Karla), pixels,
                       built_in_face_ranges, true, "Karla");
    }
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

// The fallback face's bytes; empty when the file cannot be read.
std::vector<unsigned char> read_fallback_face(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);  // regular files only
    if (error) return {};
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    std::ifstream file(path, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return {};
    return bytes;
}

// Fills the atlas with the interface and lettering fonts, the fallback face
// (when given) behind the interface sizes; false when a face does not load.
bool build_ui_font_atlas(ImGuiIO& io, float ui_scale, std::span<const unsigned char> fallback) {
    ImFontAtlas& atlas = *io.Fonts;
    atlas.Clear();
    atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    // Rows are added as the glyphs need them, not up to a power of two.
    atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;

    std::vector<DrawnArrow> arrows;
    for (const float points : ui_font_points) {
        const float pixels = points * ui_scale;
        ImFont* font =
            add_family(atlas, LetteringFont::Lato, pixels, fmt::format("{}{}pt", ui_font_name_prefix, points));
        if (!fallback.empty()) {
            add_face_bytes(atlas, fallback, pixels * fallback_face_scale, fallback_face_ranges, true, "Fallback");
        }
        arrows.push_back(reserve_north_east_arrow(atlas, font, pixels));
    }
    for (const LetteringFont font : lettering_order) {
        add_family(atlas, font, lettering_font_points * ui_scale, model::family_name(font));
    }
    if (!atlas.Build()) return false;
    for (const DrawnArrow& arrow : arrows) paint_north_east_arrow(atlas, arrow);
    io.FontDefault = ui_font_of(atlas, body_font_points);
    return true;
}

}  // namespace

void install_fonts(ImGuiIO& io, float ui_scale, const std::filesystem::path& fallback_face) {
    const std::vector<unsigned char> fallback = read_fallback_face(fallback_face);
    if (build_ui_font_atlas(io, ui_scale, fallback)) return;
    // A fallback file that FreeType refuses costs only its scripts.
    if (fallback.empty() || !build_ui_font_atlas(io, ui_scale, {})) broken_built_in_font();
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
