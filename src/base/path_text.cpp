/*
 * Converts raw bytes to UTF-8 by copying each valid sequence as it is and writing U+FFFD for each
 * broken one; path_text runs a path's native bytes through the same conversion.
 */
#include "base/path_text.hpp"

#include "base/utf8.hpp"

namespace base {

std::string lossy_utf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size();) {
        const Utf8Char c = decode_utf8_at(bytes, pos);
        if (c.valid) {
            text.append(bytes.substr(pos, c.length));
        } else {
            append_utf8(text, replacement_character);
        }
        // A broken sequence reports only the bytes before the mismatching one, so a valid byte
        // after it is decoded afresh rather than swallowed.
        pos += c.length;
    }
    return text;
}

std::string path_text(const std::filesystem::path& path) { return lossy_utf8(path.native()); }

}  // namespace base
