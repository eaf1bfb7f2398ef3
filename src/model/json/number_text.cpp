/*
 * Formats floats as JSON number text and handles the double conversions around them. append_f32
 * takes the shortest round-trip digits and lays them out in plain notation for decimal exponents
 * -6 through 12. Outside that range it writes a scientific form with an explicit exponent sign.
 * narrow_to_f32 turns doubles that would round past the largest float into infinity.
 * double_for_message gives fixed-notation text for error messages.
 */
#include "model/json/number_text.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace model::json {

namespace {

// Decimal exponents written in plain notation: magnitudes 1e-6 up to below 1e13.
constexpr int lowest_plain_exponent = -6;
constexpr int highest_plain_exponent = 12;

// Halfway between the largest float and 2^128: doubles from here on round to infinity.
constexpr double f32_overflow_threshold = 0x1.ffffffp+127;

}  // namespace

void append_f32(std::string& out, float value) {
    // -0.0f also compares equal to zero and is written as "0.0".
    if (value == 0.0f) {
        out += "0.0";
        return;
    }
    // Shortest round-trip digits in scientific form, e.g. "-1.5e-07".
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::scientific);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));

    std::size_t i = 0;
    if (text[i] == '-') {
        out += '-';
        ++i;
    }
    std::array<char, 16> digits{};
    std::size_t count = 0;
    // Copies the significant digits without the point and stops at the exponent. For "-1.5e-07"
    // this gives digits "15", count 2, and exponent -7.
    for (; text[i] != 'e'; ++i) {
        if (text[i] != '.') digits[count++] = text[i];
    }
    const int exponent = std::atoi(text.data() + i + 1);
    const std::string_view significant(digits.data(), count);

    if (exponent >= lowest_plain_exponent && exponent <= highest_plain_exponent) {
        if (exponent >= 0) {
            // For 1234.5f the text "1.2345e+03" gives exponent 3, so there are 4 integer digits;
            // with 5 digits this writes "1234.5". For 1e6f the single digit "1" is padded to
            // "1000000.0".
            const auto integer_digits = static_cast<std::size_t>(exponent) + 1;
            if (count <= integer_digits) {
                out += significant;
                out.append(integer_digits - count, '0');
                out += ".0";
            } else {
                out += significant.substr(0, integer_digits);
                out += '.';
                out += significant.substr(integer_digits);
            }
        } else {
            // Negative exponents get exponent+1 leading zeros after the point: 1.5e-3 writes "0."
            // then "00" then "15", giving "0.0015".
            out += "0.";
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += significant;
        }
        return;
    }
    // Outside the plain range the exponent has no leading zeros: 1.5e-7 becomes "1.5e-7", and 1e20
    // becomes "1e+20" with no fractional part.
    out += significant.front();
    if (count > 1) {
        out += '.';
        out += significant.substr(1);
    }
    out += exponent < 0 ? "e-" : "e+";
    out += std::to_string(std::abs(exponent));
}

float narrow_to_f32(double value) {
    // Finite magnitudes at or above the halfway point beyond the largest float map to a signed
    // infinity here rather than going through the conversion. NaN and infinities fall through to
    // the cast.
    if (std::isfinite(value) && std::fabs(value) >= f32_overflow_threshold) {
        return value < 0.0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

std::string double_for_message(double value) {
    // Fixed notation of the largest double takes 309 digits plus sign and point.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    std::string text(buffer.data(), result.ptr);
    // Whole finite values get ".0", e.g. 3.0 prints as "3.0" rather than "3". Infinities and NaN
    // keep to_chars' spelling.
    if (std::isfinite(value) && text.find('.') == std::string::npos) text += ".0";
    return text;
}

}  // namespace model::json
