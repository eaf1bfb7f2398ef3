#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "app/appearance/preferences.hpp"
#include "base/error.hpp"

namespace app::appearance {

// The largest settings file read or written.
inline constexpr std::size_t max_settings_file_bytes = 16'384;

// The reading rules of every preference: non-finite numbers take their
// defaults, the frost strength stays in 0..1 and the snap threshold in 3..16.
[[nodiscard]] Preferences clamp_preferences(Preferences preferences);
[[nodiscard]] float clamp_snap_threshold(float threshold_px);

// The settings file's text: a pretty-printed object with a two-space indent,
// keys in field order, floats in their shortest form, no final newline.
[[nodiscard]] std::string encode_preferences(const Preferences& preferences);

// Reads the settings file's text (an object, or an array holding the values in
// key order), clamped. Unknown keys are skipped and missing ones keep their
// defaults; a key given twice or a value of the wrong type is refused.
[[nodiscard]] base::Result<Preferences> decode_preferences(std::string_view text);

}  // namespace app::appearance
