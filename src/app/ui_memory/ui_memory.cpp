/*
 * Derives 64-bit widget-memory keys by hashing a name byte by byte and passing the result through
 * a final mixing step. Child keys fold the mixed parent key into the seed, so a child's key
 * depends on its parent.
 */
#include "app/ui_memory/ui_memory.hpp"

namespace app::ui_memory {

namespace {

constexpr std::uint64_t fnv_offset = 0xcbf29ce484222325ULL;
constexpr std::uint64_t fnv_prime = 0x100000001b3ULL;

// Spreads every input bit over the whole key (the splitmix64 finaliser).
constexpr std::uint64_t mix(std::uint64_t value) {
    value ^= value >> 30;
    value *= 0xbf58476d1ce4e5b9ULL;
    value ^= value >> 27;
    value *= 0x94d049bb133111ebULL;
    value ^= value >> 31;
    return value;
}

constexpr std::uint64_t hash_bytes(std::uint64_t seed, std::string_view bytes) {
    std::uint64_t hash = seed;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= fnv_prime;
    }
    return hash;
}

}  // namespace

Key key(std::string_view name) { return mix(hash_bytes(fnv_offset, name)); }

Key child(Key parent, std::string_view name) { return mix(hash_bytes(mix(parent) ^ fnv_offset, name) + 1); }

// The number is scaled and offset before it is mixed in, so even number 0 yields a key other than
// the parent's.
Key child(Key parent, std::uint64_t number) { return mix(mix(parent) ^ (number * fnv_prime + 0x9e3779b97f4a7c15ULL)); }

}  // namespace app::ui_memory
