#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/error.hpp"

namespace model::json {

// Writes compact JSON (no whitespace between tokens) into a string. Commas
// are placed automatically: a value or key that follows another element of
// the same array or object is preceded by one.
class Writer {
public:
    void begin_object();
    void end_object();
    void begin_array();
    void end_array();
    // Writes `"name":`; the field's value follows.
    void key(std::string_view name);

    void write_unsigned(std::uint64_t value);
    // Finite floats in their stored form; others as null.
    void write_f32(float value);
    void write_bool(bool value);
    void write_string(std::string_view text);
    void write_null();

    // A value that cannot be written (a failed compressor) records the first
    // failure; the text is then not to be used.
    void fail(std::string message);

    // The text written, or the first failure.
    [[nodiscard]] base::Result<std::string> take();

private:
    void separate();

    std::string out_;
    bool needs_comma_ = false;
    std::optional<base::Error> error_;
};

}  // namespace model::json
