#pragma once

#include <cstddef>

namespace compositor {

// Asks for the whole 2 MiB pages inside data..data + size to be backed by huge
// pages before they are first written. Filling a large fresh buffer a 4 KiB
// page at a time costs a page fault per page, and on a virtual machine those
// faults can cost more than the writing itself: with huge pages they are 512
// times fewer. Only advice: where huge pages are off, nothing changes.
void advise_huge_pages(const void* data, std::size_t size);

}  // namespace compositor
