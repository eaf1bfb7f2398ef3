/*
 * Builds the running program's Clocks from std::chrono's steady and system clocks.
 */
#include "platform/clock.hpp"

namespace platform {

Clocks Clocks::system() {
    return {[] { return std::chrono::steady_clock::now(); }, [] { return std::chrono::system_clock::now(); }};
}

}  // namespace platform
