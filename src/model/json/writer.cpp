/*
 * Builds compact JSON in one string, using needs_comma_ to track whether the next value needs a
 * comma: values and closing brackets set it, while opening brackets and keys clear it. Values and
 * opening brackets call separate() first, but closing brackets and the colon do not. So
 * {"a":1,"b":[2,3]} comes from begin_object, key, write_unsigned, key, begin_array, two writes,
 * end_array, end_object, where the key "b" gets its comma because 1 left needs_comma_ set.
 */
#include "model/json/writer.hpp"

#include <array>
#include <charconv>
#include <cmath>

#include "base/utf8.hpp"
#include "model/json/number_text.hpp"

namespace model::json {

void Writer::fail(std::string message) {
    // Only the first failure is kept and later ones are dropped. Output keeps growing regardless;
    // take() is where the failure wins.
    if (!error_) error_ = base::Error(std::move(message));
}

base::Result<std::string> Writer::take() {
    if (error_) return std::unexpected(std::move(*error_));
    return std::move(out_);
}

void Writer::separate() {
    if (needs_comma_) out_ += ',';
}

void Writer::begin_object() {
    separate();
    out_ += '{';
    needs_comma_ = false;
}

void Writer::end_object() {
    out_ += '}';
    needs_comma_ = true;
}

void Writer::begin_array() {
    separate();
    out_ += '[';
    needs_comma_ = false;
}

void Writer::end_array() {
    out_ += ']';
    needs_comma_ = true;
}

void Writer::key(std::string_view name) {
    write_string(name);
    out_ += ':';
    needs_comma_ = false;
}

void Writer::write_unsigned(std::uint64_t value) {
    separate();
    // 24 characters hold the 20 digits of the largest 64-bit value, so to_chars always fits and
    // its ptr is used unchecked.
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out_.append(buffer.data(), result.ptr);
    needs_comma_ = true;
}

void Writer::write_f32(float value) {
    // NaN and the infinities have no JSON number form, so they are written as null.
    if (!std::isfinite(value)) {
        write_null();
        return;
    }
    separate();
    append_f32(out_, value);
    needs_comma_ = true;
}

void Writer::write_bool(bool value) {
    separate();
    out_ += value ? "true" : "false";
    needs_comma_ = true;
}

void Writer::write_null() {
    separate();
    out_ += "null";
    needs_comma_ = true;
}

void Writer::write_string(std::string_view text) {
    static constexpr char hex_digits[] = "0123456789abcdef";
    separate();
    out_ += '"';
    std::size_t run_start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Bytes below 0x80 are handled one at a time, but a byte from 0x80 up starts a sequence
        // that is decoded as a whole.
        if (byte >= 0x80) {
            // Text that is not valid UTF-8 would make the whole manifest
            // unreadable: each broken piece is written as U+FFFD instead.
            const base::Utf8Char decoded = base::decode_utf8_at(text, i);
            // A valid sequence stays in the pending run and is copied verbatim. An invalid one
            // flushes the run, emits U+FFFD, and restarts the run just after the broken piece.
            if (!decoded.valid) {
                out_.append(text.substr(run_start, i - run_start));
                out_ += "\uFFFD";
                run_start = i + decoded.length;
            }
            // Together with the loop's ++i, this moves past the whole sequence, decoded.length
            // bytes in all.
            i += decoded.length - 1;
            continue;
        }
        // Printable ASCII other than quote and backslash stays in the run. Only bytes that need
        // escaping break it, so plain text is copied in one append.
        if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
        out_.append(text.substr(run_start, i - run_start));
        run_start = i + 1;
        switch (byte) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '\b': out_ += "\\b"; break;
        case '\f': out_ += "\\f"; break;
        case '\n': out_ += "\\n"; break;
        case '\r': out_ += "\\r"; break;
        case '\t': out_ += "\\t"; break;
        default:
            out_ += "\\u00";
            out_ += hex_digits[byte >> 4];
            out_ += hex_digits[byte & 0xF];
        }
    }
    // Flushes the tail after the last escape or replacement; for text with neither, this is the
    // whole string.
    out_.append(text.substr(run_start));
    out_ += '"';
    needs_comma_ = true;
}

}  // namespace model::json
