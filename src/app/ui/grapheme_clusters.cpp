#include "app/ui/grapheme_clusters.hpp"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace app::ui {

namespace {

int break_class(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return U_GCB_OTHER;
    return u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_GRAPHEME_CLUSTER_BREAK);
}

bool is_control_class(int cls) { return cls == U_GCB_CONTROL || cls == U_GCB_CR || cls == U_GCB_LF; }

// Classes that join a neighbour only by the Hangul syllable rules, and that
// no rule looks back through.
bool is_standalone_class(int cls) {
    return cls == U_GCB_OTHER || cls == U_GCB_L || cls == U_GCB_V || cls == U_GCB_T || cls == U_GCB_LV ||
           cls == U_GCB_LVT;
}

bool is_hangul_join(int before, int after) {
    switch (before) {
        case U_GCB_L:
            return after == U_GCB_L || after == U_GCB_V || after == U_GCB_LV || after == U_GCB_LVT;
        case U_GCB_LV:
        case U_GCB_V:
            return after == U_GCB_V || after == U_GCB_T;
        case U_GCB_LVT:
        case U_GCB_T:
            return after == U_GCB_T;
        default:
            return false;
    }
}

// A position that is a boundary whatever comes before it, and past which no
// rule looks back: a control character or line break on either side (but not
// inside CR LF), or two characters that join with nothing (letters of most
// scripts, punctuation, the emoji bases themselves, Hangul syllables that do
// not build one syllable). Segmenting from such a position gives the same
// boundaries as segmenting from the text's start.
bool is_safe_boundary(std::u32string_view text, int index) {
    if (index <= 0 || index >= static_cast<int>(text.size())) return true;
    const char32_t before = text[static_cast<std::size_t>(index) - 1];
    const char32_t after = text[static_cast<std::size_t>(index)];
    if (before == U'\r' && after == U'\n') return false;
    const int before_class = break_class(before);
    const int after_class = break_class(after);
    if (is_control_class(before_class) || is_control_class(after_class)) return true;
    return is_standalone_class(before_class) && is_standalone_class(after_class) &&
           !is_hangul_join(before_class, after_class);
}

int safe_at_or_before(std::u32string_view text, int index) {
    while (!is_safe_boundary(text, index)) --index;
    return index;
}

int safe_at_or_after(std::u32string_view text, int index) {
    while (!is_safe_boundary(text, index)) ++index;
    return index;
}

struct BreakIteratorClose {
    void operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }
};

// One character iterator per thread, given each window's text in turn.
UBreakIterator& character_iterator() {
    thread_local const std::unique_ptr<UBreakIterator, BreakIteratorClose> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UBreakIterator* opened = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
        if (U_FAILURE(status)) {
            std::fputs("ICU's character break iterator could not be opened\n", stderr);
            std::abort();
        }
        return std::unique_ptr<UBreakIterator, BreakIteratorClose>(opened);
    }();
    return *iterator;
}

// The boundaries within [from, to], both safe positions, in order.
std::vector<int> boundaries_between(std::u32string_view text, int from, int to) {
    std::u16string units;
    std::vector<int> index_of_unit;  // the code point each UTF-16 unit belongs to
    units.reserve(static_cast<std::size_t>(to - from) * 2);
    index_of_unit.reserve(static_cast<std::size_t>(to - from) * 2 + 1);
    for (int i = from; i < to; ++i) {
        char32_t c = text[static_cast<std::size_t>(i)];
        if (c > 0x10FFFF || U_IS_SURROGATE(c)) c = 0xFFFD;
        if (c > 0xFFFF) {
            units.push_back(static_cast<char16_t>(U16_LEAD(c)));
            units.push_back(static_cast<char16_t>(U16_TRAIL(c)));
            index_of_unit.push_back(i);
        } else {
            units.push_back(static_cast<char16_t>(c));
        }
        index_of_unit.push_back(i);
    }
    index_of_unit.push_back(to);
    UBreakIterator& iterator = character_iterator();
    UErrorCode status = U_ZERO_ERROR;
    ubrk_setText(&iterator, units.data(), static_cast<int32_t>(units.size()), &status);
    std::vector<int> found;
    if (U_FAILURE(status)) {
        // Without ICU every code point stands alone.
        for (int i = from; i <= to; ++i) found.push_back(i);
        return found;
    }
    for (int32_t at = ubrk_first(&iterator); at != UBRK_DONE; at = ubrk_next(&iterator)) {
        found.push_back(index_of_unit[static_cast<std::size_t>(at)]);
    }
    return found;
}

int clamp_index(std::u32string_view text, int index) { return std::clamp(index, 0, static_cast<int>(text.size())); }

}  // namespace

bool is_cluster_boundary(std::u32string_view text, int index) {
    index = clamp_index(text, index);
    if (is_safe_boundary(text, index)) return true;
    const std::vector<int> found =
        boundaries_between(text, safe_at_or_before(text, index - 1), safe_at_or_after(text, index + 1));
    return std::ranges::binary_search(found, index);
}

int next_cluster_boundary(std::u32string_view text, int index) {
    index = clamp_index(text, index);
    if (index == static_cast<int>(text.size())) return index;
    if (is_safe_boundary(text, index + 1)) return index + 1;
    const std::vector<int> found =
        boundaries_between(text, safe_at_or_before(text, index), safe_at_or_after(text, index + 2));
    return *std::ranges::upper_bound(found, index);
}

int previous_cluster_boundary(std::u32string_view text, int index) {
    index = clamp_index(text, index);
    if (index == 0) return 0;
    if (is_safe_boundary(text, index - 1)) return index - 1;
    const std::vector<int> found =
        boundaries_between(text, safe_at_or_before(text, index - 2), safe_at_or_after(text, index));
    return *std::prev(std::ranges::lower_bound(found, index));
}

int cluster_start(std::u32string_view text, int index) {
    return is_cluster_boundary(text, index) ? index : previous_cluster_boundary(text, index);
}

}  // namespace app::ui
