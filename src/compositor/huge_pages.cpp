/*
 * Rounds data..data + size inward to whole 2 MiB pages before advising: 1 MiB..6 MiB becomes 2
 * MiB..6 MiB, and a range holding no whole page is skipped.
 */
#include "compositor/huge_pages.hpp"

#include <sys/mman.h>

#include <cstdint>

namespace compositor {

void advise_huge_pages(const void* data, std::size_t size) {
    constexpr std::uintptr_t huge_page = 2u << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + huge_page - 1) & ~(huge_page - 1);
    const std::uintptr_t last = (start + size) & ~(huge_page - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace compositor
