#pragma once

#include <string>
#include <string_view>

namespace model::json {

// Names of the number types in reading errors.
inline constexpr std::string_view u8_type_name = "u8";
inline constexpr std::string_view u16_type_name = "u16";
inline constexpr std::string_view u32_type_name = "u32";
inline constexpr std::string_view u64_type_name = "u64";
inline constexpr std::string_view position_type_name = "usize";
inline constexpr std::string_view f32_type_name = "f32";

// Appends a finite float in its stored form: the shortest digits that read
// back as the same float, plain notation with at least one fraction digit
// for magnitudes 1e-6 up to below 1e13 ("200.0", "0.5"), otherwise
// exponent notation ("1e+13", "1.5e-7"). Zero of either sign is "0.0".
void append_f32(std::string& out, float value);

// Rounds a double to the nearest float; beyond the float range it becomes
// infinite (with the double's sign).
[[nodiscard]] float narrow_to_f32(double value);

// A double as reading errors show it: all digits, no exponent, at least one
// fraction digit ("64.5", "100.0").
[[nodiscard]] std::string double_for_message(double value);

}  // namespace model::json
