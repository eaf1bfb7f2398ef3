#pragma once

// Panel tests compare painted texts without their spaces and often look only
// inside one family of windows; this narrows the shared probe that way.

#include <imgui.h>
#include <imgui_internal.h>

#include <optional>
#include <string_view>

namespace test_support {

// The rectangle of the first painted occurrence of `text` (spaces ignored),
// optionally only inside windows whose name starts with `window_prefix`.
[[nodiscard]] std::optional<ImRect> find_painted(std::string_view text, std::string_view window_prefix = {});

// The rectangle of the first painted run that is `text` as a whole (spaces
// ignored), for a value that also shows inside longer texts.
[[nodiscard]] std::optional<ImRect> find_painted_run(std::string_view text, std::string_view window_prefix = {});

[[nodiscard]] inline bool painted(std::string_view text, std::string_view window_prefix = {}) {
    return find_painted(text, window_prefix).has_value();
}

// How many painted runs contain `text`.
[[nodiscard]] int count_painted(std::string_view text, std::string_view window_prefix = {});

}  // namespace test_support
