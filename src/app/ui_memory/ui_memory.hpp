#pragma once

#include <any>
#include <concepts>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace app::ui_memory {

// A 64-bit key naming one entry of the widgets' temporary memory. Keys are
// hashes of a name and a few numbers, or of a parent key and a child name,
// so that they stay the same from frame to frame.
using Key = std::uint64_t;

[[nodiscard]] Key key(std::string_view name);
[[nodiscard]] Key child(Key parent, std::string_view name);
[[nodiscard]] Key child(Key parent, std::uint64_t number);

// key("copy_prompt", story_generation, record_id) and the like.
template <std::unsigned_integral... Numbers>
[[nodiscard]] Key key(std::string_view name, Numbers... numbers) {
    Key combined = key(name);
    ((combined = child(combined, static_cast<std::uint64_t>(numbers))), ...);
    return combined;
}

// Per-widget state that lasts for the run and is never saved: animation
// tracks, copy-button feedback, open flags. Each key holds one value of any
// type; reading it as another type finds nothing.
struct UiMemory {
    std::unordered_map<Key, std::any> entries;
};

template <typename T>
[[nodiscard]] const T* find(const UiMemory& memory, Key key) {
    const auto found = memory.entries.find(key);
    return found == memory.entries.end() ? nullptr : std::any_cast<T>(&found->second);
}

template <typename T>
[[nodiscard]] T* find(UiMemory& memory, Key key) {
    const auto found = memory.entries.find(key);
    return found == memory.entries.end() ? nullptr : std::any_cast<T>(&found->second);
}

// Stores `value` under the key, replacing whatever was there. Storing a value
// of the type already held assigns in place, without a new allocation.
template <typename T>
T& store(UiMemory& memory, Key key, T value) {
    if (T* held = find<T>(memory, key)) {
        *held = std::move(value);
        return *held;
    }
    std::any& slot = memory.entries[key];
    return slot.emplace<T>(std::move(value));
}

inline void forget(UiMemory& memory, Key key) { memory.entries.erase(key); }

}  // namespace app::ui_memory
