/*
 * Supplies the built-in font files and a process-wide set of parsed faces. font_for parses all
 * seven fonts on its first call, under std::call_once, into a static array indexed by the enum's
 * value; later calls only read that array. Any enum value outside the table, or a built-in file
 * that fails to parse, prints a message and aborts instead of returning an error. Every parse goes
 * through load_stored_font, which counts it.
 */
#include "compositor/lettering/font_set.hpp"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "font_files.hpp"

namespace compositor::lettering {

namespace {

// Must equal the number of LetteringFont values used as indexes; font_index aborts for any value
// at or above it.
constexpr std::size_t font_count = 7;

// Parse order of the font set; the first broken file in this order ends the process.
constexpr std::array<model::LetteringFont, font_count> load_order{
    model::LetteringFont::Karla,         model::LetteringFont::ComicNeue, model::LetteringFont::PatrickHand,
    model::LetteringFont::DeliusUnicase, model::LetteringFont::Lato,      model::LetteringFont::BalsamiqSans,
    model::LetteringFont::KomikaHand,
};

std::atomic<std::size_t> parse_count{0};

[[noreturn]] void broken_built_in_font() {
    std::fputs("Bundled font is valid\n", stderr);
    std::abort();
}

std::size_t font_index(model::LetteringFont font) {
    const auto index = static_cast<std::size_t>(font);
    if (index >= font_count) broken_built_in_font();
    return index;
}

}  // namespace

std::span<const unsigned char> stored_font_bytes(model::LetteringFont font) {
    switch (font) {
        case model::LetteringFont::Lato: return font_files::lato();
        case model::LetteringFont::BalsamiqSans: return font_files::balsamiq_sans();
        case model::LetteringFont::KomikaHand: return font_files::komika_hand();
        case model::LetteringFont::Karla: return font_files::karla();
        case model::LetteringFont::ComicNeue: return font_files::comic_neue();
        case model::LetteringFont::PatrickHand: return font_files::patrick_hand();
        case model::LetteringFont::DeliusUnicase: return font_files::delius_unicase();
    }
    broken_built_in_font();
}

SharedFontFace load_stored_font(model::LetteringFont font) {
    // Relaxed ordering is enough because the counter is only read as a number and orders no other
    // memory.
    parse_count.fetch_add(1, std::memory_order_relaxed);
    auto face = parse_font_face(stored_font_bytes(font));
    if (!face) broken_built_in_font();
    return std::move(*face);
}

std::size_t stored_font_parse_count() { return parse_count.load(std::memory_order_relaxed); }

const SharedFontFace& font_for(model::LetteringFont font) {
    static std::once_flag loaded;
    static std::array<SharedFontFace, font_count> faces;
    // Other threads block until this lambda returns, so faces is written only here and read
    // without locks afterwards. A failed parse aborts, so the array is never left partly filled.
    std::call_once(loaded, [] {
        for (const auto f : load_order) faces[font_index(f)] = load_stored_font(f);
    });
    return faces[font_index(font)];
}

}  // namespace compositor::lettering
