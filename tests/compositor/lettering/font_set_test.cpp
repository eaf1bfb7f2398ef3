#include "compositor/lettering/font_set.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <thread>
#include <vector>

#include "model/enum_names.hpp"

namespace compositor::lettering {
namespace {

constexpr std::size_t font_count = model::all_lettering_fonts.size();

// Exit code 0 when eight threads asking at once all got the same seven faces
// and each file was parsed exactly once.
[[noreturn]] void ask_from_eight_threads() {
    if (stored_font_parse_count() != 0) std::exit(2);
    constexpr std::size_t thread_count = 8;
    std::array<std::array<const FontFace*, font_count>, thread_count> seen{};
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < thread_count; ++t) {
        threads.emplace_back([t, &seen] {
            // Each thread asks in its own order.
            for (std::size_t i = 0; i < font_count; ++i) {
                const auto font = model::all_lettering_fonts[(i + t) % font_count];
                seen[t][static_cast<std::size_t>(font)] = font_for(font).get();
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (const auto& faces : seen) {
        if (faces != seen[0]) std::exit(3);
        for (const FontFace* face : faces) {
            if (face == nullptr) std::exit(4);
        }
    }
    std::exit(stored_font_parse_count() == font_count ? 0 : 5);
}

// Runs in a fresh process (threadsafe death-test style), where the font set
// starts absent whatever other tests did.
TEST(FontSetDeathTest, EightThreadsAtOnceParseEachFontOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ask_from_eight_threads(), ::testing::ExitedWithCode(0), "");
}

// No built-in file behind a value outside the enumeration: broken built-in
// data ends the process with its one-line message.
TEST(FontSetDeathTest, AFontWithoutAFileEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH((void)load_stored_font(static_cast<model::LetteringFont>(200)), "^Bundled font is valid\n$");
    EXPECT_DEATH((void)font_for(static_cast<model::LetteringFont>(7)), "^Bundled font is valid\n$");
}

TEST(FontSet, GivesTheSameFaceEveryTime) {
    for (const auto font : model::all_lettering_fonts) {
        EXPECT_EQ(font_for(font).get(), font_for(font).get());
    }
    EXPECT_NE(font_for(model::LetteringFont::Lato).get(), font_for(model::LetteringFont::Karla).get());
}

TEST(FontSet, StoredFontsParseOnRequest) {
    const auto before = stored_font_parse_count();
    const SharedFontFace fresh = load_stored_font(model::LetteringFont::Karla);
    EXPECT_EQ(stored_font_parse_count(), before + 1);
    EXPECT_NE(fresh.get(), font_for(model::LetteringFont::Karla).get());
    EXPECT_EQ(fresh->ascent(), font_for(model::LetteringFont::Karla)->ascent());
}

}  // namespace
}  // namespace compositor::lettering
