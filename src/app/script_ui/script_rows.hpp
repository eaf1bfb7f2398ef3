#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace app::script_ui {

// One row of the script column: beats that sit close together share a row.
struct ScriptRow {
    std::size_t first_beat = 0;
    std::size_t last_beat = 0;
    float top = 0.0f;  // screen units from the page top
    float bottom = 0.0f;
};

struct ScriptRowKey {
    std::uint64_t story_generation = 0;
    std::uint64_t chapter_id = 0;
    std::uint64_t edit_generation = 0;
    float zoom = 0.0f;

    friend bool operator==(const ScriptRowKey&, const ScriptRowKey&) = default;
};

struct ScriptRowCache {
    std::optional<ScriptRowKey> key;
    std::vector<std::uint64_t> beats;  // ids sorted by y
    std::vector<ScriptRow> rows;
};

}  // namespace app::script_ui
