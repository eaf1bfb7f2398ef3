#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

// Peak resident memory of this process, measured by the kernel: robust under
// AddressSanitizer, whose reserved (never touched) memory is not resident.
namespace test_support {

// A size field of /proc/self/status ("VmHWM:", "VmRSS:") in bytes.
inline std::optional<std::uint64_t> status_bytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field)) return std::stoull(line.substr(field.size())) * 1024;  // given in kB
    }
    return std::nullopt;
}

// How far the resident size rose above its level at the start while `work`
// ran; empty where the kernel cannot reset the peak (before Linux 4.0).
template <typename Work>
std::optional<std::uint64_t> peak_memory_growth(Work&& work) {
    {
        std::ofstream clear_refs("/proc/self/clear_refs");
        clear_refs << "5";  // resets the peak (VmHWM) to the current resident size
        clear_refs.flush();
        if (!clear_refs) return std::nullopt;
    }
    const auto start = status_bytes("VmRSS:");
    std::forward<Work>(work)();
    const auto peak = status_bytes("VmHWM:");
    if (!start || !peak) return std::nullopt;
    return *peak > *start ? *peak - *start : 0;
}

}  // namespace test_support
